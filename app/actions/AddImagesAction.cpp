#include "AddImagesAction.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"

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
    if (!m_print)
        return;
    const QStringList paths = selectImages();
    if (paths.isEmpty())
        return;
    const auto files = m_print->image()->files();
    appendImages(*files, paths);
}
