#include "AnaglyphDelegate.h"

#include "AnaglyphListView.h"
#include "ImageListViewModel.h"
#include "ThumbDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

AnaglyphDelegate::AnaglyphDelegate(AnaglyphListView* view, QObject* parent) : QStyledItemDelegate(parent), view(view) {}

QSize AnaglyphDelegate::sizeHint(QStyleOptionViewItem const&, QModelIndex const&) const
{
    ImageListViewModel const* model = view ? view->model() : nullptr;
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
    int const h2 = (cell.right() + 1 - cell.x()) / 2;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QRect leftHalf;
    leftHalf.setCoords(cell.x(), cell.y(), cell.x() + h2 - 1, cell.bottom());
    QRect rightHalf;
    rightHalf.setCoords(cell.x() + h2, cell.y(), cell.x() + 2 * h2 - 1, cell.bottom());
    if (view->isLeftIndex(index))
        painter->fillRect(leftHalf, QColor(0, 255, 255, 192));
    else if (view->isLeftIndexMouseOver(index))
        painter->fillRect(leftHalf, QColor(0, 255, 255, 64));
    if (view->isRightIndex(index))
        painter->fillRect(rightHalf, QColor(255, 0, 0, 192));
    else if (view->isRightIndexMouseOver(index))
        painter->fillRect(rightHalf, QColor(255, 0, 0, 64));

    QRect const picture = ThumbDelegate::paintThumbnail(painter, cell, file->thumbnail(), ts);
    ThumbDelegate::paintName(painter, cell, file->fileName(), ts);

    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!file->isEnabled())
        painter->fillRect(picture, QColor(255, 255, 255, 128));
    painter->restore();
}
