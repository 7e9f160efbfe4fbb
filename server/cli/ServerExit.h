#pragma once
// The exit codes of sequins-server and its operator commands.
namespace ServerExit {
constexpr int kOk = 0;
constexpr int kFailed = 1;  // the database, a file or the listening socket failed
constexpr int kUsage = 2;   // bad command line, configuration file or argument
}  // namespace ServerExit
