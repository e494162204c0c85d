#pragma once

#include <QStyledItemDelegate>

// Base of the thumbnail strip's delegate: the enable-or-disable, duplicate and delete buttons
// shown while the mouse is over a cell, and their clicks.
class AbstractItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Alignment
    {
        TOP_LEFT = 0,
        TOP_RIGHT = 1,
        BOTTOM_LEFT = 2,
        BOTTOM_RIGHT = 3,
        TOP_LEFT_2 = 4,
        TOP_RIGHT_2 = 5,
        CELL_BOTTOM_LEFT = 6,
        CELL_BOTTOM_RIGHT = 7,
    };

    static QString const ENABLE_ACTION_ICON_NAME;
    static QString const DISABLE_ACTION_ICON_NAME;
    static QString const ADD_ACTION_ICON_NAME;
    static QString const DELETE_ACTION_ICON_NAME;

    explicit AbstractItemDelegate(QObject* parent);

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, QStyleOptionViewItem const& option,
                     QModelIndex const& index) override;

    QRect rect(QRect const& cell, QRect const& picture, Alignment alignment) const;

    // The three button squares of a cell, for a thumbnail size ts.
    static QRect enableButtonRect(QRect const& cell);
    static QRect duplicateButtonRect(QRect const& cell, int ts);
    static QRect deleteButtonRect(QRect const& cell, int ts);

private:
    static QPixmap buttonPixmap(QString const& name);
};
