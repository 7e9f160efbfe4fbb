/*
 * Each request is recorded first, then answered from its path's script, the handler or the
 * fallback, tried in that order. What the library's request threads share with the test's thread
 * sits in Impl behind one mutex, and one condition variable announces new requests, held answers,
 * releases and shutdown. The constructor returns once the accept loop runs or the bind has failed.
 * The destructor lets held answers go before it stops the server and joins its thread.
 */
#include "tests/support/ScriptableServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <thread>

namespace testing_support {

struct ScriptableServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards the fields declared after it. The port needs no guard, as the constructor sets it
    // before the thread starts.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, std::deque<Reply>> scripts;
    Handler handler;
    Reply fallback;
    std::vector<Received> received;
    std::size_t held = 0;
    unsigned long releases = 0;
    bool stopping = false;

    std::optional<Reply> Scripted(const std::string& path);
    void Serve(const httplib::Request& req, httplib::Response& res);
    bool WaitFor(std::chrono::milliseconds limit, const std::function<bool()>& done) const;
};

// Takes the front reply off the path's queue without locking, so the caller must hold the mutex.
// With A and B scripted, the first request gets A, the second B and the third none.
std::optional<ScriptableServer::Reply> ScriptableServer::Impl::Scripted(const std::string& path) {
    auto it = scripts.find(path);
    if (it == scripts.end() || it->second.empty()) return std::nullopt;
    Reply reply = std::move(it->second.front());
    it->second.pop_front();
    return reply;
}

void ScriptableServer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    Received r{req.method, req.path, {}, req.body};
    for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
    std::unique_lock lock(mutex);
    // Recorded before a reply is chosen, so WaitForRequests() can return while the answer is still
    // held.
    received.push_back(r);
    changed.notify_all();
    std::optional<Reply> scripted = Scripted(r.path);
    // Copied under the lock, since SetHandler() may replace the original while the copy runs
    // unlocked.
    Handler current = handler;
    Reply reply = fallback;
    if (scripted) {
        reply = std::move(*scripted);
    } else if (current) {
        // The handler may call back into the server, so it runs unlocked.
        lock.unlock();
        reply = current(r);
        lock.lock();
    }
    if (reply.hold) {
        ++held;
        changed.notify_all();
        // If the count is 2 here, the answer leaves once it is no longer 2. A Release() made
        // before this point does not let it through.
        const unsigned long ticket = releases;
        changed.wait(lock, [&] { return stopping || releases != ticket; });
        --held;
    }
    res.status = reply.status;
    if (!reply.chunked) {
        res.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    // The provider runs after Serve() has returned, so the lambda shares ownership of the body.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    res.set_chunked_content_provider(reply.contentType.c_str(), [body](size_t offset, httplib::DataSink& sink) {
        // A body of 5000 bytes goes out as 4096 bytes at offset 0 and 904 at offset 4096, where
        // done() ends it. An empty body writes nothing and is done at once.
        constexpr size_t kChunk = 4096;
        if (offset < body->size()) sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
        if (offset + kChunk >= body->size()) sink.done();
        return true;
    });
}

// Evaluates `done` with the mutex held, so it may read the shared fields but must not call a
// method that locks, such as heldCount().
bool ScriptableServer::Impl::WaitFor(std::chrono::milliseconds limit, const std::function<bool()>& done) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, done);
}

std::string ScriptableServer::Received::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

// Tells a header sent with an empty value from a missing one; Header() returns an empty string for
// both.
bool ScriptableServer::Received::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return strcasecmp(h.first.c_str(), name.c_str()) == 0; });
}

ScriptableServer::ScriptableServer() : impl_(std::make_unique<Impl>()) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); };
    impl_->server.Get(".*", serve);
    impl_->server.Post(".*", serve);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    // The socket listens once bound, so clients may connect before the accept loop runs.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() does nothing until the loop runs; a server destroyed at once would never be joined.
    while (impl_->port > 0 && !impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptableServer::~ScriptableServer() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set before the server stops: a request thread still waiting in a held answer would keep
        // the join below from ending.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int ScriptableServer::port() const { return impl_->port; }

std::string ScriptableServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::string ScriptableServer::RefusingUrl() {
    // Bind a port without listening and give it up again.
    int port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname() then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

void ScriptableServer::Script(const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path].push_back(std::move(reply));
}

void ScriptableServer::SetHandler(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

void ScriptableServer::SetDefault(Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

void ScriptableServer::Release() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releases;
    }
    impl_->changed.notify_all();
}

std::size_t ScriptableServer::heldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

std::vector<ScriptableServer::Received> ScriptableServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can walk through it while requests still arrive.
    return impl_->received;
}

std::size_t ScriptableServer::CountFor(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->received.begin(), impl_->received.end(),
                                                  [&](const Received& r) { return r.path == path; }));
}

bool ScriptableServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    // The list only grows, so `count` is the total since construction, not since this call.
    return impl_->WaitFor(limit, [&] { return impl_->received.size() >= count; });
}

bool ScriptableServer::WaitForHeld(std::size_t count, std::chrono::milliseconds limit) const {
    // Looks at the answers held at that moment; the number falls again as they leave.
    return impl_->WaitFor(limit, [&] { return impl_->held >= count; });
}

}  // namespace testing_support
