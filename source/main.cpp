// Program entry: the game's start-up path (ApplicationMain), whose event
// loop's result is the exit code. A fatal error shows the "Error" box and
// gives -1.
#include "ApplicationMain.h"

int main(int argc, char** argv) { return ApplicationMain::runProcess(argc, argv); }
