#pragma once

#include <cstdarg>

// libtiff warning handler that drops every warning.
void CustomTiffHandler(char const* module, char const* format, va_list arguments);

// Entry point of the application library.
class OndrixMain
{
public:
    // Runs the whole program and returns the process exit status.
    static int execute(int argc, char** argv);

    // Creates the per-user home directory when missing and records it, and the settings file
    // inside it, in Config. False (after telling the user) when it cannot be created.
    static bool homeDirSetup();
    // Writes the default of every setting that has no value yet; present values are kept as they are.
    static bool defaultPropertiesSetup();
};
