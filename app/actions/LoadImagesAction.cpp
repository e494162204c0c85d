#include "LoadImagesAction.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"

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
    if (!m_print)
        return;
    const QStringList paths = selectImages();
    if (paths.isEmpty())
        return;
    const auto files = m_print->image()->files();
    // The old sequence goes only once the user has chosen something.
    files->clear();
    appendImages(*files, paths);
}
