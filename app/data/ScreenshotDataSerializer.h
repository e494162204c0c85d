#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class ScreenshotData;

// The "screenshot" element of the project file.
class ScreenshotDataSerializer
{
public:
    QDomElement marshal(ScreenshotData const& data, QDomDocument& document) const;
    std::unique_ptr<ScreenshotData> unmarshal(QDomElement& element) const;
};
