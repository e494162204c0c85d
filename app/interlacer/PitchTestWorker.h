#pragma once

#include "ColorImageProvider.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class Status;
class StatusController;

// The pitch-test job: draws the test print on its own thread and writes it as an 8-bit PNG,
// reporting progress through the status controller.
class PitchTestWorker : public QObject
{
    Q_OBJECT

public:
    // Pitches in inches per lens, resolutions in pixels per inch, width and height in inches.
    PitchTestWorker(const QString& outputFile, const ColorImageProvider::Type& type, double pitchStart, double pitchEnd,
                    double horizontalResolution, double verticalResolution, double width, double height);

    void setStatusController(std::shared_ptr<StatusController> controller);

public slots:
    void onStarted();

signals:
    void finished();

private:
    void report(const Status& status);
    bool run();

    QString m_outputFile;
    ColorImageProvider::Type m_type;
    double m_pitchStart;
    double m_pitchEnd;
    double m_horizontalResolution;
    double m_verticalResolution;
    uint32_t m_width;
    uint32_t m_height;
    std::shared_ptr<StatusController> m_statusController;
};
