#pragma once

#include <QList>
#include <QMap>
#include <QString>

// A constant of a small closed table: a number, the key the project file stores and a display text.
// Each table T derives from Enum<T>; its constants register themselves when they are built,
// so the tables can be walked in declaration order or looked up by value. Copies do not register.
template <typename T> class Enum
{
protected:
    // Registers the constant: only a table's own static constants may be built this way (T keeps the inherited
    // constructor out of public reach), so the tables never point at a constant that is gone.
    Enum(int value, QString const& name, QString const& text) : m_value(value), m_name(name), m_text(text)
    {
        T* self = static_cast<T*>(this);
        map().insert(value, self);
        list().append(self);
    }

public:
    Enum(Enum const&) = default;
    Enum& operator=(Enum const&) = default;
    ~Enum() = default;

    int value() const { return m_value; }
    // Two constants are the same choice when their values are equal.
    bool operator==(Enum const& other) const { return m_value == other.m_value; }
    bool operator!=(Enum const& other) const { return m_value != other.m_value; }

    QString const& name() const { return m_name; }
    QString const& text() const { return m_text; }

    static QMap<int, T*>& map()
    {
        static QMap<int, T*> instances;
        return instances;
    }

    static QList<T*>& list()
    {
        static QList<T*> instances;
        return instances;
    }

    // The constant of that key, exact and case-sensitive; null when none matches.
    static T const* findByName(QString const& name)
    {
        for (T const* constant : list()) {
            if (constant->name() == name) {
                return constant;
            }
        }
        return nullptr;
    }

private:
    int m_value;
    QString m_name;
    QString m_text;
};
