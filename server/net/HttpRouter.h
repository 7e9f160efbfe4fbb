#pragma once
// The HTTP library's request handling (parsing, routing, handlers, answers) without its
// sockets: the connection layer reads whole requests first and hands each one over here.
#include <httplib.h>

class HttpRouter : public httplib::Server {
public:
    // Reads one request from the stream, runs its handler and writes the answer. last: the
    // answer closes the connection. closeRequested: the client asked for that. False when the
    // connection must close.
    bool Serve(httplib::Stream& stream, bool last, bool& closeRequested) {
        return process_request(stream, last, closeRequested, nullptr);
    }
};
