#pragma once

#include <QScrollArea>

// Scroll area for a side panel: never narrower than the panel, so it never scrolls sideways.
class SidebarScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit SidebarScrollArea(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
