#pragma once

// ondrix-cli: runs one of the program's jobs on a project file, with the commands' own checks, parameters,
// workers and settings, and nothing of the window. It never meets the program's single-instance guard, leaves
// its log file and temporary directory alone and works in a temporary directory of its own, so that many runs
// can go on at once beside a running program.
class CliMain
{
public:
    // Exit status: 0 done, 1 the job failed, 2 refused before any job (arguments, project, checks),
    // 130 cancelled by SIGINT or SIGTERM.
    static int execute(int argc, char** argv);

    static constexpr int EXIT_DONE = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_REFUSED = 2;
    static constexpr int EXIT_CANCELLED = 130;
};
