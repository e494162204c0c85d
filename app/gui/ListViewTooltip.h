#pragma once

#include <QObject>

// Shows a strip cell's file name as its tooltip; installed on the strip's viewport.
class ListViewTooltip : public QObject
{
    Q_OBJECT

public:
    explicit ListViewTooltip(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
