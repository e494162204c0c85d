/*
 * Draws a thumbnail cell and tells the view how large it is. Size and drawing both start from the
 * model's thumbnail size, so the margins in cellSize have to agree with the offsets used by
 * paintThumbnail and paintName. Painting goes from back to front: fill, picture, name, focus
 * frame, then the veil, which needs the rectangle the picture was really drawn in. The painter's
 * state is restored before the base class paints over the result.
 */
#include "ThumbDelegate.h"

#include "ImageListViewModel.h"
#include "ImageUtils.h"
#include "ThumbListView.h"
#include "styles/ThemeUtils.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

ThumbDelegate::ThumbDelegate(ThumbListView* view, QObject* parent) : AbstractItemDelegate(parent), view(view) {}

QSize ThumbDelegate::cellSize(int ts)
{
    // The margins are 5 pixels on the left, right and top, with 10 more shared below the picture
    // and the name: a size of 80 and a font height of 16 give a cell of 90 by 111.
    int const fh = qRound(QFontMetricsF(QApplication::font()).height());
    return QSize(ts + 10, ts + 15 + fh);
}

QSize ThumbDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    ImageListViewModel const* model = view ? view->model() : nullptr;
    return cellSize(model ? model->thumbSize() : 80);
}

QRect ThumbDelegate::paintThumbnail(QPainter* painter, QRect const& cell, QByteArray const& blob, int ts)
{
    QImage const thumbnail = ImageUtils::blobToImage(blob);
    // Centres the picture in a square of side ts set 5 pixels into the cell: with ts 80, a 60 by
    // 40 picture starts 15 pixels from the left and 25 from the top. A blob without a picture
    // gives an empty rectangle.
    QPoint const at(cell.x() + 5 + (ts - thumbnail.width()) / 2, cell.y() + 5 + (ts - thumbnail.height()) / 2);
    if (!thumbnail.isNull())
        painter->drawImage(at, thumbnail);
    return QRect(at, thumbnail.size());
}

void ThumbDelegate::paintName(QPainter* painter, QRect const& cell, QString const& name, int ts)
{
    QFont const font = QApplication::font();
    QFontMetricsF const metrics(font);
    QString const elided = metrics.elidedText(name, Qt::ElideRight, ts);
    qreal const width = metrics.boundingRect(elided).width();
    // QRect::right() is x + width - 1, hence the + 1 to get the full cell width before centring.
    int const left = cell.x() + qRound((cell.right() + 1 - cell.x() - width) * 0.5);
    int const baseline = cell.bottom() - 5 - qRound(metrics.descent());
    painter->setFont(font);
    painter->drawText(QPoint(left, baseline), elided);
}

void ThumbDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    if (!index.isValid() || !view || !view->model())
        return;
    ImageListViewModel const* model = view->model();
    std::shared_ptr<FileData> const file = model->itemFromIndex(index);
    int const ts = model->thumbSize();
    QRect const cell = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QColor const text = option.palette.color(QPalette::WindowText);
    // The hover and selection fills are light in every look: the name keeps a colour that reads on them (the dark
    // look's white text, or white on the selection grey, would not).
    if (option.state & QStyle::State_MouseOver) {
        // Hover is tested before selection, so a selected cell under the mouse takes the hover
        // fill.
        QColor const fill("#dcdcdc");
        painter->fillRect(cell, fill);
        painter->setPen(QPen(ThemeUtils::readableOn(fill, text), 0, Qt::SolidLine));
    } else if (option.state & QStyle::State_Selected) {
        QColor const fill("#a8a8a8");
        painter->fillRect(cell, fill);
        painter->setPen(QPen(ThemeUtils::readableOn(fill, Qt::white), 0, Qt::SolidLine));
    } else {
        painter->setPen(QPen(option.palette.brush(QPalette::WindowText), 0, Qt::SolidLine));
    }

    QRect const picture = paintThumbnail(painter, cell, file->thumbnail(), ts);
    paintName(painter, cell, file->fileName(), ts);

    // The focus frame is drawn without smoothing to keep its straight edges sharp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor("#555753"), 2, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        QRect frame;
        // Moved in by one pixel, so that the pen of width 2 does not spill into the neighbouring
        // cells.
        frame.setCoords(cell.x() + 1, cell.y() + 1, cell.right() - 1, cell.bottom() - 1);
        painter->drawRect(frame);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Half-transparent white over the picture alone; the name of a disabled file keeps its full
    // colour.
    if (!file->isEnabled())
        painter->fillRect(picture, QColor(255, 255, 255, 128));
    painter->restore();

    AbstractItemDelegate::paint(painter, option, index);
}
