#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class ImageData;

// The "image" element of the project file.
class ImageDataSerializer
{
public:
    QDomElement marshal(ImageData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<ImageData> unmarshal(QDomElement& element, QFile& file) const;
};
