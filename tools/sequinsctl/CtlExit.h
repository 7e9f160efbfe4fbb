#pragma once
// The exit codes of sequinsctl. A refusal (the server answered and said no) and a failure to get
// an answer at all have codes of their own, so scripts can tell a bad request from a network
// problem.
namespace CtlExit {
constexpr int kOk = 0;             // the answer's handler ran
constexpr int kUsage = 2;          // bad command line or input file
constexpr int kNotRegistered = 3;  // dropped before sending: the device is not registered
constexpr int kNoAnswer = 4;       // no connection, time-out, server error, unreadable answer or text
constexpr int kRefused = 5;        // HTTP 4xx, or a status other than 200 on every attempt
}  // namespace CtlExit
