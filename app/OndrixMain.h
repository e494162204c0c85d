#pragma once

// Entry point of the application library.
class OndrixMain
{
public:
    static int execute(int argc, char** argv);
};
