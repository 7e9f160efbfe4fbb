#pragma once
// The device's local date and time, as the app stamps designs and counts days with it. Reads
// the system clock unless a source was given (tests fix the day).
#include <ctime>
#include <functional>

namespace engine {

class LocalClock {
public:
    using Source = std::function<std::tm()>;

    LocalClock();
    explicit LocalClock(Source source);

    std::tm Now() const { return source_(); }
    void Set(Source source);

    // The system's local time now.
    static std::tm SystemNow();

private:
    Source source_;
};

}  // namespace engine
