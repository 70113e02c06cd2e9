/*
 * Hands the command line to runProgram() and returns its exit status.
 */
#include "ui/startup/Startup.h"

int main(int argc, char *argv[])
{
    return wyrmholt::ui::runProgram(argc, argv);
}
