#pragma once

#include <QString>
#include <QStringList>

// Drives the X display a test runs on (its own Xvfb) from outside the program under test: X tools for
// looking, XTest for the pointer and keys. Xlib and XTest are opened at run time, so the tests need no X11
// link of their own; each call returns false when they are not there.
namespace XSession {
// The standard output of program, empty when it does not end within 20 s.
QString runTool(const QString& program, const QStringList& arguments);
// The id of the program's top-level window titled title, 0 while there is none.
unsigned long findWindow(const QString& title);
// Asks the X client owning window to close, as a window manager's close button does.
bool sendDeleteWindow(unsigned long window);
bool movePointer(int x, int y);
bool click(int x, int y);
bool pressCtrlTab();
} // namespace XSession
