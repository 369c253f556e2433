// quornpad: the handheld program.
#include "shell/shell.h"

int main() {
    StartUp();
    ShowSplash();
    RunMainLoop();
}
