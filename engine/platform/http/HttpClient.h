#pragma once
// Non-blocking HTTP on libcurl's multi interface. Requests are started at once and advanced by
// Poll(), which the frame loop calls once per frame (World::AddFramePoller); a request is done
// when the Poll that saw its end has returned. Answers above the size cap fail the request
// instead of growing without bound. HTTPS answers are taken only from a server whose
// certificate chains to a trusted authority and names the host of the URL.
#include "engine/platform/http/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class HttpClient {
public:
    static constexpr std::size_t kDefaultMaxAnswerBytes = 4 * 1024 * 1024;

    explicit HttpClient(std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A raw body sent as its bytes; no content type is added beyond the given headers.
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, const HttpHeaders& headers = {});
    // Fields sent URL-encoded as application/x-www-form-urlencoded.
    std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpHeaders& fields,
                                          const HttpHeaders& headers = {});
    std::shared_ptr<HttpRequest> Get(std::string url, const HttpHeaders& headers = {});

    // Advances every transfer without blocking and finishes those that ended.
    void Poll();
    // Ends a transfer now; the request reads done with the error "cancelled".
    void Cancel(const HttpRequest& request);
    std::size_t inFlight() const;

    void SetMaxAnswerBytes(std::size_t bytes);
    std::size_t maxAnswerBytes() const;
    // 0 (the default) leaves the time of a transfer unbounded; callers keep their own limits.
    void SetTransferTimeoutSeconds(long seconds);
    // PEM file of the authorities to trust instead of the system's (a private server's own
    // authority); empty for the system's.
    void SetCaFile(std::string path);

    // URL-encoded form of fields, "a=1&b=x%20y".
    static std::string EncodeForm(const HttpHeaders& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
