/*
 * Converts a SimulationData to one XML element with a child per stored value, and back. The simple
 * values go through SerializerUtils, while the camera position, screenshot and video settings have
 * serializers of their own. Both directions rely on the names below, so a field added to marshal
 * must be added to unmarshal under the same name.
 */
#include "SimulationDataSerializer.h"

#include "PositionDataSerializer.h"
#include "ScreenshotDataSerializer.h"
#include "SerializerUtils.h"
#include "SimulationData.h"
#include "SimulationVideoDataSerializer.h"

namespace {
// These names are the file format: after renaming one, the element is no longer found in files
// already saved.
QString const kElement = QStringLiteral("simulation");
QString const kAngleOfView = QStringLiteral("angleOfView");
QString const kInterlacingDistance = QStringLiteral("interlacingDistance");
QString const kInputImageFileName = QStringLiteral("inputImageFileName");
// Some names in the file differ from the accessors: rotation, position and zoom are stored as
// rotationAngle, cameraPosition and zoomFactor.
QString const kRotationAngle = QStringLiteral("rotationAngle");
QString const kCameraPosition = QStringLiteral("cameraPosition");
QString const kZoomFactor = QStringLiteral("zoomFactor");
QString const kBorderSize = QStringLiteral("borderSize");
QString const kBorderColor = QStringLiteral("borderColor");
QString const kBackgroundColor = QStringLiteral("backgroundColor");
QString const kRegistrationVisibility = QStringLiteral("registrationVisibility");
// Used only to look up the child; on writing, the nested serializer names its element itself, so
// the two must agree. The same holds for kVideo and the "video" of SimulationVideoDataSerializer.
QString const kScreenshot = QStringLiteral("screenshot");
QString const kVideo = QStringLiteral("video");
} // namespace

QDomElement SimulationDataSerializer::marshal(SimulationData const& data, QDomDocument& document, QFile& file) const
{
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendText(document, element, kAngleOfView, data.angleOfView());
    SerializerUtils::appendText(document, element, kInterlacingDistance, data.interlacingDistance());
    // The path is the one value converted with the help of file; unmarshal turns it back with
    // fromStoredPath.
    SerializerUtils::appendText(document, element, kInputImageFileName,
                                SerializerUtils::toStoredPath(data.inputImageFileName(), file));
    SerializerUtils::appendText(document, element, kRotationAngle, data.rotation());
    element.appendChild(PositionDataSerializer(kCameraPosition).marshal(data.position(), document));
    SerializerUtils::appendText(document, element, kZoomFactor, data.zoom());
    SerializerUtils::appendText(document, element, kBorderSize, data.borderSize());
    SerializerUtils::appendText(document, element, kBorderColor, data.borderColor());
    SerializerUtils::appendText(document, element, kBackgroundColor, data.backgroundColor());
    SerializerUtils::appendFlag(document, element, kRegistrationVisibility, data.isRegistrationVisible());
    // Both settings objects are dereferenced, here and on the next line, so neither pointer may be
    // null.
    element.appendChild(ScreenshotDataSerializer().marshal(*data.screenshot(), document));
    element.appendChild(SimulationVideoDataSerializer().marshal(*data.simulationVideo(), document));
    return element;
}

std::unique_ptr<SimulationData> SimulationDataSerializer::unmarshal(QDomElement& element, QFile& file) const
{
    auto data = std::make_unique<SimulationData>();
    QString text;
    SerializerUtils::readTextInto(element, kAngleOfView, *data, &SimulationData::setAngleOfView);
    SerializerUtils::readTextInto(element, kInterlacingDistance, *data, &SimulationData::setInterlacingDistance);
    // The path is converted and set only when readText reports success; otherwise the
    // constructor's value stays.
    if (SerializerUtils::readText(element, kInputImageFileName, &text)) {
        data->setInputImageFileName(SerializerUtils::fromStoredPath(text, file));
    }
    SerializerUtils::readTextInto(element, kRotationAngle, *data, &SimulationData::setRotation);
    // firstChildElement gives a null element when there is no such child; the position then stays
    // as constructed.
    QDomElement cameraPositionElement = element.firstChildElement(kCameraPosition);
    if (!cameraPositionElement.isNull()) {
        data->setPosition(PositionDataSerializer(kCameraPosition).unmarshal(cameraPositionElement));
    }
    SerializerUtils::readTextInto(element, kZoomFactor, *data, &SimulationData::setZoom);
    SerializerUtils::readTextInto(element, kBorderSize, *data, &SimulationData::setBorderSize);
    SerializerUtils::readTextInto(element, kBorderColor, *data, &SimulationData::setBorderColor);
    SerializerUtils::readTextInto(element, kBackgroundColor, *data, &SimulationData::setBackgroundColor);
    SerializerUtils::readFlagInto(element, kRegistrationVisibility, *data, &SimulationData::setRegistrationVisible);
    QDomElement screenshotElement = element.firstChildElement(kScreenshot);
    if (!screenshotElement.isNull()) {
        data->setScreenshot(ScreenshotDataSerializer().unmarshal(screenshotElement));
    }
    QDomElement videoElement = element.firstChildElement(kVideo);
    if (!videoElement.isNull()) {
        // The returned unique_ptr converts to the shared_ptr that the setter expects, handing over
        // ownership.
        data->setSimulationVideo(SimulationVideoDataSerializer().unmarshal(videoElement));
    }
    return data;
}
