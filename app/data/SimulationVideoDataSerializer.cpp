#include "SimulationVideoDataSerializer.h"

#include "SerializerUtils.h"
#include "SimulationVideoData.h"

namespace {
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
    SerializerUtils::appendText(document, element, kFrames, data.frames());
    SerializerUtils::appendFlag(document, element, kAutoFrames, data.isAutoFramesEnabled());
    return element;
}

std::unique_ptr<SimulationVideoData> SimulationVideoDataSerializer::unmarshal(QDomElement& element) const
{
    auto data = std::make_unique<SimulationVideoData>();
    QString text;
    bool flag = false;
    if (auto const* formatValue = SerializerUtils::readChoice<VideoFormat>(element, kFormat)) {
        data->setFormat(*formatValue);
    }
    if (auto const* resolutionValue = SerializerUtils::readChoice<VideoResolution>(element, kResolution)) {
        data->setResolution(*resolutionValue);
    }
    if (SerializerUtils::readFlag(element, kBackAndForth, &flag)) {
        data->setBackAndForthEnabled(flag);
    }
    if (auto const* renderingTypeValue = SerializerUtils::readChoice<ImageRenderingType>(element, kRenderingType)) {
        data->setRenderingType(*renderingTypeValue);
    }
    if (SerializerUtils::readFlag(element, kNoFlipping, &flag)) {
        data->setNoFlippingEnabled(flag);
    }
    if (SerializerUtils::readText(element, kFrames, &text)) {
        data->setFrames(text);
    }
    if (SerializerUtils::readFlag(element, kAutoFrames, &flag)) {
        data->setAutoFramesEnabled(flag);
    }
    return data;
}
