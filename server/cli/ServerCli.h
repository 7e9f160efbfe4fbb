#pragma once
// The sequins-server command line: without a command it serves; the commands are the
// operator's tools on the same database and settings.
class ServerCli {
public:
    static int Run(int argc, char** argv);
};
