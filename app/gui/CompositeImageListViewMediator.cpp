/*
 * Connects the two panes' mode signals to each other's setters in both directions; the echo ends
 * because both setters return without a signal when the mode is unchanged.
 */
#include "CompositeImageListViewMediator.h"

#include "CompositeImageListViewWidget.h"
#include "CompositeImagePreviewWidget.h"

CompositeImageListViewMediator::CompositeImageListViewMediator(CompositeImageListViewWidget* list,
                                                               CompositeImagePreviewWidget* preview, QObject* parent)
    : QObject(parent), list(list), preview(preview)
{
    connect(list, &CompositeImageListViewWidget::previewModeChanged, preview,
            &CompositeImagePreviewWidget::setPreviewMode);
    connect(preview, &CompositeImagePreviewWidget::previewModeChanged, list,
            &CompositeImageListViewWidget::setPreviewMode);
}
