#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class SimulationData;

// The "simulation" element of the project file.
class SimulationDataSerializer
{
public:
    QDomElement marshal(SimulationData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<SimulationData> unmarshal(QDomElement& element, QFile& file) const;
};
