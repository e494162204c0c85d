#include "FileUtils.h"

#include "FileIconProvider.h"
#include "SessionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegExp>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QString startFolder(const QString& settingsFile, const QString& settingsKey)
{
    SessionSettings settings(settingsFile, nullptr);
    const QString remembered = settings.value(settingsKey).toString();
    if (remembered.isEmpty() || !QFileInfo::exists(remembered))
        return QDir::homePath();
    return remembered;
}

void rememberFolder(const QString& settingsFile, const QString& settingsKey, const QString& chosenFile)
{
    SessionSettings settings(settingsFile, nullptr);
    settings.setValue(settingsKey, QFileInfo(chosenFile).dir().path());
}

// Same question and answer semantics as Qt's own overwrite question.
bool confirmOverwrite(QWidget* parent, const QString& title, const QString& path)
{
    const QString question = QCoreApplication::translate("FileUtils", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(parent, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// All of it, or false. The device must be unbuffered: Qt reports a buffer that reached the disk only in part as
// flushed, so a full disk would pass unnoticed.
bool writeAll(QFileDevice& file, const char* data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool writeAt(QFile& file, qint64 offset, const char* data, qint64 size)
{
    return file.seek(offset) && writeAll(file, data, size);
}

bool syncToDisk(QFile& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// Whether the disk has the whole blocks that growing a file from oldSize to newSize takes; true when it cannot tell.
bool hasRoomToGrow(const QString& path, qint64 oldSize, qint64 newSize)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (!storage.isValid() || !storage.isReady())
        return true;
    const qint64 block = std::max(1, storage.blockSize());
    const qint64 needed = ((newSize + block - 1) / block - (oldSize + block - 1) / block) * block;
    return needed <= 0 || storage.bytesAvailable() >= needed;
}

// The same file, its owner and rights kept. The new bytes beyond the old length are written first, so a full disk
// stops the save before any old byte has changed; a failure after that puts the old bytes back, which fit in the
// blocks they held.
bool rewriteInPlace(const QString& path, const QByteArray& data, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *why = file.errorString();
        return false;
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError || old.size() != file.size()) {
        *why = file.errorString();
        return false;
    }
    if (!hasRoomToGrow(path, old.size(), data.size())) {
        *why = QCoreApplication::translate("FileUtils", "There is not enough free space on the disk.");
        return false;
    }
    const qint64 common = std::min(old.size(), data.size());
    if (writeAt(file, common, data.constData() + common, data.size() - common) && syncToDisk(file) &&
        writeAt(file, 0, data.constData(), common) && file.resize(data.size()) && syncToDisk(file))
        return true;
    *why = file.errorString();
    if (!(writeAt(file, 0, old.constData(), old.size()) && file.resize(old.size()) && syncToDisk(file)))
        qCritical("The old content of %s could not be put back: %s", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

// The dialog shows the selected filter, and the save dialog takes its default suffix from it.
void announceFilter(QFileDialog& dialog, const QString& selectedFilter)
{
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    emit dialog.filterSelected(selectedFilter);
}

// Our icons, then the caller's hook so it can change anything; the chosen paths, empty on cancel.
// The caller owns the icon provider: the dialog's file model may still ask it after exec().
QStringList runDialog(QFileDialog& dialog, FileIconProvider& iconProvider, const FileUtils::DialogHook& hook)
{
    dialog.setIconProvider(&iconProvider);
    if (hook)
        hook(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

// Non-native open dialog for files that exist, starting in the remembered folder; the folder of the first
// chosen file is remembered.
QStringList chooseExisting(QWidget* parent, const QString& caption, const QString& settingsFile,
                           const QString& settingsKey, const QString& filter, const QString& selectedFilter,
                           QFileDialog::FileMode mode, const FileUtils::DialogHook& hook)
{
    QFileDialog dialog(parent, caption, startFolder(settingsFile, settingsKey), filter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    announceFilter(dialog, selectedFilter);
    FileIconProvider iconProvider;
    const QStringList selected = runDialog(dialog, iconProvider, hook);
    if (!selected.isEmpty())
        rememberFolder(settingsFile, settingsKey, selected.first());
    return selected;
}
} // namespace

FileUtils::SaveCancelDialog::SaveCancelDialog(QWidget* parent, const QString& caption, const QString& directory,
                                              const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    setOptions(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    connect(this, &QFileDialog::filterSelected, this, &SaveCancelDialog::onFilterSelected);
}

void FileUtils::SaveCancelDialog::onFilterSelected(const QString& filter)
{
    const QStringList suffixes = filterSuffixes(filter);
    if (!suffixes.isEmpty())
        setDefaultSuffix(suffixes.first());
}

QStringList FileUtils::filterSuffixes(const QString& filter)
{
    QRegExp pattern(QStringLiteral("\\*\\.([a-z|A-Z|0-9]+)"), Qt::CaseSensitive, QRegExp::RegExp);
    QStringList suffixes;
    int position = 0;
    while ((position = pattern.indexIn(filter, position)) != -1) {
        suffixes << pattern.cap(1);
        position += pattern.matchedLength();
    }
    return suffixes;
}

QString FileUtils::getOpenFolder(QWidget* parent, const QString& caption, const QString& directory, DialogHook hook)
{
    QFileDialog dialog(parent, caption, directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog |
                      QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only folders can be chosen, not a typed name that names nothing.
    dialog.setFileMode(QFileDialog::Directory);
    FileIconProvider iconProvider;
    const QStringList selected = runDialog(dialog, iconProvider, hook);
    return selected.isEmpty() ? QString() : selected.first();
}

QString FileUtils::getOpenFile(QWidget* parent, const QString& caption, const QString& settingsFile,
                               const QString& settingsKey, const QString& filter, const QString& selectedFilter,
                               DialogHook hook)
{
    const QStringList selected = chooseExisting(parent, caption, settingsFile, settingsKey, filter, selectedFilter,
                                                QFileDialog::ExistingFile, hook);
    return selected.isEmpty() ? QString() : selected.first();
}

QStringList FileUtils::getOpenFiles(QWidget* parent, const QString& caption, const QString& settingsFile,
                                    const QString& settingsKey, const QString& filter, const QString& selectedFilter,
                                    DialogHook hook)
{
    const QStringList selected = chooseExisting(parent, caption, settingsFile, settingsKey, filter, selectedFilter,
                                                QFileDialog::ExistingFiles, hook);
    if (selected.isEmpty())
        return QStringList();

    QList<QRegExp> patterns;
    for (const QString& suffix : filterSuffixes(filter))
        patterns << QRegExp("*." + suffix, Qt::CaseInsensitive, QRegExp::Wildcard);
    QStringList result;
    for (const QString& file : selected) {
        for (const QRegExp& pattern : patterns) {
            if (pattern.exactMatch(file)) {
                result << file;
                break;
            }
        }
    }
    return result;
}

QString FileUtils::getSaveFile(QWidget* parent, const QString& caption, const QString& settingsFile,
                               const QString& settingsKey, const QString& filter, const QString& selectedFilter,
                               const QString& fileName, DialogHook hook)
{
    const QStringList suffixes = filterSuffixes(filter);
    QString proposed = fileName;
    QString directory = startFolder(settingsFile, settingsKey);
    // The dialog asks about overwriting the name it returns; a suffix added afterwards can name
    // another, existing file, so that one is asked about here and the dialog comes back on "No".
    for (;;) {
        SaveCancelDialog dialog(parent, caption, directory, filter);
        dialog.selectFile(proposed);
        announceFilter(dialog, selectedFilter);
        FileIconProvider iconProvider;
        const QStringList selected = runDialog(dialog, iconProvider, hook);
        if (selected.isEmpty())
            return QString();

        QString result = selected.first();
        rememberFolder(settingsFile, settingsKey, result);

        bool hasSuffix = false;
        for (const QString& suffix : suffixes)
            hasSuffix = hasSuffix || result.endsWith(suffix, Qt::CaseSensitive);
        if (hasSuffix)
            return result;

        result += "." + dialog.defaultSuffix();
        if (!QFileInfo::exists(result) || confirmOverwrite(parent, caption, result))
            return result;
        directory = QFileInfo(result).dir().path();
        proposed = QFileInfo(result).fileName();
    }
}

QString FileUtils::toRelativeFilePath(const QString& filePath, const QString& dirPath)
{
    if (!filePath.startsWith(dirPath, Qt::CaseSensitive))
        return filePath;
    return QDir(dirPath).relativeFilePath(filePath);
}

bool FileUtils::isReadableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QString FileUtils::toAbsoluteFilePath(const QString& filePath, const QString& dirPath)
{
    if (!QFileInfo(filePath).isRelative())
        return filePath;
    return QDir(dirPath).filePath(filePath);
}

bool FileUtils::writeWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    QString why;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!writeAll(file, data.constData(), data.size())) {
            why = file.errorString();
            file.cancelWriting();
        } else if (file.commit()) {
            return true;
        } else {
            why = file.errorString();
        }
    } else if (QFileInfo(path).isFile()) {
        // Nothing can be made beside it (a folder the user may not write): the file itself is rewritten.
        if (rewriteInPlace(path, data, &why))
            return true;
    } else {
        why = file.errorString();
    }
    if (error)
        *error = why;
    return false;
}
