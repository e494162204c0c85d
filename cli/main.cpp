/*
 * Passes the arguments to CliMain::execute and returns its exit status.
 */
#include "CliMain.h"

int main(int argc, char** argv)
{
    return CliMain::execute(argc, argv);
}
