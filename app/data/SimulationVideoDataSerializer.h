#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class SimulationVideoData;

// The "video" element of the project file.
class SimulationVideoDataSerializer
{
public:
    QDomElement marshal(SimulationVideoData const& data, QDomDocument& document) const;
    std::unique_ptr<SimulationVideoData> unmarshal(QDomElement& element) const;
};
