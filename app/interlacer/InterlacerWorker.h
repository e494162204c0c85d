#pragma once

#include "TransitionCurve.h"

#include "data/LayoutOption.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class PhaseTiming;
class Status;
class StatusController;

// The interlacing job: turns the picture files and the print parameters into the print PNG on its
// own thread, reporting every step through the status controller.
class InterlacerWorker : public QObject
{
    Q_OBJECT

public:
    // opticalPitch in inches per lens; width, height and the margins in inches.
    InterlacerWorker(const QVector<QString>& inputImages, const QString& outputFile, double opticalPitch,
                     double horizontalResolution, double verticalResolution, double width, double height,
                     bool stretchEnabled, LayoutOption layout, double marginWidth, double marginHeight,
                     double transitionWeight, TransitionCurve::Type transitionType, bool bokehEnabled,
                     uint16_t sideImagesToBlend);

    void setStatusController(std::shared_ptr<StatusController> controller);
    // Not owned; null (the default) measures nothing.
    void setPhaseTiming(PhaseTiming* timing) { m_timing = timing; }

    // The largest working height or width in pixels a job takes on.
    static constexpr uint32_t MAX_PIXELS = 144000;

public slots:
    void onStarted();

signals:
    void finished();
    void imageSaved(QString file);

private:
    void run();
    void report(const Status& status);
    void fail(const QString& message);
    void reportInterrupted();

    QVector<QString> m_inputImages;
    QString m_outputFile;
    double m_opticalPitch;
    double m_horizontalResolution;
    double m_verticalResolution;
    uint32_t m_width;
    uint32_t m_height;
    bool m_stretchEnabled;
    LayoutOption m_layout;
    double m_marginWidth;
    double m_marginHeight;
    double m_transitionWeight;
    TransitionCurve::Type m_transitionType;
    bool m_bokehEnabled;
    uint16_t m_sideImagesToBlend;
    std::shared_ptr<StatusController> m_statusController;
    PhaseTiming* m_timing = nullptr;
};
