#include "SessionSettings.h"

#include <QDebug>
#include <QFileInfo>

namespace {
// A settings path that is there but no regular file (a FIFO, a device) would block or never end when read or
// written; such a file is treated as one that cannot be read: nothing is read from it and nothing written to it.
QString usablePath(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isFile() || info.isDir())
        return fileName;
    qWarning() << "Settings file is not a regular file, settings are neither read nor kept:" << fileName;
    // Nothing can be opened below a file that is no folder.
    return fileName + QStringLiteral("/settings.ini");
}
} // namespace

SessionSettings::SessionSettings(const QString& fileName, QObject* parent)
    : QSettings(usablePath(fileName), QSettings::IniFormat, parent)
{
}
