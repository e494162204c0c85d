#pragma once

#include "Enum.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QString>

// The leaf forms of the project file, shared by the record serializers.
class SerializerUtils
{
public:
    // A leaf always gets a text child, so an empty value is written as an opening and a closing tag.
    static void appendText(QDomDocument& document, QDomElement& parent, QString const& name, QString const& value);
    static void appendFlag(QDomDocument& document, QDomElement& parent, QString const& name, bool value);
    template <typename T>
    static void appendChoice(QDomDocument& document, QDomElement& parent, QString const& name, Enum<T> const& value)
    {
        appendText(document, parent, name, value.name());
    }

    // XML 1.0 cannot carry most control characters, not even as references; written raw they would make
    // the whole file unreadable, so they are dropped (tab, line feed and carriage return stay).
    static QString xmlSafe(QString const& text);

    // The text of the first child element of that name; false when there is none.
    static bool readText(QDomElement const& parent, QString const& name, QString* value);
    // True only for the exact text "true".
    static bool readFlag(QDomElement const& parent, QString const& name, bool* value);
    // The constant whose key equals the text exactly; null when the element is absent or no key matches.
    template <typename T> static T const* readChoice(QDomElement const& parent, QString const& name)
    {
        QString key;
        return readText(parent, name, &key) ? Enum<T>::findByName(key) : nullptr;
    }

    // Hand a leaf's value to the record's setter; an absent leaf (or an unknown choice) keeps the record's value.
    template <typename Record>
    static void readTextInto(QDomElement const& parent, QString const& name, Record& record,
                             void (Record::*setter)(QString const&))
    {
        QString text;
        if (readText(parent, name, &text)) {
            (record.*setter)(text);
        }
    }
    template <typename Record>
    static void readFlagInto(QDomElement const& parent, QString const& name, Record& record,
                             void (Record::*setter)(bool))
    {
        bool flag = false;
        if (readFlag(parent, name, &flag)) {
            (record.*setter)(flag);
        }
    }
    template <typename T, typename Record>
    static void readChoiceInto(QDomElement const& parent, QString const& name, Record& record,
                               void (Record::*setter)(T const&))
    {
        if (T const* value = readChoice<T>(parent, name)) {
            (record.*setter)(*value);
        }
    }

    // The folder of the project file, absolute, without a trailing separator.
    static QString projectFolder(QFile const& file);
    // Relative to the project folder when the path lies inside it (a plain, case-sensitive prefix test);
    // unchanged for a file that carries the property kAbsolutePaths.
    static QString toStoredPath(QString const& path, QFile const& file);
    // Set (true) on the QFile handed to the marshalling of a copy that must read the same wherever it lies.
    static constexpr char kAbsolutePaths[] = "ondrixAbsolutePaths";
    // Relative texts are joined to the project folder; an empty text stays empty.
    static QString fromStoredPath(QString const& text, QFile const& file);
};
