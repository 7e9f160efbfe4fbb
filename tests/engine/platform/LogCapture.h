#pragma once
// Records the warnings written while it lives, for tests that expect a fault to be reported.
#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform_tests {

class LogCapture {
public:
    LogCapture() {
        Lines().clear();
        engine::Log::SetSink(&Record);
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some warning contains `part`.
    bool Warned(std::string_view part) const {
        for (const auto& line : Lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool AnyWarning() const { return !Lines().empty(); }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Record(std::string_view level, std::string_view message) {
        if (level == "warning") Lines().emplace_back(message);
    }
};

}  // namespace platform_tests
