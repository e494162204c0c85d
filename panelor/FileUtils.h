#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

// Every file or folder the user picks goes through here: modal, non-native dialogs that start in
// the folder remembered under a settings key, plus the path conversions of the project file.
// A namespace rather than a class so that the nested dialog can carry its own meta-object.
namespace FileUtils {
using DialogHook = std::function<void(QFileDialog*)>;

// Save dialog whose default suffix follows the selected filter.
class SaveCancelDialog : public QFileDialog
{
    Q_OBJECT

public:
    SaveCancelDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

private:
    void onFilterSelected(const QString& filter);
};

QString getOpenFolder(QWidget* parent, const QString& caption, const QString& directory, DialogHook hook = {});
QString getOpenFile(QWidget* parent, const QString& caption, const QString& settingsFile, const QString& settingsKey,
                    const QString& filter, const QString& selectedFilter, DialogHook hook = {});
// Files whose suffix is not one of the filter's are dropped.
QStringList getOpenFiles(QWidget* parent, const QString& caption, const QString& settingsFile,
                         const QString& settingsKey, const QString& filter, const QString& selectedFilter,
                         DialogHook hook = {});
// The result always ends with one of the filter's suffixes; when that suffix had to be added
// and the final name exists, the user is asked again before it is returned.
QString getSaveFile(QWidget* parent, const QString& caption, const QString& settingsFile, const QString& settingsKey,
                    const QString& filter, const QString& selectedFilter, const QString& fileName,
                    DialogHook hook = {});

// filePath relative to dirPath when it starts with dirPath (plain, case-sensitive prefix), else unchanged.
QString toRelativeFilePath(const QString& filePath, const QString& dirPath);
// dirPath joined with filePath when filePath is relative, else unchanged.
QString toAbsoluteFilePath(const QString& filePath, const QString& dirPath);

// Makes data the whole content of the file at path. It is written beside the file and renamed over it; where
// the folder cannot take a new file, an existing writable file is rewritten in place, growing it before any old
// byte changes and putting the old bytes back when a write fails. On failure (error says why, when given) the
// file holds its old content.
bool writeWholeFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// True when path names a regular file (links followed) that may be read. Every file the program reads is
// checked with this first: opening a FIFO or a device would block or never end.
bool isReadableFile(const QString& path);

// The suffixes named by the "*.ext" patterns of a filter text, in order.
QStringList filterSuffixes(const QString& filter);
} // namespace FileUtils
