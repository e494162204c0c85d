#pragma once

#include "AbstractImageListView.h"

#include <QPersistentModelIndex>

class AnaglyphDelegate;

// The stereo-pair strip: a press on a cell's left half picks the left picture, on its right half the right one.
class AnaglyphListView : public AbstractImageListView
{
    Q_OBJECT

public:
    explicit AnaglyphListView(QWidget* parent);

    void setModel(ImageListViewModel* model);
    void updateScrollbarsHighlight() override;

    bool isLeftIndex(QModelIndex const& index) const;
    bool isRightIndex(QModelIndex const& index) const;
    bool isLeftIndexMouseOver(QModelIndex const& index) const;
    bool isRightIndexMouseOver(QModelIndex const& index) const;
    void emitLeftIndexChanged(QModelIndex const& index) const;
    void emitRightIndexChanged(QModelIndex const& index) const;

    QModelIndex leftIndex() const { return leftPick; }
    QModelIndex rightIndex() const { return rightPick; }

public slots:
    void setLeftIndex(QModelIndex index);
    void setRightIndex(QModelIndex index);

signals:
    void leftIndexChanged(QModelIndex current) const;
    void rightIndexChanged(QModelIndex current) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void rowsInserted(QModelIndex const& parent, int start, int end) override;
    void rowsAboutToBeRemoved(QModelIndex const& parent, int start, int end) override;
    void currentChanged(QModelIndex const& current, QModelIndex const& previous) override;

private:
    // 1 for the left half of the cell under the point, 2 for its right half, 0 where no cell is.
    int sideAt(QPoint const& position, QModelIndex& index) const;
    void pickLeft(QModelIndex const& index);
    void pickRight(QModelIndex const& index);
    QModelIndex rowAfterRemoval(int start, int end) const;

    QPersistentModelIndex leftPick;
    QPersistentModelIndex rightPick;
    QModelIndex hoverIndex;
    int hoverSide = 0;
    int pressedSide = 0;
    AnaglyphDelegate* delegate;
};
