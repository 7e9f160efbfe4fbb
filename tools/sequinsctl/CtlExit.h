#pragma once
// The exit codes of sequinsctl.
namespace CtlExit {
constexpr int kOk = 0;             // the answer's handler ran
constexpr int kUsage = 2;          // bad command line or input file
constexpr int kNotRegistered = 3;  // dropped before sending: the device is not registered
constexpr int kNoAnswer = 4;       // time-out, transport error, unreadable answer
constexpr int kRefused = 5;        // the server refused every attempt
}  // namespace CtlExit
