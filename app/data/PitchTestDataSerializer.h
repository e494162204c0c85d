#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class PitchTestData;

// The "pitch-test" element of the project file.
class PitchTestDataSerializer
{
public:
    QDomElement marshal(PitchTestData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<PitchTestData> unmarshal(QDomElement& element, QFile& file) const;
};
