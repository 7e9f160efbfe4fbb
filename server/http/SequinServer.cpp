/*
 * Assembles the HTTP server: it opens the store, registers the routes on the router and puts the
 * connection reactor in front of them. Create does everything that can fail before a socket is
 * bound, and Start then binds and launches the reactor, whose workers run the handlers registered
 * in Configure. API calls go through Answer to SequinApi, while the remote settings and the health
 * check are answered directly. Impl holds all the parts, and its reactor pointer doubles as the
 * mark of whether the server is running.
 */
#include "server/http/SequinServer.h"

#include "server/api/Catalogue.h"
#include "server/api/RemoteSettings.h"
#include "server/api/SequinApi.h"
#include "server/net/ConnectionReactor.h"
#include "server/net/HttpRouter.h"
#include "server/net/ListenSocket.h"
#include "server/net/TlsContext.h"
#include "server/storage/ServerStore.h"

#include <spdlog/spdlog.h>

#include <chrono>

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
    // Parsing also undoes the form encoding: data=a%2Bb yields a+b, whereas a bare plus sign
    // becomes a space. With data=1&data=2 the count is two and the result is empty.
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    if (params.count("data") != 1) return {};
    return params.find("data")->second;
}

// The body up to the size limit. Reading it here rather than letting the library do it keeps
// the library's much smaller limit for form-encoded bodies out of the way: libcurl labels every
// raw body as a form.
std::optional<std::string> ReadBody(const httplib::Request& req, const httplib::ContentReader& reader) {
    // Multipart bodies are turned away before the reader is touched, as the receiver below only
    // collects raw bytes.
    if (req.is_multipart_form_data()) return std::nullopt;
    std::string body;
    const bool read = reader([&body](const char* data, size_t length) {
        body.append(data, length);
        return true;
    });
    // The reader reports false when the body could not be read to its end; a partial body is
    // dropped, not passed on.
    if (!read) return std::nullopt;
    return body;
}

// Prints a dash for the time when no start was recorded on this thread. The start is cleared after
// use, so a later request that never reaches routing cannot be timed from this one.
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

// Members are built in the order they are declared: api refers to the store and the catalogue, so
// both stand before it.
struct SequinServer::Impl {
    Impl(const ServerConfig& cfg, std::unique_ptr<ServerStore> db, std::unique_ptr<TlsContext> tlsContext)
        : config(cfg),
          store(std::move(db)),
          catalogue(Catalogue::Load(cfg.cataloguePath)),
          api(*store, catalogue, PayloadCodec(cfg.headerKey)),
          tls(std::move(tlsContext)) {}

    void Configure();
    void Answer(std::string_view path, SequinApi::BodyKind kind, const httplib::Request& req,
                httplib::Response& res, const httplib::ContentReader& reader);

    ServerConfig config;
    std::unique_ptr<ServerStore> store;
    Catalogue catalogue;
    SequinApi api;
    HttpRouter http;
    std::unique_ptr<TlsContext> tls;
    // Null while not serving. Declared last so that it is destroyed first, since the reactor
    // refers to http and tls.
    std::unique_ptr<ConnectionReactor> connections;
};

// The body is passed as a function, so it is read only when the API asks for it. An unreadable
// body arrives as nullopt; a form without exactly one data field arrives as an empty string.
void SequinServer::Impl::Answer(std::string_view path, SequinApi::BodyKind kind, const httplib::Request& req,
                                httplib::Response& res, const httplib::ContentReader& reader) {
    const ApiAnswer answer = api.Call(path, req.get_header_value("deviceid"), [&]() -> std::optional<std::string> {
        auto body = ReadBody(req, reader);
        if (body && kind == SequinApi::BodyKind::Form) body = FormData(*body);
        return body;
    });
    res.status = answer.httpStatus;
    res.set_content(answer.body, answer.encrypted ? "text/plain" : kJson);
}

