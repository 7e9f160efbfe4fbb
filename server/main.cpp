// sequins-server: the app's own HTTP server (see server/cli/ServerCli.h).
#include "server/cli/ServerCli.h"

int main(int argc, char** argv) { return ServerCli::Run(argc, argv); }
