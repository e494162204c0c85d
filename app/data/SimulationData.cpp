/*
 * Keeps the settings of the simulation view and the two records for video and screenshot below it.
 * Simple values go through RecordSetter::assign. Save requests from the two records are emitted
 * again as this record's own, so a new screenshot width travels from ScreenshotData through here
 * to the project.
 */
#include "SimulationData.h"

#include "RecordSetter.h"

// Numbers and colours start as text in the form the fields keep. Angle of view, interlacing
// distance, input image and border size are not listed and start empty.
SimulationData::SimulationData()
    : m_refractiveIndex(QStringLiteral("1.57")), m_rotation(QStringLiteral("0.0")),
      m_position(PositionData("0.0", "0.0", "0.0")), m_zoom(QStringLiteral("1.0")),
      m_borderColor(QStringLiteral("#FFFFFF")), m_backgroundColor(QStringLiteral("#000000")),
      m_registrationVisible(true), m_simulationVideo(std::make_shared<SimulationVideoData>()),
      m_screenshot(std::make_shared<ScreenshotData>())
{
    // Both records exist from here on, and their edits count as edits of the simulation.
    connect(m_simulationVideo.get(), &SimulationVideoData::saveRequest, this, &SimulationData::saveRequest);
    connect(m_screenshot.get(), &ScreenshotData::saveRequest, this, &SimulationData::saveRequest);
}

SimulationData::~SimulationData() = default;

void SimulationData::setAngleOfView(QString const& angleOfView)
{
    // Qt treats a null and an empty QString as equal, so setting "" on a field that was never
    // filled emits nothing.
    RecordSetter::assign(this, m_angleOfView, angleOfView, &SimulationData::angleOfViewChanged);
}

void SimulationData::setInterlacingDistance(QString const& interlacingDistance)
{
    RecordSetter::assign(this, m_interlacingDistance, interlacingDistance, &SimulationData::interlacingDistanceChanged);
}

void SimulationData::setInputImageFileName(QString const& inputImageFileName)
{
    RecordSetter::assign(this, m_inputImageFileName, inputImageFileName, &SimulationData::inputImageFileNameChanged);
}

void SimulationData::setRotation(QString const& rotation)
{
    RecordSetter::assign(this, m_rotation, rotation, &SimulationData::rotationChanged);
}

void SimulationData::setPosition(PositionData const& position)
{
    // The position is compared and stored as a whole, so a move along all three axes gives one
    // positionChanged() and one save request.
    RecordSetter::assign(this, m_position, position, &SimulationData::positionChanged);
}

void SimulationData::setZoom(QString const& zoom)
{
    // Changing "1.0" to "1" is reported as an edit, since the text differs although the number
    // does not.
    RecordSetter::assign(this, m_zoom, zoom, &SimulationData::zoomChanged);
}

void SimulationData::setBorderSize(QString const& borderSize)
{
    RecordSetter::assign(this, m_borderSize, borderSize, &SimulationData::borderSizeChanged);
}

void SimulationData::setBorderColor(QString const& borderColor)
{
    RecordSetter::assign(this, m_borderColor, borderColor, &SimulationData::borderColorChanged);
}

void SimulationData::setBackgroundColor(QString const& backgroundColor)
{
    RecordSetter::assign(this, m_backgroundColor, backgroundColor, &SimulationData::backgroundColorChanged);
}

void SimulationData::setRegistrationVisible(bool registrationVisible)
{
    // The signal is named after the visibility, unlike the field and its setter.
    RecordSetter::assign(this, m_registrationVisible, registrationVisible,
                         &SimulationData::registrationVisibilityChanged);
}

// Replaces the record without emitting a signal, which lets a loaded record be put in place
// without marking anything as edited.
void SimulationData::setSimulationVideo(std::shared_ptr<SimulationVideoData> const& simulationVideo)
{
    m_simulationVideo = simulationVideo;
    connect(m_simulationVideo.get(), &SimulationVideoData::saveRequest, this, &SimulationData::saveRequest);
}

void SimulationData::setScreenshot(std::shared_ptr<ScreenshotData> const& screenshot)
{
    m_screenshot = screenshot;
    // Needed for each new screenshot record, because a connection belongs to the object and not to
    // the member that points to it.
    connect(m_screenshot.get(), &ScreenshotData::saveRequest, this, &SimulationData::saveRequest);
}
