#pragma once
// How much one device may keep on the server, and when the write-ahead log is folded back
// into the database. The defaults are far above what the app sends (a design is well under a
// kilobyte) and keep a device's listing below the app's 4 MiB answer cap.
#include <cstddef>

struct StoreLimits {
    // The stored JSON form of one design.
    std::size_t designBytes = 64 * 1024;
    std::size_t designsPerDevice = 500;
    // All of a device's stored designs together.
    std::size_t bytesPerDevice = 2 * 1024 * 1024;
    // Past this size the log is checkpointed in full and truncated.
    std::size_t walBytes = 16 * 1024 * 1024;
};
