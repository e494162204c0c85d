/*
 * Lets the user pick pictures and turns the paths into entries of a print's sequence.
 * importImages() runs the whole path: selectImages() asks and orders the files, then
 * putInSequence() fills the sequence. Without a print or a choice it returns before the sequence
 * is touched.
 */
#include "AbstractImagesAction.h"

#include "Config.h"
#include "FileUtils.h"
#include "SettingsKeys.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>

AbstractImagesAction::AbstractImagesAction(QWidget* parent) : QAction(parent) {}

QStringList AbstractImagesAction::selectImages()
{
    bool reverse = false;
    const QString filter = tr("Images (*.jpg *.jpeg *.png *.tif)");
    // The lambda holds a reference to the local flag, so it must not be used after selectImages()
    // has returned.
    auto hook = [&reverse](QFileDialog* dialog) {
        auto* box = new QCheckBox(tr("Load in reverse order"), dialog);
        box->setChecked(false);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
            grid->addWidget(box, grid->rowCount(), 1);
        // The state is copied out at each click, so the box need not exist any more when the flag
        // is read.
        QObject::connect(box, &QCheckBox::clicked, box, [&reverse, box] { reverse = box->isChecked(); });
    };
    QStringList files = FileUtils::getOpenFiles(parentWidget(), tr("Select images"), Config::getSettingsFile(),
                                                SettingsKeys::LAST_OPEN_DIR, filter, filter, hook);
    if (!files.isEmpty() && reverse)
        std::reverse(files.begin(), files.end());
    return files;
}

void AbstractImagesAction::importImages(std::shared_ptr<PrintData> print, bool replaceSequence)
{
    if (!print)
        return;
    const QStringList paths = selectImages();
    if (paths.isEmpty())
        return;
    putInSequence(*print->image()->files(), paths, replaceSequence);
}

void AbstractImagesAction::putInSequence(FilesData& sequence, QStringList const& paths, bool replaceSequence)
{
    if (replaceSequence)
        sequence.clear();
    // Paths are appended without a check for duplicates: "/p/a.png" chosen twice gives two
    // entries, each named "a.png".
    for (const QString& path : paths) {
        const QFileInfo info(path);
        auto entry = std::make_shared<FileData>();
        entry->setFilePath(info.filePath());
        entry->setFileName(info.fileName());
        sequence.append(entry);
    }
}
