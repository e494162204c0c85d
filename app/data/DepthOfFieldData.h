/*
 * Holds the calculator's inputs as text, not as numbers, so an empty or half-typed entry can be
 * kept as it is; each input has its own change signal.
 */
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Inputs of the lenticular depth-of-field calculator.
class DepthOfFieldData : public QObject
{
    Q_OBJECT

public:
    DepthOfFieldData();
    ~DepthOfFieldData() override;

    QString opticalPitch() const { return m_opticalPitch; }
    QString horizontalResolution() const { return m_horizontalResolution; }
    QString angleOfView() const { return m_angleOfView; }

    void setOpticalPitch(QString const& opticalPitch);
    void setHorizontalResolution(QString const& horizontalResolution);
    void setAngleOfView(QString const& angleOfView);

signals:
    void saveRequest();
    void opticalPitchChanged();
    void horizontalResolutionChanged();
    void angleOfViewChanged();

private:
    // Default-constructed, so each input reads as an empty string until it is set.
    QString m_opticalPitch;
    QString m_horizontalResolution;
    QString m_angleOfView;
};
