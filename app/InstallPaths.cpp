/*
 * Builds each path anew from QCoreApplication's folder, so the application object must exist
 * first; dataDirectory is the base that the other two functions share.
 */
#include "InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace InstallPaths {
QString dataDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" ONDRIX_DATA_FROM_BIN));
}

QString dataFile(const QString& name)
{
    // The installed folder comes first, so its copy wins when both folders hold the name.
    for (const QString& folder : {dataDirectory(), QCoreApplication::applicationDirPath()}) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.exists())
            return file.absoluteFilePath();
    }
    return QString();
}

QStringList translationDirectories()
{
    return {dataDirectory() + QStringLiteral("/translations"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}
} // namespace InstallPaths
