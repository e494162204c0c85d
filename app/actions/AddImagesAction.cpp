#include "AddImagesAction.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"

#include <QFileInfo>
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
    for (const QString& path : paths) {
        const QFileInfo info(path);
        auto entry = std::make_shared<FileData>();
        entry->setFilePath(info.filePath());
        entry->setFileName(info.fileName());
        files->append(entry);
    }
}
