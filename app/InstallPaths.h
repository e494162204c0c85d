#pragma once

#include <QString>
#include <QStringList>

// Where the program's shared files lie. They are found from the executable's folder, so an installed program
// works under any prefix (also unpacked somewhere else) and the build folder keeps working as it is.
namespace InstallPaths {
// The installed data folder (share/ondrix beside the bin folder); it need not exist.
QString dataDirectory();

// The named data file: the installed one, else the build's copy beside the executable; empty when neither exists.
QString dataFile(const QString& name);

// Folders to look for the program's translation in, after the current working folder: the installed
// translations, then the build's.
QStringList translationDirectories();
} // namespace InstallPaths
