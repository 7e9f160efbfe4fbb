#pragma once
// The bounds the connection layer holds every client to. Time limits are counted from fixed
// points, not per read, so a client that sends one byte at a time still runs out of time.
#include <chrono>
#include <cstddef>

struct ConnectionLimits {
    using Duration = std::chrono::milliseconds;

    // A kept-alive (or new) connection may wait this long for the next request's first byte.
    Duration idle{5000};
    // From the first byte (or the start of the TLS handshake) to the end of the head.
    Duration head{5000};
    // From the end of the head to the end of the body.
    Duration body{20000};
    // Writing one answer.
    Duration write{10000};
    std::size_t headBytes = 16 * 1024;
    std::size_t bodyBytes = 1024 * 1024;
    // Bodies above this are ones the app never sends: they take at most a quarter of the
    // workers, so small calls always find one soon.
    std::size_t largeBody = 64 * 1024;
    std::size_t perAddress = 32;
    std::size_t total = 1024;
    std::size_t requestsPerConnection = 1000;
};
