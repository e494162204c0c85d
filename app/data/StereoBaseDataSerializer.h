#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class StereoBaseData;

// The "stereoBase" element of the project file.
class StereoBaseDataSerializer
{
public:
    QDomElement marshal(StereoBaseData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<StereoBaseData> unmarshal(QDomElement& element, QFile& file) const;
};
