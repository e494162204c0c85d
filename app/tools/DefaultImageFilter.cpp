/*
 * Draws the preview page: the source picture scaled onto white paper with the proportions and
 * margins of the print layout. Model changes rerun the validator and emit filterUpdated. transform
 * does the drawing and records in drawErrors the problems that show up only at that point, so
 * isValid and getErrors combine both sources.
 */
#include "DefaultImageFilter.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/LayoutUtils.h"
#include "data/PrintData.h"

#include <QPainter>

#include <cmath>

namespace {
// Thousandths of an inch, truncated; 0 when the value cannot be held (the page is then not drawn).
qint64 thousandths(double inches)
{
    double const value = std::trunc(inches * 1000);
    // Written as a negated range so that NaN is rejected too; converting an out-of-range double to
    // an integer is undefined.
    if (!(value >= 0 && value < 1e15))
        return 0;
    return static_cast<qint64>(value);
}

int matchParity(qint64 value, int reference)
{
    // Adds 1 when one number is odd and the other even: 681 against 772 becomes 682.
    return static_cast<int>((value - reference) % 2 == 0 ? value : value + 1);
}
} // namespace

DefaultImageFilter::DefaultImageFilter(QObject* parent) : ImageFilter(parent), validator(nullptr) {}

void DefaultImageFilter::setModel(std::shared_ptr<PrintData> const& value)
{
    // Without this the previous model would go on triggering updates.
    if (model)
        model->disconnect(this);
    model = value;
    if (model) {
        connect(model.get(), &PrintData::dataChanged, this, &DefaultImageFilter::update);
        connect(model.get(), &PrintData::layoutChanged, this, &DefaultImageFilter::update);
    }
    validator.setModel(model);
    drawErrors.clear();
    validator.validate();
    emit filterUpdated();
}

void DefaultImageFilter::update()
{
    drawErrors.clear();
    validator.validate();
    emit filterUpdated();
}

bool DefaultImageFilter::isValid() const
{
    return validator.isValid() && drawErrors.isEmpty();
}

ErrorReport DefaultImageFilter::getErrors() const
{
    return ErrorReport(validator.getErrors().errors + drawErrors, tr("Preview requirements"));
}

QImage DefaultImageFilter::transform(QImage const& image)
{
    // Errors from an earlier drawing must not outlive it, as they alone make isValid false.
    drawErrors.clear();
    if (!model || model->image()->files()->isEmpty() || !validator.isValid())
        return QImage();
    // Validates again so that the layout below is computed from the model's present values, not
    // from those of the last signal.
    validator.validate();
    if (!validator.isValid() || image.isNull())
        return QImage();

    QString const pageTooLarge = tr("The page is too large or too narrow to draw in the preview.");
    PageLayout const page = LayoutUtils::convert(*model);
    qint64 const totalWidth = thousandths(page.getTotalWidth());
    qint64 const totalHeight = thousandths(page.getTotalHeight());
    if (totalWidth <= 0 || totalHeight <= 0) {
        drawErrors << pageTooLarge;
        return QImage();
    }

    // The page picture keeps the source's size in one dimension and the page's proportions.
    int const w = image.width();
    int const h = image.height();
    double const ratio = double(totalWidth) / double(totalHeight);
    qint64 width = w;
    qint64 height = h;
    if (double(w) / h >= ratio)
        width = static_cast<qint64>(std::trunc(ratio * h));
    else
        height = static_cast<qint64>(std::trunc(w / ratio));
    // A 1000 x 1000 picture on an 8.5 x 11 inch page has ratio 0.7727, so the height stays 1000
    // and the width becomes 772.
    int const pageWidth = matchParity(width, w);
    int const pageHeight = matchParity(height, h);
    // A page far wider or taller than the picture keeps less than a pixel across.
    if (pageWidth <= 0 || pageHeight <= 0) {
        drawErrors << pageTooLarge;
        return QImage();
    }

    // Same parity as the page, so the content is centred on whole pixels.
    qint64 const contentWidth = thousandths(page.getContentWidth());
    qint64 const contentHeight = thousandths(page.getContentHeight());
    // Scales inches to page pixels: 7.5 of 8.5 inches on 772 pixels gives 681, raised to 682. The
    // multiplication comes first because whole-number division would lose the fraction.
    int const cw = matchParity(contentWidth * pageWidth / totalWidth, pageWidth);
    int const ch = matchParity(contentHeight * pageHeight / totalHeight, pageHeight);
    if (cw <= 0 || ch <= 0) {
        drawErrors << tr("The margins leave no room to draw the image in the preview.");
        return QImage();
    }

    QImage result(pageWidth, pageHeight, QImage::Format_RGB888);
    // A new QImage holds uninitialised pixels, and the margins are never painted later.
    result.fill(Qt::white);
    // Exact because both widths share parity: (772 - 682) / 2 leaves 45 pixels on each side.
    int const dx = (pageWidth - cw) / 2;
    int const dy = (pageHeight - ch) / 2;
    QRect const content(dx, dy, cw, ch);
    QPainter painter(&result);
    // With FIT or outside margins the whole picture is squeezed into the content area.
    bool const whole = model->layoutOption().value() == LayoutOption::FIT.value() ||
                       model->marginsPosition().value() == MarginsPosition::OUTSIDE.value();
    if (whole) {
        painter.drawImage(content, image.scaled(cw, ch, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        // Inside margins crop the picture: they stay white.
        QImage const scaled = image.scaled(pageWidth, pageHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The same rectangle serves as source and target, so the picture keeps its page-sized
        // scale and loses only what lies under the margins.
        painter.drawImage(content, scaled, content);
    }
    painter.end();
    return result;
}
