#pragma once

#include <QObject>

class CompositeImageListViewWidget;
class CompositeImagePreviewWidget;

// Keeps the list pane and the preview pane in the same preview mode.
class CompositeImageListViewMediator : public QObject
{
    Q_OBJECT

public:
    CompositeImageListViewMediator(CompositeImageListViewWidget* list, CompositeImagePreviewWidget* preview,
                                   QObject* parent);

private:
    CompositeImageListViewWidget* list;
    CompositeImagePreviewWidget* preview;
};
