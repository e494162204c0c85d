/*
 * Chooses icons by theme name, either for a general kind of place or for a particular file, and
 * leaves what it does not recognise to Qt's own provider. Files are told apart by suffix alone;
 * their content is not read.
 */
#include "FileIconProvider.h"

#include <QFileInfo>

FileIconProvider::FileIconProvider() : m_imageSuffixes{"jpeg", "jpg", "tif", "tiff", "png"} {}

FileIconProvider::~FileIconProvider() = default;

QIcon FileIconProvider::icon(QFileIconProvider::IconType type) const
{
    switch (type) {
    case QFileIconProvider::Computer:
        return QIcon::fromTheme("computer");
    case QFileIconProvider::Desktop:
        return QIcon::fromTheme("user-desktop");
    case QFileIconProvider::Trashcan:
        return QIcon::fromTheme("edit-delete");
    case QFileIconProvider::Network:
        return QIcon::fromTheme("folder-remote");
    case QFileIconProvider::Drive:
        return QIcon::fromTheme("drive-harddisk");
    case QFileIconProvider::Folder:
        return QIcon::fromTheme("folder");
    case QFileIconProvider::File:
        return QIcon::fromTheme("document");
    }
    return QFileIconProvider::icon(type);
}

QIcon FileIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return QIcon::fromTheme("folder");
    if (info.isFile()) {
        // Only the part after the last dot counts, in lower case: scan.old.JPG gives jpg and gets
        // the image icon.
        const QString suffix = info.suffix().toLower();
        if (suffix == "ondrix")
            return QIcon::fromTheme("application-icon");
        if (m_imageSuffixes.contains(suffix))
            return QIcon::fromTheme("image-x-generic");
        return QIcon::fromTheme("document");
    }
    // Reached by entries that are neither folder nor file, such as a path that does not exist.
    return QFileIconProvider::icon(info);
}
