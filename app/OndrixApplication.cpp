#include "OndrixApplication.h"

#include "InstallPaths.h"

#include <QFileOpenEvent>
#include <QLibraryInfo>
#include <QLocale>

OndrixApplication::OndrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Corvanta"));
    setApplicationName(QStringLiteral("Ondrix"));
    setOrganizationDomain(QStringLiteral("corvanta.com"));
    setApplicationVersion(QStringLiteral("2.0.4"));

    // The working folder first, then the installed translations, then the build's; without a file the source
    // texts stay.
    const QString name = QStringLiteral("ondrix_") + QLocale::system().name();
    if (!translator.load(name, QString())) {
        for (const QString& folder : InstallPaths::translationDirectories()) {
            if (translator.load(name, folder))
                break;
        }
    }
    installTranslator(&translator);
    // Qt's own texts: the standard buttons and dialogs.
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator);

    setAttribute(Qt::AA_DontShowIconsInMenus);
}

bool OndrixApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen)
        emit fileReady(static_cast<QFileOpenEvent*>(event)->file());
    return QApplication::event(event);
}
