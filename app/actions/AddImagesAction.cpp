/*
 * Passes the print last given to setModel to the inherited importImages, with false so that the
 * pictures are added and do not replace the sequence.
 */
#include "AddImagesAction.h"

#include <QIcon>

AddImagesAction::AddImagesAction(QWidget* parent) : AbstractImagesAction(parent)
{
    setIcon(QIcon::fromTheme("add-images"));
    setText(tr("Add images..."));
    setStatusTip(tr("Add images to the existing sequence"));
    connect(this, &QAction::triggered, this, &AddImagesAction::execute);
}

void AddImagesAction::setModel(std::shared_ptr<PrintData> const& print)
{
    m_print = print;
}

void AddImagesAction::execute()
{
    importImages(m_print, false);
}
