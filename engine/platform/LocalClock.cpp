/*
 * Supplies the local date and time from a replaceable source; an empty source falls back to the
 * system clock, so Now can call it unchecked.
 */
#include "engine/platform/LocalClock.h"

namespace engine {

LocalClock::LocalClock() : source_(&SystemNow) {}

LocalClock::LocalClock(Source source) : source_(source ? std::move(source) : Source(&SystemNow)) {}

void LocalClock::Set(Source source) { source_ = source ? std::move(source) : Source(&SystemNow); }

std::tm LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace engine
