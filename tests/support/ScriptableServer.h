#pragma once
// A real HTTP server on 127.0.0.1 inside the test process, scripted per path: it answers with
// a given status and body, can hold an answer until the test releases it, and records every
// request it received. Answers for a path are consumed in the order they were scripted; then a
// handler (if set) or the default answer applies.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScriptableServer {
public:
    struct Received {
        std::string method;
        std::string path;  // "/api/v1/stats"
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // First value of a header by case-insensitive name; empty when missing.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        // The answer waits until Release() is called.
        bool hold = false;
        std::string contentType = "text/plain";
        // Sent in chunks without a Content-Length, so the size is known only at the end.
        bool chunked = false;
    };
    using Handler = std::function<Reply(const Received&)>;

    ScriptableServer();
    ~ScriptableServer();
    ScriptableServer(const ScriptableServer&) = delete;
    ScriptableServer& operator=(const ScriptableServer&) = delete;

    int port() const;
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    // A base URL on which nothing listens: connections are refused.
    static std::string RefusingUrl();

    void Script(const std::string& path, Reply reply);
    void SetHandler(Handler handler);
    void SetDefault(Reply reply);

    // Lets every answer held so far go.
    void Release();
    std::size_t heldCount() const;

    std::vector<Received> requests() const;
    std::size_t CountFor(const std::string& path) const;
    // Real-time waits for the server thread; false when the time ran out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    bool WaitForHeld(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
