/*
 * Shows a locked or unlocked theme icon and flips between them on a mouse press of any button. The
 * flag alone decides which cached pixmap is painted.
 */
#include "LockWidget.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

const QString LockWidget::LOCKED_KEY = QStringLiteral("LOCKED");
const QString LockWidget::UNLOCKED_KEY = QStringLiteral("UNLOCKED");

LockWidget::LockWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(24, 24);
}

bool LockWidget::isLocked() const
{
    return locked;
}

void LockWidget::setLocked(bool value)
{
    locked = value;
    repaint();
}

void LockWidget::mousePressEvent(QMouseEvent*)
{
    // The flag changes before the signal, so a slot that calls isLocked sees the new state.
    locked = !locked;
    repaint();
    emit stateChanged();
}

void LockWidget::paintEvent(QPaintEvent*)
{
    // Both pixmaps are shared by every lock through the global cache.
    const QString& key = locked ? LOCKED_KEY : UNLOCKED_KEY;
    QPixmap pixmap;
    // The cache may drop entries at any time, so a miss is normal and the pixmap is made again
    // from the theme.
    if (!QPixmapCache::find(key, &pixmap)) {
        const QIcon icon = QIcon::fromTheme(locked ? QStringLiteral("field-locked") : QStringLiteral("field-unlocked"));
        pixmap = icon.pixmap(24, 24, QIcon::Normal, QIcon::Off);
        QPixmapCache::insert(key, pixmap);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}
