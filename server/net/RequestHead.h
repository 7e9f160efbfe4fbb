#pragma once
// What the connection layer needs to know of a request before handing it on: where its head
// ends and how long its body is. The full parse is the HTTP library's; this only finds the
// boundaries, so a request can be read whole without holding a worker.
#include <cstddef>
#include <string_view>

struct RequestHead {
    enum class State {
        Incomplete,     // no blank line yet
        Complete,
        Malformed,      // a Content-Length that is not one decimal number
        LengthRequired, // a body without Content-Length (chunked)
    };

    State state = State::Incomplete;
    // Bytes through the blank line that ends the head.
    std::size_t headLength = 0;
    std::size_t contentLength = 0;
    bool expectsContinue = false;
    // The "Expect" line (offset and length, with its line end) when expectsContinue.
    std::size_t expectOffset = 0;
    std::size_t expectLength = 0;

    // `searchFrom` skips bytes already known to hold no end of head.
    static RequestHead Scan(std::string_view bytes, std::size_t searchFrom = 0);
    // Where a later scan may start, given that `bytes` held no end of head.
    static std::size_t ResumePoint(std::string_view bytes);
};
