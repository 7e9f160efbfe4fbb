// sequins: the toy on the desktop (a window) or headless (off screen, for tests and automation).
#include "app/main/AppOptions.h"
#include "app/main/AppRunner.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    return AppRunner::Run(*options);
}
