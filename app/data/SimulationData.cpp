#include "SimulationData.h"

SimulationData::SimulationData()
    : m_refractiveIndex(QStringLiteral("1.57")), m_rotation(QStringLiteral("0.0")),
      m_position(PositionData("0.0", "0.0", "0.0")), m_zoom(QStringLiteral("1.0")),
      m_borderColor(QStringLiteral("#FFFFFF")), m_backgroundColor(QStringLiteral("#000000")),
      m_registrationVisible(true), m_simulationVideo(std::make_shared<SimulationVideoData>()),
      m_screenshot(std::make_shared<ScreenshotData>())
{
    connect(m_simulationVideo.get(), &SimulationVideoData::saveRequest, this, &SimulationData::saveRequest);
    connect(m_screenshot.get(), &ScreenshotData::saveRequest, this, &SimulationData::saveRequest);
}

SimulationData::~SimulationData() = default;

void SimulationData::setAngleOfView(QString const& angleOfView)
{
    if (m_angleOfView == angleOfView) {
        return;
    }
    m_angleOfView = angleOfView;
    emit angleOfViewChanged();
    emit saveRequest();
}

void SimulationData::setInterlacingDistance(QString const& interlacingDistance)
{
    if (m_interlacingDistance == interlacingDistance) {
        return;
    }
    m_interlacingDistance = interlacingDistance;
    emit interlacingDistanceChanged();
    emit saveRequest();
}

void SimulationData::setInputImageFileName(QString const& inputImageFileName)
{
    if (m_inputImageFileName == inputImageFileName) {
        return;
    }
    m_inputImageFileName = inputImageFileName;
    emit inputImageFileNameChanged();
    emit saveRequest();
}

void SimulationData::setRotation(QString const& rotation)
{
    if (m_rotation == rotation) {
        return;
    }
    m_rotation = rotation;
    emit rotationChanged();
    emit saveRequest();
}

void SimulationData::setPosition(PositionData const& position)
{
    if (m_position == position) {
        return;
    }
    m_position = position;
    emit positionChanged();
    emit saveRequest();
}

void SimulationData::setZoom(QString const& zoom)
{
    if (m_zoom == zoom) {
        return;
    }
    m_zoom = zoom;
    emit zoomChanged();
    emit saveRequest();
}

void SimulationData::setBorderSize(QString const& borderSize)
{
    if (m_borderSize == borderSize) {
        return;
    }
    m_borderSize = borderSize;
    emit borderSizeChanged();
    emit saveRequest();
}

void SimulationData::setBorderColor(QString const& borderColor)
{
    if (m_borderColor == borderColor) {
        return;
    }
    m_borderColor = borderColor;
    emit borderColorChanged();
    emit saveRequest();
}

void SimulationData::setBackgroundColor(QString const& backgroundColor)
{
    if (m_backgroundColor == backgroundColor) {
        return;
    }
    m_backgroundColor = backgroundColor;
    emit backgroundColorChanged();
    emit saveRequest();
}

void SimulationData::setRegistrationVisible(bool registrationVisible)
{
    if (m_registrationVisible == registrationVisible) {
        return;
    }
    m_registrationVisible = registrationVisible;
    emit registrationVisibilityChanged();
    emit saveRequest();
}

void SimulationData::setSimulationVideo(std::shared_ptr<SimulationVideoData> const& simulationVideo)
{
    m_simulationVideo = simulationVideo;
    connect(m_simulationVideo.get(), &SimulationVideoData::saveRequest, this, &SimulationData::saveRequest);
}

void SimulationData::setScreenshot(std::shared_ptr<ScreenshotData> const& screenshot)
{
    m_screenshot = screenshot;
    connect(m_screenshot.get(), &ScreenshotData::saveRequest, this, &SimulationData::saveRequest);
}
