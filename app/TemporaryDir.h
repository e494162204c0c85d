#pragma once

#include "data/ErrorReport.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class SessionSettings;

// The run's scratch directory "ondrix-tmp-XXXXXX" under the configured root. It is removed when
// the process ends; a run that did not end cleanly leaves it behind, and the next start removes it.
class TemporaryDir
{
public:
    // Runs once per process; later calls return an empty report and change nothing. When no directory can be
    // made under the configured root (or none is set), the system's temporary folder is used instead.
    static ErrorReport init(SessionSettings& settings);
    // For a process that runs beside the program (the command line): a directory of its own under the configured
    // root, with the same fallback; the settings are only read, so no start of the program ever removes it, and
    // the program's own directory is left alone. Runs once per process, as init.
    static ErrorReport initDetached(SessionSettings const& settings);
    static std::unique_ptr<QTemporaryDir>& getInstance();
    // A path inside the run's directory (the system temporary folder before a successful init).
    static QString getPath(const QString& name);

    // True when path may be removed as a previous run's left-over: its last component is
    // "ondrix-tmp-" and six template characters, it is a real directory (not a symbolic link)
    // and it belongs to the current user. Anything else could be someone else's folder.
    static bool isRemovableLeftOver(const QString& path);

    // The QTemporaryDir template of a run's directory under root.
    static QString runDirectoryTemplate(const QString& root);

private:
    // Makes the run's directory under root (and root itself when missing) into the instance.
    static ErrorReport makeRunDirectory(const QString& root);
    // makeRunDirectory under root, else under the system's temporary folder.
    static ErrorReport makeRunDirectoryWithFallback(const QString& root);

    static bool s_initialized;
};
