/*
 * Stores the screenshot settings as a nested size element and a leaf for the rendering type, and
 * reads them into a new record.
 */
#include "ScreenshotDataSerializer.h"

#include "ScreenshotData.h"
#include "SerializerUtils.h"
#include "SizeDataSerializer.h"

namespace {
// The size element's name is passed to its serializer, so writing and lookup share one constant.
QString const kElement = QStringLiteral("screenshot");
QString const kSize = QStringLiteral("size");
QString const kRenderingType = QStringLiteral("renderingType");
} // namespace

QDomElement ScreenshotDataSerializer::marshal(ScreenshotData const& data, QDomDocument& document) const
{
    QDomElement element = document.createElement(kElement);
    element.appendChild(SizeDataSerializer(kSize).marshal(data.size(), document));
    SerializerUtils::appendChoice(document, element, kRenderingType, data.renderingType());
    return element;
}

std::unique_ptr<ScreenshotData> ScreenshotDataSerializer::unmarshal(QDomElement& element) const
{
    auto data = std::make_unique<ScreenshotData>();
    QDomElement sizeElement = element.firstChildElement(kSize);
    // Without a size element the default size stays.
    if (!sizeElement.isNull()) {
        data->setSize(SizeDataSerializer(kSize).unmarshal(sizeElement));
    }
    // An unknown rendering type is ignored and SINGLE_IMAGE stays.
    SerializerUtils::readChoiceInto(element, kRenderingType, *data, &ScreenshotData::setRenderingType);
    return data;
}
