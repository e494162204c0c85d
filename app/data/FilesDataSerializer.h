#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class FilesData;

// The "files" element: one "file" element per picture, its path by the project's path rule.
class FilesDataSerializer
{
public:
    QDomElement marshal(FilesData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<FilesData> unmarshal(QDomElement& element, QFile& file) const;
};
