/*
 * Turns a JSON configuration file into server settings, on top of values the caller supplies. Each
 * known key is looked up on its own: a missing one keeps the current value, while a wrong type or
 * an out-of-range value is logged and ends the reading. The changes go into a copy of the base
 * settings, so a failure returns nothing and leaves the caller's settings as they were. Parsing of
 * HOST:PORT and the default paths and thread count live here as well.
 */
#include "server/ServerConfig.h"

#include "app/records/TamblinAES.h"
#include "server/api/RemoteSettings.h"
#include "engine/platform/Paths.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

// AES takes keys of 128, 192 or 256 bits; only the length in bytes is checked.
bool IsUsableKey(std::string_view key) {
    return key.size() == 16 || key.size() == 24 || key.size() == 32;
}

// Remote settings are read by type (bool, number, text), so only those kinds may appear.
bool IsTypedSettings(const Json& settings) { return RemoteSettings::FromObject(settings.dump()).has_value(); }

// Returns true for a missing key too, so false always means a wrong type. The conversion throws
// before the assignment, which leaves the target unchanged.
template <class T>
bool Take(const Json& file, const char* key, T& target) {
    const auto found = file.find(key);
    if (found == file.end()) return true;
    try {
        target = found->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        spdlog::error("config: \"{}\" has the wrong type", key);
        return false;
    }
}

// A count or size that must be above zero.
bool TakeSize(const Json& file, const char* key, std::size_t& target) {
    // Read as a signed number so that -1 is refused below instead of wrapping round to a huge
    // size.
    auto value = static_cast<std::int64_t>(target);
    if (!Take(file, key, value)) return false;
    if (value <= 0) {
        spdlog::error("config: \"{}\" must be above zero", key);
        return false;
    }
    target = static_cast<std::size_t>(value);
    return true;
}

bool TakeSeconds(const Json& file, const char* key, ConnectionLimits::Duration& target) {
    double seconds = std::chrono::duration<double>(target).count();
    if (!Take(file, key, seconds)) return false;
    if (!(seconds > 0) || seconds > 3600) {
        spdlog::error("config: \"{}\" must be a number of seconds above zero and at most 3600", key);
        return false;
    }
    target = std::chrono::duration_cast<ConnectionLimits::Duration>(std::chrono::duration<double>(seconds));
    return true;
}

bool ApplyLimits(const Json& file, ConnectionLimits& c, StoreLimits& s) {
    return TakeSize(file, "body_limit", c.bodyBytes) && TakeSize(file, "head_limit", c.headBytes) &&
           TakeSeconds(file, "idle_seconds", c.idle) && TakeSeconds(file, "head_seconds", c.head) &&
           TakeSeconds(file, "body_seconds", c.body) && TakeSeconds(file, "write_seconds", c.write) &&
           TakeSize(file, "connections_per_address", c.perAddress) &&
           TakeSize(file, "max_connections", c.total) && TakeSize(file, "design_limit", s.designBytes) &&
           TakeSize(file, "device_designs", s.designsPerDevice) &&
           TakeSize(file, "device_bytes", s.bytesPerDevice) && TakeSize(file, "wal_limit", s.walBytes);
}

// Writes into config as it goes, so after a false return some values may already be replaced; the
// caller must then discard it.
bool ApplyFile(const Json& file, ServerConfig& config) {
    std::string listen;
    if (!Take(file, "listen", listen) || !Take(file, "db", config.databasePath) ||
        !Take(file, "catalogue", config.cataloguePath) || !Take(file, "header_key", config.headerKey) ||
        !Take(file, "threads", config.threads) || !Take(file, "log_requests", config.logRequests) ||
        !Take(file, "tls_certificate", config.tlsCertificate) || !Take(file, "tls_key", config.tlsKey) ||
        !Take(file, "allow_plain_http", config.allowPlainHttp) ||
        !ApplyLimits(file, config.limits, config.storeLimits))
        return false;
    if (!listen.empty() && !config.SetListen(listen)) {
        spdlog::error("config: \"listen\" must be HOST:PORT");
        return false;
    }
    // Checks the merged result, so a bad key or thread count that came with the base settings is
    // refused as well.
    if (!IsUsableKey(config.headerKey) || config.threads < 1) {
        spdlog::error("config: header_key must be 16, 24 or 32 bytes, threads positive");
        return false;
    }
    if (config.tlsCertificate.empty() != config.tlsKey.empty()) {
        spdlog::error("config: tls_certificate and tls_key go together");
        return false;
    }
    // The object replaces the earlier settings whole; its keys are not merged with them.
    if (const auto settings = file.find("remote_settings"); settings != file.end()) {
        if (!IsTypedSettings(*settings)) {
            spdlog::error("config: remote_settings must be an object of booleans, integers and texts");
            return false;
        }
        config.remoteSettingsJson = settings->dump();
    }
    return true;
}

}  // namespace

ServerConfig::ServerConfig() : headerKey(TamblinAES::DefaultHeaderKey()) {}

std::optional<ServerConfig> ServerConfig::FromFile(const std::string& path, ServerConfig base) {
    std::ifstream in(path);
    if (!in) {
        spdlog::error("config: cannot read {}", path);
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so both
    // mistakes end in the message below.
    const Json file = Json::parse(in, nullptr, false);
    if (!file.is_object()) {
        spdlog::error("config: {} is not a JSON object", path);
        return std::nullopt;
    }
    if (!ApplyFile(file, base)) return std::nullopt;
    return base;
}

// Splits at the last colon, so "[::1]:8080" gives host "::1" and port 8080, while ":8080" is
// refused for its empty host. Host and port are assigned only after every check, so a refusal
// changes neither.
bool ServerConfig::SetListen(std::string_view hostPort) {
    const auto colon = hostPort.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view portText = hostPort.substr(colon + 1);
    int value = -1;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The end check refuses trailing characters, as in "80x"; an empty port already fails in
    // from_chars.
    if (error != std::errc() || end != portText.data() + portText.size() || value < 0 || value > 65535)
        return false;
    std::string_view name = hostPort.substr(0, colon);
    // An IPv6 address is written in brackets so that its colons stay apart from the port.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    host = std::string(name);
    port = value;
    return true;
}

std::string ServerConfig::DefaultDatabasePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the path is relative to the
    // working directory.
    if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/sequins/server.sqlite";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/sequins/server.sqlite";
}

// The app's assets folder: the build's, or the installed one when the server runs from an
// installation.
std::string ServerConfig::DefaultCataloguePath() {
    return (engine::Paths::AssetsDir() / "SequinApi_ALL_Sample.json").string();
}

int ServerConfig::DefaultThreads() {
    // Workers only run requests that have arrived whole; a few per core cover the waits on the
    // database's commits.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The core count may be reported as 0, hence the floor of 1 above. Up to 4 cores give 8
    // threads, and 16 cores give 32.
    return static_cast<int>(std::max(8u, 2 * cores));
}
