#include "OndrixApplication.h"

#include <QFileOpenEvent>
#include <QLocale>

OndrixApplication::OndrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Corvanta"));
    setApplicationName(QStringLiteral("Ondrix"));
    setOrganizationDomain(QStringLiteral("corvanta.com"));
    setApplicationVersion(QStringLiteral("2.0.4"));

    // Looked up in the working folder; without a file the source texts stay.
    translator.load(QStringLiteral("ondrix_") + QLocale::system().name(), QString());
    installTranslator(&translator);

    setAttribute(Qt::AA_DontShowIconsInMenus);
}

bool OndrixApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen)
        emit fileReady(static_cast<QFileOpenEvent*>(event)->file());
    return QApplication::event(event);
}
