/*
 * Writes the video export settings as one XML element and rebuilds them from it. Each setting has
 * its own child, handled by the SerializerUtils function for its kind: choice, flag or text. Both
 * methods use the names below, and unmarshal passes values through the public setters.
 */
#include "SimulationVideoDataSerializer.h"

#include "SerializerUtils.h"
#include "SimulationVideoData.h"

namespace {
// SimulationDataSerializer looks this element up under a constant of its own, so the two strings
// must stay equal.
QString const kElement = QStringLiteral("video");
QString const kFormat = QStringLiteral("format");
QString const kResolution = QStringLiteral("resolution");
QString const kBackAndForth = QStringLiteral("backAndForth");
QString const kRenderingType = QStringLiteral("renderingType");
QString const kNoFlipping = QStringLiteral("noFlipping");
QString const kFrames = QStringLiteral("frames");
QString const kAutoFrames = QStringLiteral("autoFrames");
} // namespace

QDomElement SimulationVideoDataSerializer::marshal(SimulationVideoData const& data, QDomDocument& document) const
{
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendChoice(document, element, kFormat, data.format());
    SerializerUtils::appendChoice(document, element, kResolution, data.resolution());
    SerializerUtils::appendFlag(document, element, kBackAndForth, data.isBackAndForthEnabled());
    SerializerUtils::appendChoice(document, element, kRenderingType, data.renderingType());
    SerializerUtils::appendFlag(document, element, kNoFlipping, data.isNoFlippingEnabled());
    // Written even while automatic frames are on, so the text is not lost when the flag is set.
    SerializerUtils::appendText(document, element, kFrames, data.frames());
    SerializerUtils::appendFlag(document, element, kAutoFrames, data.isAutoFramesEnabled());
    return element;
}

std::unique_ptr<SimulationVideoData> SimulationVideoDataSerializer::unmarshal(QDomElement& element) const
{
    // The constructor has already chosen WebM, 720p and the other defaults, so a setting whose
    // setter is not called keeps its default.
    auto data = std::make_unique<SimulationVideoData>();
    // Nobody can have connected to the new object yet, so signals raised while it is filled reach
    // no listener.
    SerializerUtils::readChoiceInto(element, kFormat, *data, &SimulationVideoData::setFormat);
    SerializerUtils::readChoiceInto(element, kResolution, *data, &SimulationVideoData::setResolution);
    SerializerUtils::readFlagInto(element, kBackAndForth, *data, &SimulationVideoData::setBackAndForthEnabled);
    SerializerUtils::readChoiceInto(element, kRenderingType, *data, &SimulationVideoData::setRenderingType);
    SerializerUtils::readFlagInto(element, kNoFlipping, *data, &SimulationVideoData::setNoFlippingEnabled);
    SerializerUtils::readTextInto(element, kFrames, *data, &SimulationVideoData::setFrames);
    SerializerUtils::readFlagInto(element, kAutoFrames, *data, &SimulationVideoData::setAutoFramesEnabled);
    return data;
}
