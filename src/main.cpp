/*
 * Hands the command line to AppLauncher and returns its result as exit code.
 */
#include "platform/core/AppLauncher.h"

int main(int argc, char** argv) { return bh::AppLauncher::Main(argc, argv); }
