#pragma once

#include <QStyledItemDelegate>

class AnaglyphListView;

// A cell of the stereo-pair strip: cyan over the left half of the left pick, red over the right
// half of the right pick, lighter where the mouse hovers, then thumbnail, name and veil.
class AnaglyphDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    AnaglyphDelegate(AnaglyphListView* view, QObject* parent);

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

private:
    int horizontalMargin = 5;
    int verticalMargin = 5;
    AnaglyphListView* view;
};
