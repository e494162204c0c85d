/*
 * Passes the arguments to OndrixMain::execute and returns its exit status.
 */
#include "OndrixMain.h"

int main(int argc, char** argv)
{
    return OndrixMain::execute(argc, argv);
}
