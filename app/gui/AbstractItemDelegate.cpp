/*
 * Draws three buttons over the cell under the mouse and turns clicks on them into changes of the
 * model. Painting and hit testing take their squares from the same static functions, so a button
 * reacts exactly where it is drawn; move one only there. The buttons act on mouse release, and
 * events they don't handle go on to QStyledItemDelegate. The picture itself is not drawn here.
 */
#include "AbstractItemDelegate.h"

#include "ImageListViewModel.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

// The names serve both as theme icon names and as keys in the pixmap cache.
QString const AbstractItemDelegate::ENABLE_ACTION_ICON_NAME = QStringLiteral("eye");
QString const AbstractItemDelegate::DISABLE_ACTION_ICON_NAME = QStringLiteral("eye-barred");
QString const AbstractItemDelegate::ADD_ACTION_ICON_NAME = QStringLiteral("duplicate");
QString const AbstractItemDelegate::DELETE_ACTION_ICON_NAME = QStringLiteral("edit-delete-2");

namespace {
// Both corners are inclusive: 5 to 26 makes a side of 22 pixels.
QRect square(int left, int top, int right, int bottom)
{
    QRect r;
    r.setCoords(left, top, right, bottom);
    return r;
}
} // namespace

AbstractItemDelegate::AbstractItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect AbstractItemDelegate::enableButtonRect(QRect const& cell)
{
    return square(cell.x() + 5, cell.y() + 5, cell.x() + 26, cell.y() + 26);
}

// Placed by the thumbnail size, not by the cell's right edge: with ts 80 and a cell at x 100 it
// spans 162 to 183.
QRect AbstractItemDelegate::duplicateButtonRect(QRect const& cell, int ts)
{
    return square(cell.x() + ts - 18, cell.y() + 5, cell.x() + ts + 3, cell.y() + 26);
}

// Shares its column with the duplicate button but is measured from the cell's bottom: a bottom of
// 99 gives 72 to 93.
QRect AbstractItemDelegate::deleteButtonRect(QRect const& cell, int ts)
{
    return square(cell.x() + ts - 18, cell.bottom() - 27, cell.x() + ts + 3, cell.bottom() - 6);
}

// Places a 22-pixel square in a corner of the picture. The two CELL_ values take only the
// horizontal position from the picture and the vertical one from the cell. The _2 values give the
// same square as their plain counterparts, and a value outside the enum gives the whole cell.
QRect AbstractItemDelegate::rect(QRect const& c, QRect const& p, Alignment alignment) const
{
    switch (alignment) {
    case TOP_LEFT:
    case TOP_LEFT_2:
        return square(p.left(), p.top(), p.left() + 21, p.top() + 21);
    case TOP_RIGHT:
    case TOP_RIGHT_2:
        return square(p.right() - 22, p.top(), p.right() - 1, p.top() + 21);
    case BOTTOM_LEFT:
        return square(p.left(), p.bottom() - 22, p.left() + 21, p.bottom() - 1);
    case BOTTOM_RIGHT:
        return square(p.right() - 22, p.bottom() - 22, p.right() - 1, p.bottom() - 1);
    case CELL_BOTTOM_LEFT:
        return square(p.left(), c.bottom() - 27, p.left() + 21, c.bottom() - 6);
    case CELL_BOTTOM_RIGHT:
        return square(p.right() - 22, c.bottom() - 27, p.right() - 1, c.bottom() - 6);
    }
    return c;
}

QPixmap AbstractItemDelegate::buttonPixmap(QString const& name)
{
    QPixmap pixmap;
    // QPixmapCache is shared by the application and may evict entries, so a miss can happen again
    // and simply loads the icon anew.
    if (!QPixmapCache::find(name, &pixmap)) {
        pixmap = QIcon::fromTheme(name).pixmap(18, 18, QIcon::Normal, QIcon::Off);
        QPixmapCache::insert(name, pixmap);
    }
    return pixmap;
}

void AbstractItemDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    if (!index.isValid() || !(option.state & QStyle::State_MouseOver))
        return;
    auto const* model = qobject_cast<ImageListViewModel const*>(index.model());
    if (!model)
        return;
    int const ts = model->thumbSize();
    // The icon shows what a click will do, not the present state: an enabled picture gets the
    // disable icon.
    bool const enabled = model->itemFromIndex(index)->isEnabled();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(option.palette.color(QPalette::Base), Qt::SolidPattern));
    QRect const cell = option.rect;
    struct Button
    {
        QRect square;
        QString icon;
    };
    Button const buttons[3] = {
        {enableButtonRect(cell), enabled ? DISABLE_ACTION_ICON_NAME : ENABLE_ACTION_ICON_NAME},
        {duplicateButtonRect(cell, ts), ADD_ACTION_ICON_NAME},
        {deleteButtonRect(cell, ts), DELETE_ACTION_ICON_NAME},
    };
    for (Button const& button : buttons) {
        painter->drawRects(&button.square, 1);
        // The 18-pixel icon is set in by 2, which leaves 2 on each side of the 22-pixel square.
        painter->drawPixmap(button.square.topLeft() + QPoint(2, 2), buttonPixmap(button.icon));
    }
    painter->restore();
}

bool AbstractItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, QStyleOptionViewItem const& option,
                                       QModelIndex const& index)
{
    bool const press = event->type() == QEvent::MouseButtonPress;
    bool const release = event->type() == QEvent::MouseButtonRelease;
    auto* imageModel = qobject_cast<ImageListViewModel*>(model);
    if ((!press && !release) || !index.isValid() || !imageModel)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    // The mouse position and option.rect are both in viewport coordinates, so they can be compared
    // directly.
    QPoint const position = static_cast<QMouseEvent*>(event)->localPos().toPoint();
    int const ts = imageModel->thumbSize();
    bool const onEnable = enableButtonRect(option.rect).contains(position);
    bool const onDuplicate = duplicateButtonRect(option.rect, ts).contains(position);
    bool const onDelete = deleteButtonRect(option.rect, ts).contains(position);

    if (release) {
        if (onEnable) {
            std::shared_ptr<FileData> const file = imageModel->itemFromIndex(index);
            file->setEnabled(!file->isEnabled());
            // Returning true marks the event as handled.
            return true;
        }
        if (onDuplicate) {
            std::shared_ptr<FileData> const file = imageModel->itemFromIndex(index);
            // The copy is a FileData object of its own, inserted directly after the original.
            imageModel->insertItem(index.row() + 1, std::make_shared<FileData>(*file));
            return true;
        }
        if (onDelete) {
            // The row is saved first because the message box runs its own event loop, during which
            // the model may change and the index go stale.
            int const row = index.row();
            auto const answer = QMessageBox::question(QApplication::activeWindow(), "Warning", "Delete current item?",
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
            if (answer == QMessageBox::Yes)
                imageModel->removeRows(row, 1);
            return true;
        }
    } else if (onEnable || onDuplicate) {
        // Keeps the press from selecting the cell or starting a drag.
        return true;
    }
    // Reached by presses and releases that no branch above has handled.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
