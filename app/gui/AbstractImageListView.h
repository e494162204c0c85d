#pragma once

#include <QListView>
#include <QMetaObject>
#include <QPoint>

class ImageListViewModel;
class MarkedScrollBar;
class QAction;

// Common base of the two picture strips: one row of cells, drag-and-drop reordering with a drop
// marker, Delete removes the selection, and the eleven sequence actions.
class AbstractImageListView : public QListView
{
    Q_OBJECT

public:
    explicit AbstractImageListView(QWidget* parent);

    void setModel(ImageListViewModel* model);
    ImageListViewModel* model() const;

    MarkedScrollBar* horizontalScrollBar() const;
    MarkedScrollBar* verticalScrollBar() const;

    QAction* reverseAction() const;
    QAction* trimAction() const;
    QAction* extendAction() const;
    QAction* enableAction() const;
    QAction* enableSelectedAction() const;
    QAction* enableAllAction() const;
    QAction* disableSelectedAction() const;
    QAction* disableAllAction() const;
    QAction* deleteSelectedAction() const;
    QAction* deleteAllAction() const;
    QAction* disableOddImagesAction() const;
    QAction* disableEvenImagesAction() const;

    void removeSelectedItems();
    void enableSelectedItems(bool enable);
    void moveSelectedItemsBefore(int row);
    int dropPosition(QPoint const& point);

    virtual void updateScrollbarsHighlight();
    // The three selection actions from the selection and the pictures' flags as they are now; a flag changed
    // without a selection change (Disable all images) is seen only here, so menus call it when they open.
    void updateSelectionActions();

protected:
    // The one-row strip look both strips share, drawn by the given delegate.
    void setUpStrip(QAbstractItemDelegate* delegate);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(QItemSelection const& selected, QItemSelection const& deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QAction* createAction(QString const& icon, QString const& text);
    QVector<int> selectedRows() const;
    // Whether a point in the viewport lies right of the last picture.
    bool isAfterLastItem(QPoint const& point) const;

    QAction* reverse;
    QAction* trim;
    QAction* extend;
    QAction* enableSelected;
    QAction* enableAll;
    QAction* disableSelected;
    QAction* disableAll;
    QAction* deleteSelected;
    QAction* deleteAll;
    QAction* disableOddImages;
    QAction* disableEvenImages;
    MarkedScrollBar* horizontalBar;
    MarkedScrollBar* verticalBar;
    QPoint dragPosition;
    bool dragging = false;
    QMetaObject::Connection layoutConnection;
    QMetaObject::Connection removedConnection;
};
