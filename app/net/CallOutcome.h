#pragma once
// How one server call ended. The app itself only logs; sequinsctl turns the outcome of its
// command's call into an exit code and tests assert on it.
enum class CallOutcome {
    Handled,         // status 200 and the handler ran
    Answered,        // status 200 without a handler
    Skipped,         // dropped by the registration gate
    Exhausted,       // the last attempt was used up
    Retried,         // refused; a further attempt was started
    TimedOut,
    Rejected,        // the server answered an HTTP client error (400…499): it refused the request
    TransportError,  // no connection, an HTTP server error (500 or more), an answer above the size cap
    Unreadable,      // not Base64, not whole blocks, not JSON
};

inline const char* CallOutcomeName(CallOutcome outcome) {
    switch (outcome) {
    case CallOutcome::Handled: return "handled";
    case CallOutcome::Answered: return "answered";
    case CallOutcome::Skipped: return "skipped";
    case CallOutcome::Exhausted: return "exhausted";
    case CallOutcome::Retried: return "retried";
    case CallOutcome::TimedOut: return "timed out";
    case CallOutcome::Rejected: return "rejected";
    case CallOutcome::TransportError: return "transport error";
    case CallOutcome::Unreadable: return "unreadable";
    }
    return "?";
}
