/*
 * Holds the viewing values of the print simulation, mostly as text, together with the settings
 * objects of the video and screenshot exports. Numbers stay unparsed here, so a text may be empty,
 * out of range or not numeric until SimulationDataValidator has checked it.
 * SimulationDataSerializer fills a new object through the setters and reads one through the
 * getters.
 */
#pragma once

#include "PositionData.h"
#include "ScreenshotData.h"
#include "SimulationVideoData.h"

#include <QObject>
#include <QString>

#include <memory>

// What the 3D simulation of the print needs, and its two exports.
class SimulationData : public QObject
{
    Q_OBJECT

public:
    SimulationData();
    ~SimulationData() override;

    // Callers can read this value but have no setter for it.
    QString refractiveIndex() const { return m_refractiveIndex; }
    QString angleOfView() const { return m_angleOfView; }
    QString interlacingDistance() const { return m_interlacingDistance; }
    QString inputImageFileName() const { return m_inputImageFileName; }
    QString rotation() const { return m_rotation; }
    PositionData position() const { return m_position; }
    QString zoom() const { return m_zoom; }
    QString borderSize() const { return m_borderSize; }
    QString borderColor() const { return m_borderColor; }
    QString backgroundColor() const { return m_backgroundColor; }
    bool isRegistrationVisible() const { return m_registrationVisible; }
    // Hands out the shared object itself, not a copy: a change made through the pointer is seen by
    // its other holders.
    std::shared_ptr<SimulationVideoData> simulationVideo() const { return m_simulationVideo; }
    std::shared_ptr<ScreenshotData> screenshot() const { return m_screenshot; }

    void setAngleOfView(QString const& angleOfView);
    void setInterlacingDistance(QString const& interlacingDistance);
    void setInputImageFileName(QString const& inputImageFileName);
    void setRotation(QString const& rotation);
    void setPosition(PositionData const& position);
    void setZoom(QString const& zoom);
    void setBorderSize(QString const& borderSize);
    void setBorderColor(QString const& borderColor);
    void setBackgroundColor(QString const& backgroundColor);
    void setRegistrationVisible(bool registrationVisible);
    // Takes another settings object as a whole. No signal below announces this, nor a new
    // screenshot object.
    void setSimulationVideo(std::shared_ptr<SimulationVideoData> const& simulationVideo);
    void setScreenshot(std::shared_ptr<ScreenshotData> const& screenshot);

signals:
    void saveRequest();
    void angleOfViewChanged();
    void interlacingDistanceChanged();
    void inputImageFileNameChanged();
    void rotationChanged();
    void zoomChanged();
    void positionChanged();
    void borderSizeChanged();
    void borderColorChanged();
    void backgroundColorChanged();
    void registrationVisibilityChanged();

private:
    QString m_refractiveIndex;
    QString m_angleOfView;
    QString m_interlacingDistance;
    QString m_inputImageFileName;
    QString m_rotation;
    PositionData m_position;
    QString m_zoom;
    QString m_borderSize;
    QString m_borderColor;
    QString m_backgroundColor;
    // A bool has no start value of its own, so the constructor has to set it; the QString fields
    // start out empty.
    bool m_registrationVisible;
    std::shared_ptr<SimulationVideoData> m_simulationVideo;
    std::shared_ptr<ScreenshotData> m_screenshot;
};
