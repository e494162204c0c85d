/*
 * Declares the pitch test record: text fields, each with a getter, a setter and a change signal,
 * plus a save request for the whole record. The serializer fills it through the setters, and the
 * validator reads it through the getters.
 */
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Inputs of the pitch-test form: a calibration print over a range of pitches.
class PitchTestData : public QObject
{
    Q_OBJECT

public:
    PitchTestData();
    ~PitchTestData() override;

    // The getters return copies, which is cheap because QString shares its data until one side
    // changes.
    QString type() const { return m_type; }
    QString startPitch() const { return m_startPitch; }
    QString endPitch() const { return m_endPitch; }
    QString width() const { return m_width; }
    QString height() const { return m_height; }
    // The validator multiplies resolution by size to get pixels, so both must use the same unit of
    // length.
    QString horizontalResolution() const { return m_horizontalResolution; }
    QString verticalResolution() const { return m_verticalResolution; }

    void setType(QString const& type);
    void setStartPitch(QString const& startPitch);
    void setEndPitch(QString const& endPitch);
    void setWidth(QString const& width);
    void setHeight(QString const& height);
    void setHorizontalResolution(QString const& horizontalResolution);
    void setVerticalResolution(QString const& verticalResolution);

signals:
    // Concerns the record as a whole and, unlike the signals below, does not tell which field is
    // meant.
    void saveRequest();
    void typeChanged();
    void startPitchChanged();
    void endPitchChanged();
    void widthChanged();
    void heightChanged();
    void horizontalResolutionChanged();
    void verticalResolutionChanged();

private:
    QString m_type;
    QString m_startPitch;
    QString m_endPitch;
    QString m_width;
    QString m_height;
    QString m_horizontalResolution;
    QString m_verticalResolution;
};
