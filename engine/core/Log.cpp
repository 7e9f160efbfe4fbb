/*
 * Sends each message to an optional sink and to a coloured standard error logger. Debug lines are
 * dropped before Write unless tracing is on, while warnings and errors go straight to it. The
 * switches and the sink pointer are atomics, so they can be changed while other threads log.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> g_debug{false};
std::atomic<bool> g_quiet{false};
std::atomic<Log::Sink> g_sink{nullptr};

spdlog::logger& Logger() {
    // Built on the first write to standard error and then reused, since spdlog refuses to register
    // the same name twice.
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("sequins");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

void Write(spdlog::level::level_enum level, std::string_view name, std::string_view message) {
    // The sink comes before the quiet check, so quiet mode silences standard error only.
    if (auto sink = g_sink.load()) sink(name, message);
    if (!g_quiet.load()) Logger().log(level, message);
}

}  // namespace

void Log::Warning(std::string_view message) { Write(spdlog::level::warn, "warning", message); }
void Log::Error(std::string_view message) { Write(spdlog::level::err, "error", message); }
void Log::Debug(std::string_view message) {
    if (g_debug.load()) Write(spdlog::level::debug, "debug", message);
}
void Log::SetDebugEnabled(bool enabled) { g_debug.store(enabled); }
bool Log::DebugEnabled() { return g_debug.load(); }
void Log::SetSink(Sink sink) { g_sink.store(sink); }
void Log::SetQuiet(bool quiet) { g_quiet.store(quiet); }

}  // namespace engine
