/*
 * Paints a cell in layers: the tints of the two halves, the thumbnail, the name, and a veil if the
 * picture is disabled. The view decides which index is picked or hovered on each side and also
 * supplies the model, so nothing is painted without it. The thumbnail and name layout come from
 * ThumbDelegate.
 */
#include "AnaglyphDelegate.h"

#include "AnaglyphListView.h"
#include "ImageListViewModel.h"
#include "ThumbDelegate.h"
#include "styles/ThemeUtils.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <utility>

namespace {
// What a translucent tint leaves on an opaque background; the background itself without a tint.
QColor tinted(QColor const& background, QColor const& tint)
{
    if (!tint.isValid())
        return background;
    // Ordinary alpha blending per channel: cyan with alpha 192 on white leaves red at 255 * (1 -
    // 192 / 255) = 63, hence (63, 255, 255).
    double const a = tint.alphaF();
    auto mix = [a](int t, int b) { return qRound(t * a + b * (1 - a)); };
    return QColor(mix(tint.red(), background.red()), mix(tint.green(), background.green()),
                  mix(tint.blue(), background.blue()));
}
} // namespace

AnaglyphDelegate::AnaglyphDelegate(AnaglyphListView* view, QObject* parent) : QStyledItemDelegate(parent), view(view) {}

QSize AnaglyphDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    ImageListViewModel const* model = view ? view->model() : nullptr;
    // Without a model 80 stands in. With that size and a font height of 16, the cell is 90 wide
    // and 80 + 10 + 5 + 16 = 111 high.
    int const ts = model ? model->thumbSize() : 80;
    int const fh = qRound(QFontMetricsF(QApplication::font()).height());
    return QSize(ts + 2 * horizontalMargin, ts + 2 * verticalMargin + 5 + fh);
}

void AnaglyphDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    if (!index.isValid() || !view || !view->model())
        return;
    ImageListViewModel const* model = view->model();
    std::shared_ptr<FileData> const file = model->itemFromIndex(index);
    int const ts = model->thumbSize();
    QRect const cell = option.rect;
    // Rounds down: a cell 91 wide gives two halves of 45, and the last column gets no tint.
    int const h2 = (cell.right() + 1 - cell.x()) / 2;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QRect leftHalf;
    leftHalf.setCoords(cell.x(), cell.y(), cell.x() + h2 - 1, cell.bottom());
    QRect rightHalf;
    rightHalf.setCoords(cell.x() + h2, cell.y(), cell.x() + 2 * h2 - 1, cell.bottom());
    QColor leftTint;
    // A pick takes precedence over hovering, so a picked half keeps its strong tint under the
    // mouse.
    if (view->isLeftIndex(index))
        leftTint = QColor(0, 255, 255, 192);
    else if (view->isLeftIndexMouseOver(index))
        leftTint = QColor(0, 255, 255, 64);
    QColor rightTint;
    if (view->isRightIndex(index))
        rightTint = QColor(255, 0, 0, 192);
    else if (view->isRightIndexMouseOver(index))
        rightTint = QColor(255, 0, 0, 64);
    if (leftTint.isValid())
        painter->fillRect(leftHalf, leftTint);
    if (rightTint.isValid())
        painter->fillRect(rightHalf, rightTint);

    QRect const picture = ThumbDelegate::paintThumbnail(painter, cell, file->thumbnail(), ts);
    // The name runs over both halves: each half of it keeps a colour that reads on its tint (the dark look's white
    // text would vanish on the cyan one).
    QColor const text = painter->pen().color();
    QColor const base = option.palette.color(QPalette::Base);
    QRect rightPart = rightHalf;
    // Includes the column lost to rounding, so the name is not cut off there.
    rightPart.setRight(cell.right());
    for (auto const& [part, tint] : {std::make_pair(leftHalf, leftTint), std::make_pair(rightPart, rightTint)}) {
        painter->save();
        painter->setClipRect(part);
        painter->setPen(ThemeUtils::readableOn(tinted(base, tint), text));
        // The full name is drawn twice in the same place under different clips, so a letter
        // crossing the middle changes colour exactly at the border.
        ThumbDelegate::paintName(painter, cell, file->fileName(), ts);
        painter->restore();
    }

    painter->setRenderHint(QPainter::Antialiasing, true);
    // Painted last, so the half-transparent white fades the thumbnail but leaves the name and
    // tints outside it alone.
    if (!file->isEnabled())
        painter->fillRect(picture, QColor(255, 255, 255, 128));
    painter->restore();
}
