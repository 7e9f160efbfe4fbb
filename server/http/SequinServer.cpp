#include "server/http/SequinServer.h"

#include "server/api/Catalogue.h"
#include "server/api/SequinApi.h"
#include "server/storage/ServerStore.h"

#include <httplib.h>
#include <sys/socket.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Set when routing starts; a worker serves one request at a time, so the logger that runs
// after the answer on the same thread reads its own request's start.
thread_local std::optional<Clock::time_point> requestStart;

constexpr const char* kHealthPath = "/health";
constexpr const char* kRemoteSettingsPath = "/api/v1/remote-settings";
constexpr const char* kJson = "application/json";

// The value of the form field "data", whatever content type the client declared; empty when
// the field is missing or given twice.
std::string FormData(const std::string& body) {
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    if (params.count("data") != 1) return {};
    return params.find("data")->second;
}

// The body up to the size limit. Reading it here rather than letting the library do it keeps
// the library's much smaller limit for form-encoded bodies out of the way: libcurl labels every
// raw body as a form.
bool ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, std::string& body) {
    if (req.is_multipart_form_data()) return false;
    return reader([&body](const char* data, size_t length) {
        body.append(data, length);
        return true;
    });
}

void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!requestStart) {
        spdlog::info("{} {} {} -", req.method, req.path, res.status);
        return;
    }
    const std::chrono::duration<double, std::milli> took = Clock::now() - *requestStart;
    requestStart.reset();
    spdlog::info("{} {} {} {:.2f} ms", req.method, req.path, res.status, took.count());
}

}  // namespace

struct SequinServer::Impl {
    Impl(const ServerConfig& cfg, std::unique_ptr<ServerStore> db)
        : config(cfg),
          store(std::move(db)),
          catalogue(Catalogue::Load(cfg.cataloguePath)),
          api(*store, catalogue, PayloadCodec(cfg.headerKey)) {}

    void Configure();
    void Answer(std::string_view path, SequinApi::BodyKind kind, const httplib::Request& req,
                httplib::Response& res, const httplib::ContentReader& reader);

    ServerConfig config;
    std::unique_ptr<ServerStore> store;
    Catalogue catalogue;
    SequinApi api;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> loopEnded{false};
    int listenSocket = -1;
};

void SequinServer::Impl::Answer(std::string_view path, SequinApi::BodyKind kind, const httplib::Request& req,
                                httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    if (!ReadBody(req, reader, body)) {
        res.status = 400;
        res.set_content(SequinApi::BadRequest().body, kJson);
        return;
    }
    if (kind == SequinApi::BodyKind::Form) body = FormData(body);
    const ApiAnswer answer = api.Call(path, req.get_header_value("deviceid"), body);
    res.status = answer.httpStatus;
    res.set_content(answer.body, answer.encrypted ? "text/plain" : kJson);
}

void SequinServer::Impl::Configure() {
    const auto threads = static_cast<size_t>(config.threads);
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(config.bodyLimit);
    http.set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this each answer waits for the
    // client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    http.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket = sock;
    });
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every refusal reads the same; an oversized body is bad input like any other.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 413) res.status = 400;
        if (res.body.empty()) res.set_content(fmt::format(R"({{"status":{}}})", res.status), kJson);
    });
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        spdlog::error("http: a handler of {} failed", req.path);
        res.status = 500;
    });
    if (config.logRequests) http.set_logger(LogRequest);

    for (const SequinApi::Endpoint& endpoint : SequinApi::Endpoints()) {
        const std::string route = std::string("/").append(endpoint.path);
        http.Post(route, [this, endpoint](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
            Answer(endpoint.path, endpoint.body, req, res, reader);
        });
    }
    http.Get(kRemoteSettingsPath, [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(config.remoteSettingsJson, kJson);
    });
    http.Get(kHealthPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
}

std::unique_ptr<SequinServer> SequinServer::Create(const ServerConfig& config) {
    auto store = ServerStore::Open(config.databasePath);
    if (!store) return nullptr;
    auto impl = std::make_unique<Impl>(config, std::move(store));
    impl->Configure();
    return std::unique_ptr<SequinServer>(new SequinServer(std::move(impl)));
}

SequinServer::SequinServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SequinServer::~SequinServer() { Stop(); }

std::optional<int> SequinServer::Start() {
    if (impl_->thread.joinable()) return std::nullopt;
    int port = impl_->config.port;
    if (port == 0) {
        port = impl_->http.bind_to_any_port(impl_->config.host);
    } else if (!impl_->http.bind_to_port(impl_->config.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        spdlog::error("http: cannot listen on {}:{}", impl_->config.host, impl_->config.port);
        return std::nullopt;
    }
    // The library listens with a backlog of 5: many devices connecting at once would have
    // their connections dropped and retried a second later.
    if (impl_->listenSocket >= 0) ::listen(impl_->listenSocket, SOMAXCONN);
    impl_->loopEnded = false;
    impl_->thread = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->loopEnded = true;
    });
    // stop() only reaches a loop that has started, so wait for it.
    while (!impl_->http.is_running() && !impl_->loopEnded) std::this_thread::yield();
    spdlog::info("http: listening on {}:{}", impl_->config.host, port);
    return port;
}

void SequinServer::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->http.stop();
    impl_->thread.join();
}

ServerStore& SequinServer::store() { return *impl_->store; }
