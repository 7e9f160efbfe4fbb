#pragma once
// One HTTP transfer as the caller sees it: filled in by HttpClient::Poll once the transfer has
// ended. Everything runs on the main thread; nothing here blocks.
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty when the transfer succeeded; otherwise why it failed (no connection, an HTTP
    // status of 400 or more, an answer above the size cap, cancelled).
    const std::string& error() const { return error_; }
    bool hasError() const { return !error_.empty(); }
    // 0 when no answer arrived.
    long status() const { return status_; }
    const std::string& text() const { return text_; }

private:
    friend class HttpClient;
    void Finish(long status, std::string text, std::string error);

    std::string url_;
    std::string text_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

}  // namespace engine
