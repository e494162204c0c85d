/*
 * Passes the print last given to setModel to the inherited importImages, with true so that the
 * pictures picked replace the present sequence.
 */
#include "LoadImagesAction.h"

#include <QIcon>

LoadImagesAction::LoadImagesAction(QWidget* parent) : AbstractImagesAction(parent)
{
    setIcon(QIcon::fromTheme("load-images"));
    setText(tr("Load images..."));
    setStatusTip(tr("Load images to be interlaced"));
    connect(this, &QAction::triggered, this, &LoadImagesAction::execute);
}

void LoadImagesAction::setModel(std::shared_ptr<PrintData> const& print)
{
    m_print = print;
}

void LoadImagesAction::execute()
{
    importImages(m_print, true);
}
