#pragma once

#include "AbstractItemDelegate.h"

class ThumbListView;

// A cell of the thumbnail strip: background, thumbnail, name, focus frame and the veil of a disabled picture.
class ThumbDelegate : public AbstractItemDelegate
{
public:
    ThumbDelegate(ThumbListView* view, QObject* parent);

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

    // Shared with the stereo-pair cells: the thumbnail centred in its square, the name under it.
    static QRect paintThumbnail(QPainter* painter, QRect const& cell, QByteArray const& blob, int ts);
    static void paintName(QPainter* painter, QRect const& cell, QString const& name, int ts);
    static QSize cellSize(int ts);

private:
    ThumbListView* view;
};
