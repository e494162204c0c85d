/*
 * Finds the pictures of a list that cannot be used and words the messages about them. One search
 * reads the image headers of enabled pictures in parallel, the other only tests the files of all
 * pictures. The resulting paths go to the message methods, which share one way of shortening long
 * lists.
 */
#include "PictureFiles.h"

#include "FileData.h"
#include "FilesData.h"

#include "FileUtils.h"
#include "ImageHeader.h"

#include <QtConcurrent>

#include <vector>

QStringList PictureFiles::unreadable(FilesData const& files)
{
    // Each entry has its own copy of the path and its own result, so the worker threads share no
    // picture record and need no lock.
    struct Entry
    {
        QString path;
        bool readable = false;
    };
    std::vector<Entry> entries;
    for (auto const& file : files) {
        if (file->isEnabled())
            entries.push_back({file->filePath(), false});
    }
    // Headers only, read side by side: a long sequence on a slow disk is read before the job, on the GUI thread.
    QtConcurrent::blockingMap(entries, [](Entry& entry) { entry.readable = ImageHeader::size(entry.path).isValid(); });
    // Collected after all workers are done and in entry order, so the order in which they finish
    // does not show.
    QStringList result;
    for (Entry const& entry : entries) {
        if (!entry.readable)
            result << entry.path;
    }
    return result;
}

QStringList PictureFiles::missing(FilesData const& files)
{
    QStringList result;
    for (auto const& entry : files) {
        if (!FileUtils::isReadableFile(entry->filePath()))
            result << entry->filePath();
    }
    return result;
}

QString PictureFiles::unreadableMessage(QStringList const& paths)
{
    return listed(tr("These pictures cannot be read:"), paths);
}

QString PictureFiles::missingMessage(QStringList const& paths)
{
    return listed(tr("These pictures are missing or cannot be read:"), paths);
}

QString PictureFiles::listed(QString const& heading, QStringList const& paths)
{
    if (paths.isEmpty())
        return QString();
    QString text = heading;
    for (int i = 0; i < paths.size() && i < LISTED; ++i)
        text += QStringLiteral("\n") + paths[i];
    // With 12 paths, ten are listed and the last line counts 2 more; tr puts the number in place
    // of %n.
    if (paths.size() > LISTED)
        text += QStringLiteral("\n") + tr("and %n more", nullptr, paths.size() - LISTED);
    return text;
}
