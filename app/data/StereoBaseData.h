/*
 * Keeps two texts, the angle of view and the target distance, with a change signal for each.
 * StereoBaseDataSerializer saves and restores them through the getters and setters.
 */
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Inputs of the stereo-base calculator.
class StereoBaseData : public QObject
{
    Q_OBJECT

public:
    StereoBaseData();
    ~StereoBaseData() override;

    QString angleOfView() const { return m_angleOfView; }
    QString targetDistance() const { return m_targetDistance; }

    void setAngleOfView(QString const& angleOfView);
    void setTargetDistance(QString const& targetDistance);

signals:
    void saveRequest();
    void angleOfViewChanged();
    void targetDistanceChanged();

private:
    QString m_angleOfView;
    QString m_targetDistance;
};
