#pragma once

#include "AbstractImageListView.h"

class ThumbDelegate;

// The thumbnail strip; its current item is the picture of the single-picture preview.
class ThumbListView : public AbstractImageListView
{
    Q_OBJECT

public:
    explicit ThumbListView(QWidget* parent);

    void setModel(ImageListViewModel* model);
    void updateScrollbarsHighlight() override;

signals:
    void indexChanged(QModelIndex index);

protected:
    void rowsInserted(QModelIndex const& parent, int start, int end) override;
    void rowsAboutToBeRemoved(QModelIndex const& parent, int start, int end) override;
    void currentChanged(QModelIndex const& current, QModelIndex const& previous) override;

private:
    ThumbDelegate* delegate;
};
