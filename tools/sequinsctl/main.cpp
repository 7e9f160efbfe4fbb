// sequinsctl: a command-line client of the server protocol, built on the app's own request
// driver. JSON goes to standard output, messages to standard error.
#include "tools/sequinsctl/CtlCommands.h"
#include "tools/sequinsctl/CtlOptions.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = CtlOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    return CtlCommands::Run(*options);
}
