/*
 * Draws the print margins over the picture shown in the image widget. A new model and either of
 * the model's change signals lead to the same two steps, validating and then repainting. That
 * order matters, because paint() reads the validator's stored verdict and draws nothing while it
 * is negative.
 */
#include "MarginsPlugin.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/LayoutUtils.h"
#include "data/PrintData.h"
#include "gui/ImageWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

MarginsPlugin::MarginsPlugin(QObject* parent) : ImageWidgetPlugin(parent), validator(nullptr) {}

void MarginsPlugin::setModel(std::shared_ptr<PrintData> const& value)
{
    // The old model may live on elsewhere; its signals must no longer reach reset(). This also
    // avoids double connections when the same model is set twice.
    if (model)
        model->disconnect(this);
    model = value;
    if (model) {
        connect(model.get(), &PrintData::dataChanged, this, &MarginsPlugin::reset);
        connect(model.get(), &PrintData::layoutChanged, this, &MarginsPlugin::reset);
    }
    validator.setModel(model);
    validator.validate();
    repaint();
}

void MarginsPlugin::reset()
{
    validator.validate();
    repaint();
}

bool MarginsPlugin::isValid() const
{
    return validator.isValid();
}

ErrorReport MarginsPlugin::getErrors() const
{
    return ErrorReport(validator.getErrors().errors, tr("Margins Plugin requirements"));
}

void MarginsPlugin::paint(QPaintEvent*)
{
    // The model is tested first because the next term dereferences it.
    if (!model || model->image()->files()->isEmpty() || !validator.isValid() || !imageWidget)
        return;
    QPixmap const pixmap = imageWidget->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return;

    int const pw = pixmap.width();
    int const ph = pixmap.height();
    int const left = (imageWidget->width() - pw) / 2;
    int const top = (imageWidget->height() - ph) / 2;
    int const bottom = top + ph - 1;
    QRect const page(left, top, pw, ph);

    // The validator keeps the page at least half an inch wide and the content inside it.
    PageLayout const layout = LayoutUtils::convert(*model);
    // Converts a print length to picture pixels: 7 of 8 units on 400 pixels gives 350. The clamp
    // keeps the result within the picture.
    auto scaled = [](double part, double whole, int pixels) {
        return static_cast<int>(std::clamp(std::round(part * pixels / whole), 0.0, double(pixels)));
    };
    int const cw = scaled(layout.getContentWidth(), layout.getTotalWidth(), pw);
    int const ch = scaled(layout.getContentHeight(), layout.getTotalHeight(), ph);
    // Centred in the widget as the page is, so opposite margins differ by a pixel at most.
    int const cl = (imageWidget->width() - cw) / 2;
    int const ct = (imageWidget->height() - ch) / 2;
    int const cr = cl + cw - 1;
    int const cb = ct + ch - 1;
    QRect const content(cl, ct, cw, ch);

    QPainter painter(imageWidget);
    QPainterPath margins;
    margins.addRect(page);
    QPainterPath inner;
    inner.addRect(content);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Subtracting the content leaves a ring, so the hatching does not cover the content.
    painter.fillPath(margins.subtracted(inner), QBrush(Qt::gray, Qt::BDiagPattern));
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page);
    painter.drawRect(content);

    // Without margins the edge guides would only cover the page's outline.
    if (content != page) {
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(cl, top, cl, bottom + 1);
        // A one-pixel pen draws a rectangle's far edge just past its width: with cl 225 and cw
        // 350, cr is 574 and the outline and this guide are both at 575.
        painter.drawLine(cr + 1, top, cr + 1, bottom + 1);
        int const centre = cl + cw / 2;
        // The centre is marked in the top and bottom margins only, leaving the content clear.
        painter.drawLine(centre, top, centre, ct);
        painter.drawLine(centre, cb + 1, centre, bottom + 1);
    }
    painter.end();
}
