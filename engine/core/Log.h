#pragma once
// Logging for the whole system. Warnings are always written; every other trace only while
// debug tracing is on (the app switches it from the stored integer "is_debug").
#include <fmt/core.h>

#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Debug(std::string_view message);

    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... args) {
        Warning(fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... args) {
        Error(fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Debugf(fmt::format_string<A...> f, A&&... args) {
        if (DebugEnabled()) Debug(fmt::format(f, std::forward<A>(args)...));
    }

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    // Tests and tools capture what was written; the sink sees every line that passes the gate.
    using Sink = void (*)(std::string_view level, std::string_view message);
    static void SetSink(Sink sink);
    // Writes go to standard error unless quiet (sequinsctl keeps standard output for JSON).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
