/*
 * Writes and reads the single-value elements of the project file and converts file paths between
 * their stored and their usable form. Text and flags pass through appendText(), where characters
 * that XML forbids are removed. Paths are taken relative to the folder of the project file, so a
 * project can be moved together with its pictures.
 */
#include "SerializerUtils.h"

#include "FileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <iterator>

void SerializerUtils::appendText(QDomDocument& document, QDomElement& parent, QString const& name, QString const& value)
{
    QDomElement leaf = document.createElement(name);
    QDomText text = document.createTextNode(QString());
    text.setNodeValue(xmlSafe(value));
    leaf.appendChild(text);
    parent.appendChild(leaf);
}

void SerializerUtils::appendFlag(QDomDocument& document, QDomElement& parent, QString const& name, bool value)
{
    appendText(document, parent, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString SerializerUtils::xmlSafe(QString const& text)
{
    auto allowed = [](uint c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    };
    // The test works on whole code points, because a character above U+FFFF is two surrogates in a
    // QString and each half alone would fall outside the allowed ranges.
    QVector<uint> const codePoints = text.toUcs4();
    if (std::all_of(codePoints.cbegin(), codePoints.cend(), allowed)) {
        return text;
    }
    // Only the forbidden characters are left out and the order stays: "A", U+0001, "B" becomes
    // "AB".
    QVector<uint> kept;
    std::copy_if(codePoints.cbegin(), codePoints.cend(), std::back_inserter(kept), allowed);
    return QString::fromUcs4(kept.constData(), kept.size());
}

bool SerializerUtils::readText(QDomElement const& parent, QString const& name, QString* value)
{
    // Looks at direct children only, so a leaf of the same name deeper in the tree is not picked
    // up.
    QDomElement const leaf = parent.firstChildElement(name);
    if (leaf.isNull()) {
        return false;
    }
    *value = leaf.text();
    return true;
}

// The return value tells whether the leaf exists, not what it holds: "True" or "1" returns true
// and sets the flag to false.
bool SerializerUtils::readFlag(QDomElement const& parent, QString const& name, bool* value)
{
    QString text;
    if (!readText(parent, name, &text)) {
        return false;
    }
    *value = text == QLatin1String("true");
    return true;
}

QString SerializerUtils::projectFolder(QFile const& file)
{
    // For "/home/p/a.xml" this is "/home/p".
    return QFileInfo(file).absoluteDir().absolutePath();
}

QString SerializerUtils::toStoredPath(QString const& path, QFile const& file)
{
    if (file.property(kAbsolutePaths).toBool()) {
        return path;
    }
    return FileUtils::toRelativeFilePath(path, projectFolder(file));
}

QString SerializerUtils::fromStoredPath(QString const& text, QFile const& file)
{
    // Handled first, so that an empty path is not joined to the folder and taken for a file.
    if (text.isEmpty()) {
        return QString();
    }
    return FileUtils::toAbsoluteFilePath(text, projectFolder(file));
}