void SequinServer::Impl::Configure() {
    // The connection layer refuses larger bodies before reading them; this is the library's
    // own guard behind it.
    http.set_payload_max_length(config.limits.bodyBytes);
    // Only stamps the start time; Unhandled lets the normal routing go on.
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Every refusal reads the same.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A body that a handler has already set is kept. A 404 without one becomes {"status":404};
        // the doubled braces are the formatter's escapes.
        if (res.body.empty()) res.set_content(fmt::format(R"({{"status":{}}})", res.status), kJson);
    });
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        spdlog::error("http: a handler of {} failed", req.path);
        // No body is set, so the error handler above supplies it.
        res.status = 500;
    });
    if (config.logRequests) http.set_logger(LogRequest);

    for (const SequinApi::Endpoint& endpoint : SequinApi::Endpoints()) {
        const std::string route = std::string("/").append(endpoint.path);
        // The endpoint is captured by copy because the loop variable ends with each round. Taking
        // a content reader leaves reading the body to ReadBody.
        http.Post(route, [this, endpoint](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
            Answer(endpoint.path, endpoint.body, req, res, reader);
        });
    }
    // Read from the store at each call: an operator's change reaches every server process.
    http.Get(kRemoteSettingsPath, [this](const httplib::Request&, httplib::Response& res) {
        const auto settings = store->Settings();
        if (!settings) {
            res.status = 500;
            return;
        }
        res.set_content(RemoteSettings::ToObject(*settings), kJson);
    });
    http.Get(kHealthPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
}

// Each step returns null on failure and what was opened before it is released. The certificate is
// read first, so a bad one leaves the database untouched.
std::unique_ptr<SequinServer> SequinServer::Create(const ServerConfig& config) {
    std::unique_ptr<TlsContext> tls;
    if (config.servesTls()) {
        tls = TlsContext::FromFiles(config.tlsCertificate, config.tlsKey);
        if (!tls) return nullptr;
    }
    auto store = ServerStore::Open(config.databasePath, config.storeLimits, static_cast<std::size_t>(config.threads));
    if (!store) return nullptr;
    const auto seed = RemoteSettings::FromObject(config.remoteSettingsJson);
    if (!seed || !store->SeedSettings(*seed)) {
        spdlog::error("storage: the remote settings could not be seeded");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(config, std::move(store), std::move(tls));
    // Runs on the object in its final place on the heap, because the handlers keep its address.
    impl->Configure();
    return std::unique_ptr<SequinServer>(new SequinServer(std::move(impl)));
}

SequinServer::SequinServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SequinServer::~SequinServer() { Stop(); }

std::optional<int> SequinServer::Start() {
    // A second Start while serving returns none and leaves the running reactor alone; after Stop
    // the pointer is null and Start binds anew.
    if (impl_->connections) return std::nullopt;
    const ServerConfig& config = impl_->config;
    auto listener = ListenSocket::Bind(config.host, config.port);
    if (!listener) return std::nullopt;
    // Taken before the listener is moved into the reactor; for port 0 it holds the port the system
    // chose.
    const SocketAddress bound = listener->address();
    if (!impl_->tls && !bound.IsLoopback() && !config.allowPlainHttp) {
        spdlog::error("http: plain HTTP on {} would let anyone on the way read and replay the devices' "
                      "identities; give tls_certificate and tls_key, or set allow_plain_http behind a TLS proxy",
                      config.host);
        return std::nullopt;
    }
    impl_->connections = std::make_unique<ConnectionReactor>(std::move(listener), config.limits, impl_->tls.get(),
                                                             impl_->http, config.threads);
    impl_->connections->Start();
    spdlog::info("http: listening on {}:{}{}", config.host, bound.port, impl_->tls ? " (HTTPS)" : "");
    return bound.port;
}

// Does nothing when not serving, so the destructor may call it at any time.
void SequinServer::Stop() {
    if (!impl_->connections) return;
    impl_->connections->Stop();
    impl_->connections.reset();
}

ServerStore& SequinServer::store() { return *impl_->store; }
