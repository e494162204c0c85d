#pragma once

#include "data/LayoutOption.h"
#include "interlacer/TransitionCurve.h"

#include <QString>
#include <QVector>

#include <cstdint>

// The plain values an interlacing job is started with, in the order of the InterlacerWorker constructor.
struct InterlacerJobParameters
{
    QVector<QString> inputImages;
    QString outputFile;
    double opticalPitch = 0.0; // lens width in inches
    double horizontalResolution = 0.0;
    double verticalResolution = 0.0;
    double width = 0.0; // whole page, inches
    double height = 0.0;
    bool stretchEnabled = true;
    LayoutOption layout = LayoutOption::CROP;
    double marginWidth = 0.0;
    double marginHeight = 0.0;
    double transitionWeight = 0.0;
    TransitionCurve::Type transitionType = TransitionCurve::LINEAR;
    bool bokehEnabled = false;
    uint16_t sideImagesToBlend = 0;
};
