/*
 * Converts the picture list to an XML element and back. Writing walks the list in order and makes
 * one child per picture, with the path as its text and the enabled state as an attribute. Reading
 * appends the children in document order, so the sequence survives the round trip. Both directions
 * hand the project file to SerializerUtils, which converts between a picture's path and its stored
 * form.
 */
#include "FilesDataSerializer.h"

#include "FileData.h"
#include "FilesData.h"
#include "SerializerUtils.h"

#include <QFileInfo>

namespace {
QString const kElement = QStringLiteral("files");
QString const kFile = QStringLiteral("file");
QString const kEnabled = QStringLiteral("enabled");
} // namespace

QDomElement FilesDataSerializer::marshal(FilesData const& data, QDomDocument& document, QFile& file) const
{
    QDomElement element = document.createElement(kElement);
    for (auto const& entry : data) {
        QDomElement picture = document.createElement(kFile);
        picture.setAttribute(kEnabled, entry->isEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
        picture.appendChild(
            document.createTextNode(SerializerUtils::xmlSafe(SerializerUtils::toStoredPath(entry->filePath(), file))));
        element.appendChild(picture);
    }
    return element;
}

std::unique_ptr<FilesData> FilesDataSerializer::unmarshal(QDomElement& element, QFile& file) const
{
    auto data = std::make_unique<FilesData>();
    // Every child element is a picture, whatever its name; comments and stray text are not.
    for (QDomElement picture = element.firstChildElement(); !picture.isNull(); picture = picture.nextSiblingElement()) {
        QString const text = picture.text();
        auto entry = std::make_shared<FileData>();
        entry->setFilePath(SerializerUtils::fromStoredPath(text, file));
        // The name comes from the stored text, not from the resolved path: "a/b.png" gives
        // "b.png".
        entry->setFileName(QFileInfo(text).fileName());
        // A missing attribute means enabled. One that is present must be exactly "true", so "TRUE"
        // or "1" disables the picture.
        entry->setEnabled(!picture.hasAttribute(kEnabled) || picture.attribute(kEnabled) == QLatin1String("true"));
        data->append(entry);
    }
    return data;
}
