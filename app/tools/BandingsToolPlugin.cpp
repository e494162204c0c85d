#include "BandingsToolPlugin.h"

#include "data/LayoutUtils.h"
#include "data/PrintData.h"
#include "gui/ImageWidget.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {
// A ratio this close to a whole number (15.000000000000002 from 306 / 20.4) prints no banding.
constexpr double kWholeTolerance = 1e-9;
// Bands narrower than this on screen would only darken the page and cost a fill each.
constexpr double kMinimumBandPixels = 2.0;
} // namespace

BandingsToolPlugin::BandingsToolPlugin(QObject* parent)
    : ImageWidgetPlugin(parent), validator(nullptr), toolAction(new QAction(this))
{
    toolAction->setCheckable(true);
    toolAction->setIcon(QIcon::fromTheme("bandings"));
    toolAction->setToolTip(tr("Bandings Tool"));
    pluginActions.append(toolAction);
    connect(toolAction, &QAction::triggered, this, [this] { setEnabled(!isEnabled()); });
}

void BandingsToolPlugin::setModel(std::shared_ptr<PrintData> const& value)
{
    if (model)
        model->disconnect(this);
    model = value;
    if (model) {
        connect(model.get(), &PrintData::dataChanged, this, &BandingsToolPlugin::reset);
        // The margins are checked too: a corrected margin must clear its message.
        connect(model.get(), &PrintData::layoutChanged, this, &BandingsToolPlugin::reset);
    }
    validator.setModel(model);
    validator.validate();
    repaint();
}

void BandingsToolPlugin::reset()
{
    validator.validate();
    repaint();
}

bool BandingsToolPlugin::isValid() const
{
    return validator.isValid();
}

ErrorReport BandingsToolPlugin::getErrors() const
{
    return ErrorReport(validator.getErrors().errors, tr("Bandings Tool requirements"));
}

void BandingsToolPlugin::paint(QPaintEvent*)
{
    if (!model || !validator.isValid() || !imageWidget)
        return;
    QPixmap const pixmap = imageWidget->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return;

    double const pitch = model->opticalPitch().toDouble();
    double const resolution = model->horizontalResolution().toDouble();
    double const pixelsPerLens = resolution / pitch;
    double const fraction = std::abs(pixelsPerLens - std::round(pixelsPerLens));
    // A whole number of pixels per lens: the grids never drift apart, so there is no band.
    if (!(fraction >= kWholeTolerance))
        return;
    double const period = 1.0 / (pitch * fraction);
    double const total = LayoutUtils::convert(*model).getTotalWidth();
    int const pw = pixmap.width();
    int const ph = pixmap.height();
    if (!(total > 0) || !(pw * period / total >= kMinimumBandPixels))
        return;

    // With bands at least 2 pixels wide their count stays below the pixmap's width.
    int const k = static_cast<int>(std::ceil((total - period) * 0.5 / period));
    int const count = 2 * k + 1;
    double const offset = (k + 0.5) * period;
    int const cx = imageWidget->width() / 2;
    int const top = (imageWidget->height() - ph) / 2;
    int const bottom = top + ph - 1;
    double const leftEdge = cx - pw / 2;
    double const rightEdge = cx + pw / 2;
    // Clamped while still in floating point, so an edge far off the page never overflows an int.
    auto edge = [&](int i) {
        double const x = cx + std::round(pw * (i * period - offset) / total);
        return static_cast<int>(std::clamp(x, leftEdge - 1, rightEdge + 1));
    };

    QPainter painter(imageWidget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < count; ++i) {
        int const xa = std::max(static_cast<int>(leftEdge), edge(i));
        int const xb = std::min(static_cast<int>(rightEdge), edge(i + 1));
        if (xb < xa)
            continue;
        bool const even = i % 2 == 0;
        painter.setCompositionMode(even ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_Screen);
        painter.fillRect(QRect(QPoint(xa, top), QPoint(xb, bottom)),
                         even ? QColor(0, 0, 0, 32) : QColor(255, 255, 255, 32));
    }
    painter.end();
}
