#include "OndrixMain.h"

#include "OndrixInit.h"

#include <QApplication>

int OndrixMain::execute(int argc, char** argv)
{
    OndrixInit::initialize();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Corvanta");
    QApplication::setApplicationName("Ondrix");
    QApplication::setApplicationVersion("2.0.4");
    return 0;
}
