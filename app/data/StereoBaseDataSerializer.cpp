/*
 * Writes the two calculator inputs as children of one XML element and reads them back by the same
 * names into a new object.
 */
#include "StereoBaseDataSerializer.h"

#include "SerializerUtils.h"
#include "StereoBaseData.h"

namespace {
QString const kElement = QStringLiteral("stereoBase");
// The simulation element has a child of the same name; the two stay apart because each is read
// from its own parent element.
QString const kAngleOfView = QStringLiteral("angleOfView");
QString const kTargetDistance = QStringLiteral("targetDistance");
} // namespace

// The file stays unnamed and unused, as neither value is a path that needs converting.
QDomElement StereoBaseDataSerializer::marshal(StereoBaseData const& data, QDomDocument& document, QFile& /*file*/) const
{
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendText(document, element, kAngleOfView, data.angleOfView());
    SerializerUtils::appendText(document, element, kTargetDistance, data.targetDistance());
    return element;
}

std::unique_ptr<StereoBaseData> StereoBaseDataSerializer::unmarshal(QDomElement& element, QFile& /*file*/) const
{
    auto data = std::make_unique<StereoBaseData>();
    SerializerUtils::readTextInto(element, kAngleOfView, *data, &StereoBaseData::setAngleOfView);
    SerializerUtils::readTextInto(element, kTargetDistance, *data, &StereoBaseData::setTargetDistance);
    return data;
}
