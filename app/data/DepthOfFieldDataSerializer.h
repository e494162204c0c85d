/*
 * Declares a converter without state between the calculator's inputs and their XML element, so one
 * instance can serve repeated calls.
 */
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class DepthOfFieldData;

// The "depthOfField" element of the project file.
class DepthOfFieldDataSerializer
{
public:
    QDomElement marshal(DepthOfFieldData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<DepthOfFieldData> unmarshal(QDomElement& element, QFile& file) const;
};
