/*
 * Writes the calculator's inputs as text under one element and reads them back by the same names.
 * Both directions use the constants below, so they cannot drift apart.
 */
#include "DepthOfFieldDataSerializer.h"

#include "DepthOfFieldData.h"
#include "SerializerUtils.h"

namespace {
// Part of the file format: with a changed name, values in existing project files would no longer
// be found.
QString const kElement = QStringLiteral("depthOfField");
QString const kOpticalPitch = QStringLiteral("opticalPitch");
QString const kHorizontalResolution = QStringLiteral("horizontalResolution");
QString const kAngleOfView = QStringLiteral("angleOfView");
} // namespace

QDomElement DepthOfFieldDataSerializer::marshal(DepthOfFieldData const& data, QDomDocument& document,
                                                QFile& /*file*/) const
{
    // Created by the document but not yet placed in it; the caller has to append the returned
    // element.
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendText(document, element, kOpticalPitch, data.opticalPitch());
    SerializerUtils::appendText(document, element, kHorizontalResolution, data.horizontalResolution());
    SerializerUtils::appendText(document, element, kAngleOfView, data.angleOfView());
    return element;
}

std::unique_ptr<DepthOfFieldData> DepthOfFieldDataSerializer::unmarshal(QDomElement& element, QFile& /*file*/) const
{
    // The result is never null, and the element's own name is not checked here.
    auto data = std::make_unique<DepthOfFieldData>();
    SerializerUtils::readTextInto(element, kOpticalPitch, *data, &DepthOfFieldData::setOpticalPitch);
    SerializerUtils::readTextInto(element, kHorizontalResolution, *data, &DepthOfFieldData::setHorizontalResolution);
    SerializerUtils::readTextInto(element, kAngleOfView, *data, &DepthOfFieldData::setAngleOfView);
    return data;
}
