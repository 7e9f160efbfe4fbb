#pragma once
// A client that writes HTTP by hand over one socket, for what a well-behaved client library
// never does: send a head line by line, stall, half-close, pipeline, come from another
// loopback address (127.0.0.2 and up reach a server on 127.0.0.1 as other clients).
#include <chrono>
#include <optional>
#include <string>

struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;
};

class RawHttpClient {
public:
    using Duration = std::chrono::milliseconds;

    // Connected to 127.0.0.1:port from the given source address; check connected().
    explicit RawHttpClient(int port, const std::string& from = "127.0.0.1");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes);
    // No more bytes from this side; the answer can still be read.
    void HalfClose();
    // The next answer, when it arrives whole before the time is up.
    std::optional<RawAnswer> Read(Duration within = Duration(5000));
    // True when the server closed the connection (or reset it) within the time; with no time,
    // whether it is closed already.
    bool ClosedBy(Duration within);

    // A POST with the app's headers and a Content-Length.
    static std::string Post(const std::string& path, const std::string& deviceHeader, const std::string& body,
                            const std::string& extraHeaders = "");

private:
    // Reads more into the buffer; false at the end of the stream or when the time is up.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string buffer_;
};
