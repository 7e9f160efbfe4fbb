/*
 * Turns each request into a heap-allocated Transfer that owns the libcurl easy handle and the
 * memory it points at, while the caller shares only the HttpRequest. Prepare sets the options
 * common to all requests, Get and StartPost add the method and body, and Start hands the easy
 * handle to the multi handle and lists the Transfer. It leaves the list when Poll sees its end,
 * through Cancel or with the client, and each of these finishes the request. A request that cannot
 * start comes back already done, with an error.
 */
#include "engine/platform/http/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr const char* kCancelled = "cancelled";

// Everything libcurl needs to outlive one transfer.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl does not copy the post body, so it must stay unchanged here until the easy handle is
    // gone.
    std::string body;
    std::string received;
    std::size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // Runs before the members are destroyed, so the handle is gone before the body and error
    // buffer it points at. The handle must have left the multi handle by now.
    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

// Write callback; an answer arrives in pieces. With a cap of 10 and 8 bytes received, a piece of 2
// is kept and a piece of 3 ends the transfer with nothing of it stored.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->received.size() + bytes > t->cap) {
        t->overCap = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    t->received.append(data, bytes);
    return bytes;
}

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The cap comes first because an abort from OnData reaches us as a plain write error. A status of
// 400 or more is no failure to libcurl here, so it is turned into one: 404 gives "HTTP error 404".
std::string ErrorOf(const Transfer& t, CURLcode code, long status) {
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
        return fmt::format("answer larger than {} bytes", t.cap);
    if (code != CURLE_OK) return t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
    if (status >= 400) return fmt::format("HTTP error {}", status);
    return {};
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // This and the next two are read by Prepare, so a change counts for later requests and not for
    // those in flight.
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
    long timeoutSeconds = 0;
    std::string caFile;

    std::unique_ptr<Transfer> Prepare(std::string url, const HttpHeaders& headers);
    std::shared_ptr<HttpRequest> Start(std::unique_ptr<Transfer> t);
    std::shared_ptr<HttpRequest> StartPost(std::string url, std::string body, const HttpHeaders& headers,
                                           bool form);
    void Finish(Transfer& t, CURLcode code);
    void Remove(Transfer& t);
};

// Without an easy handle the Transfer is returned early and Start reports the failure, so callers
// must check easy before setting options.
std::unique_ptr<Transfer> HttpClient::Impl::Prepare(std::string url, const HttpHeaders& headers) {
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<HttpRequest>(std::move(url));
    t->cap = maxAnswerBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return t;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
    // Poll finds the Transfer again through this pointer. It stays valid when the unique_ptr moves
    // into the list, as the Transfer itself stays where it is.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Refuses an answer whose announced length is too big before its body is read; OnData catches
    // those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, timeoutSeconds);
    // The device's identity travels in every request: never to a server that cannot prove
    // its name, whatever a build or a library default might say.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    for (const auto& [name, value] : headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    return t;
}

std::shared_ptr<HttpRequest> HttpClient::Impl::Start(std::unique_ptr<Transfer> t) {
    auto request = t->request;
    if (t->easy == nullptr) {
        request->Finish(0, {}, "could not create a transfer");
        return request;
    }
    // Set here and not in Prepare: StartPost may append to an empty list, which changes the head
    // pointer from null.
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    // Also fails when the constructor got no multi handle, so the list then stays empty.
    if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        request->Finish(0, {}, "could not start a transfer");
        return request;
    }
    transfers.push_back(std::move(t));
    return request;
}

void HttpClient::Impl::Finish(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error = ErrorOf(t, code, status);
    // A partial text is dropped when over the cap; an HTTP error keeps its body for the caller to
    // read.
    std::string text = t.overCap ? std::string() : std::move(t.received);
    t.request->Finish(status, std::move(text), std::move(error));
}

// The handle leaves the multi handle before the erase destroys the Transfer. t is dangling
// afterwards.
void HttpClient::Impl::Remove(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    std::erase_if(transfers, [&](const auto& p) { return p.get() == &t; });
}

HttpClient::HttpClient(std::size_t maxAnswerBytes) : impl_(std::make_unique<Impl>()) {
    EnsureCurlInitialised();
    impl_->multi = curl_multi_init();
    impl_->maxAnswerBytes = maxAnswerBytes;
    if (impl_->multi == nullptr) Log::Error("HTTP: could not create the transfer set");
}

HttpClient::~HttpClient() {
    for (auto& t : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, t->easy);
        t->request->Finish(0, {}, kCancelled);
    }
    impl_->transfers.clear();
    if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::Impl::StartPost(std::string url, std::string body,
                                                        const HttpHeaders& headers, bool form) {
    auto t = Prepare(std::move(url), headers);
    if (t->easy != nullptr) {
        // libcurl would otherwise label every body as a form and ask for a 100-continue round
        // trip on large ones.
        t->headers = curl_slist_append(
            t->headers, form ? "Content-Type: application/x-www-form-urlencoded" : "Content-Type:");
        // A header name with a colon and no value makes libcurl leave out its own header of that
        // name.
        t->headers = curl_slist_append(t->headers, "Expect:");
        t->body = std::move(body);
        curl_easy_setopt(t->easy, CURLOPT_POST, 1L);
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->body.c_str());
    }
    return Start(std::move(t));
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, std::string body, const HttpHeaders& headers) {
    return impl_->StartPost(std::move(url), std::move(body), headers, false);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string url, const HttpHeaders& fields,
                                                  const HttpHeaders& headers) {
    return impl_->StartPost(std::move(url), EncodeForm(fields), headers, true);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, const HttpHeaders& headers) {
    auto t = impl_->Prepare(std::move(url), headers);
    if (t->easy != nullptr) curl_easy_setopt(t->easy, CURLOPT_HTTPGET, 1L);
    return impl_->Start(std::move(t));
}

void HttpClient::Poll() {
    if (impl_->multi == nullptr || impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    // A transfer that failed also arrives here, with its code in the message. The message does not
    // outlive the handle's removal, so its result is read first.
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t == nullptr) continue;
        impl_->Finish(*t, msg->data.result);
        impl_->Remove(*t);
    }
}

void HttpClient::Cancel(const HttpRequest& request) {
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [&](const auto& t) { return t->request.get() == &request; });
    // Already ended or not this client's: its outcome stands.
    if (it == impl_->transfers.end()) return;
    (*it)->request->Finish(0, {}, kCancelled);
    impl_->Remove(**it);
}

std::size_t HttpClient::inFlight() const { return impl_->transfers.size(); }

void HttpClient::SetMaxAnswerBytes(std::size_t bytes) { impl_->maxAnswerBytes = bytes; }
std::size_t HttpClient::maxAnswerBytes() const { return impl_->maxAnswerBytes; }
void HttpClient::SetTransferTimeoutSeconds(long seconds) { impl_->timeoutSeconds = seconds; }
void HttpClient::SetCaFile(std::string path) { impl_->caFile = std::move(path); }

std::string HttpClient::EncodeForm(const HttpHeaders& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        char* n = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        if (n != nullptr && v != nullptr) out += std::string(n) + '=' + v;
        curl_free(n);
        curl_free(v);
    }
    return out;
}

}  // namespace engine
