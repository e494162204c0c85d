/*
 * Gives the process one scratch directory and builds paths inside it. init() first clears what the
 * previous run left, then makes a new directory and stores its path for the next start to find;
 * initDetached() only makes one. Both share s_initialized, so whichever comes first decides for
 * the whole process. The directory lives as long as the static pointer in getInstance(), and
 * getPath() uses the system's temporary folder while that pointer is empty.
 */
#include "TemporaryDir.h"

#include "SessionSettings.h"
#include "SettingsKeys.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {
const QString kTitle = QStringLiteral("Critical Error");

// The class is no QObject and has no tr(), so the translation context is named by hand.
QString translate(const char* text)
{
    return QCoreApplication::translate("TemporaryDir", text);
}
} // namespace

bool TemporaryDir::s_initialized = false;

ErrorReport TemporaryDir::init(SessionSettings& settings)
{
    ErrorReport result;
    if (s_initialized)
        return result;
    // Set before any work, so a failed start is not tried again; getPath() therefore checks the
    // instance as well as this flag.
    s_initialized = true;

    const QVariant leftOver = settings.value(SettingsKeys::DELETE_DIR);
    if (!leftOver.isNull()) {
        const QString path = leftOver.toString();
        if (QFileInfo(path).exists()) {
            if (isRemovableLeftOver(path)) {
                // A failure ends init() before a new directory is made. DELETE_DIR keeps its
                // value, so the next start tries the same path again.
                if (!QDir(path).removeRecursively()) {
                    result.title = kTitle;
                    result.errors.append(translate("Cannot remove tmp directory\n%1").arg(path));
                    return result;
                }
            } else {
                qWarning() << "Not removing" << path << ": not a temporary directory of this user";
            }
        }
    }

    QString root;
    const QVariant storedRoot = settings.value(SettingsKeys::SYSTEM_TMP_DIR);
    if (storedRoot.isNull()) {
        root = QDir::tempPath();
        settings.setValue(SettingsKeys::SYSTEM_TMP_DIR, root);
    } else {
        root = storedRoot.toString();
    }
    result = makeRunDirectoryWithFallback(root);
    // Stored only on success. After a clean exit the path no longer exists, and the next init()
    // passes over it.
    if (result.errors.isEmpty())
        settings.setValue(SettingsKeys::DELETE_DIR, getInstance()->path());
    return result;
}

ErrorReport TemporaryDir::initDetached(SessionSettings const& settings)
{
    if (s_initialized)
        return ErrorReport();
    s_initialized = true;
    const QVariant storedRoot = settings.value(SettingsKeys::SYSTEM_TMP_DIR);
    return makeRunDirectoryWithFallback(storedRoot.isNull() ? QDir::tempPath() : storedRoot.toString());
}

ErrorReport TemporaryDir::makeRunDirectoryWithFallback(const QString& configuredRoot)
{
    QString root = configuredRoot;
    // An empty root would put the directory at the top of the file system.
    if (root.trimmed().isEmpty()) {
        qWarning().noquote() << "No tmp root directory set; using the system's temporary folder" << QDir::tempPath();
        root = QDir::tempPath();
    }

    // The paths are compared cleaned, so "/tmp/" and "/tmp" count as one folder and a failure
    // there is not repeated.
    ErrorReport result = makeRunDirectory(root);
    // A chosen folder that is read-only or on a drive that has gone must not keep the program from starting
    // (the Options form, where it is changed, is only reachable once it runs); the setting stays for later.
    if (!result.errors.isEmpty() && QDir::cleanPath(root) != QDir::cleanPath(QDir::tempPath())) {
        qWarning().noquote() << "Cannot create a tmp directory under" << root << "; using the system's temporary folder"
                             << QDir::tempPath();
        result = makeRunDirectory(QDir::tempPath());
    }
    return result;
}

QString TemporaryDir::runDirectoryTemplate(const QString& root)
{
    // QTemporaryDir replaces the six X, so "/tmp" may give "/tmp/ondrix-tmp-aB3xYz". The pattern
    // in isRemovableLeftOver() must change together with this name, or left-overs stay on disk.
    return root + QStringLiteral("/ondrix-tmp-XXXXXX");
}

ErrorReport TemporaryDir::makeRunDirectory(const QString& root)
{
    ErrorReport result;
    auto& instance = getInstance();
    // Destroying an earlier QTemporaryDir also removes its directory, so paths handed out before
    // are dead from here on.
    instance.reset();
    // Qt reports no system folder (an empty path) when TMPDIR names one that does not exist.
    if (root.trimmed().isEmpty() || (!QFileInfo(root).isDir() && !QDir().mkpath(QDir(root).absolutePath()))) {
        result.title = kTitle;
        result.errors.append(translate("Cannot create tmp root directory\n%1").arg(root));
        return result;
    }
    instance = std::make_unique<QTemporaryDir>(runDirectoryTemplate(root));
    if (!instance->isValid()) {
        result.title = kTitle;
        result.errors.append(translate("Cannot create tmp application directory\n%1").arg(instance->path()));
        instance.reset();
    }
    return result;
}

std::unique_ptr<QTemporaryDir>& TemporaryDir::getInstance()
{
    // Destroyed at normal process exit, which deletes the directory with its contents; a crash
    // skips this.
    static std::unique_ptr<QTemporaryDir> instance;
    return instance;
}

QString TemporaryDir::getPath(const QString& name)
{
    const auto& instance = getInstance();
    const QString base = (s_initialized && instance) ? instance->path() : QDir::tempPath();
    // A blank name asks for the directory itself.
    if (name.trimmed().isEmpty())
        return base;
    return base + "/" + name;
}

bool TemporaryDir::isRemovableLeftOver(const QString& path)
{
    static const QRegularExpression name(QStringLiteral("^ondrix-tmp-[A-Za-z0-9]{6}$"));
    // QFileInfo looks at the link itself for isSymLink and ownerId, so a link is never followed.
    const QFileInfo info(path);
    // fileName() is what follows the last slash, so a path that ends in a slash gives an empty
    // name and is refused.
    if (!name.match(info.fileName()).hasMatch())
        return false;
    if (info.isSymLink() || !info.isDir())
        return false;
    return info.ownerId() == ::getuid();
}
