#include "engine/core/RoutineRunner.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Fixed steps of 1/60 s add up with rounding; a wait of 1 s must end after 60 of them.
constexpr double kTimeSlack = 1e-9;
}  // namespace

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    for (auto& s : routines_) {
        if (s->coroutine) s->coroutine.destroy();
        s->coroutine = {};
        s->finished = true;
    }
    routines_.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->coroutine.promise().state = state.get();
    state->owner = owner;
    state->runner = this;
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

bool RoutineRunner::StartAwaited(Routine::Handle child, RoutineState& parent) {
    RoutineHandle h = Start(Routine(child), parent.owner);
    if (h.IsDone()) return false;
    parent.wait = WaitKind::Routine;
    parent.awaited = h.state();
    return true;
}

void RoutineRunner::BeginWait(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    state.waitFrame = time_.frameCount;
    state.waitBeganAtEndOfFrame = inEndOfFrame_;
}

void RoutineRunner::Resume(RoutineState& state) {
    state.wait = WaitKind::Ready;
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    if (state.stopRequested || state.coroutine.done()) Finish(state);
}

void RoutineRunner::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    if (state.coroutine) state.coroutine.destroy();
    state.coroutine = {};
    state.condition = nullptr;
    state.awaited.reset();
    // Routines that waited for this one go on at once, unless they are being stopped too.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& other = *routines_[i];
        if (!other.finished && !other.stopRequested && other.wait == WaitKind::Routine &&
            other.awaited.get() == &state) {
            other.awaited.reset();
            Resume(other);
        }
    }
}

void RoutineRunner::Stop(RoutineState& state) {
    if (state.finished) return;
    state.stopRequested = true;
    if (!state.running) Finish(state);  // a running routine is finished when it yields
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->finished) s->stopRequested = true;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (s.owner == owner && !s.running) Finish(s);
    }
}

bool RoutineRunner::IsDue(const RoutineState& s) const {
    const bool laterFrame = time_.frameCount > s.waitFrame;
    switch (s.wait) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::GameTime: return laterFrame && time_.time + kTimeSlack >= s.until;
        case WaitKind::RealTime: return laterFrame && time_.realtimeSinceStartup + kTimeSlack >= s.until;
        case WaitKind::Condition: return s.condition && s.condition();
        default: return false;
    }
}

void RoutineRunner::RunTimedPhase() {
    // Routines started during the phase have already run to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* s = routines_[i].get();
        if (!s->finished && !s->running && IsDue(*s)) Resume(*s);
    }
    Compact();
}

void RoutineRunner::RunEndOfFramePhase() {
    inEndOfFrame_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->running || s->wait != WaitKind::EndOfFrame) continue;
        if (!s->waitBeganAtEndOfFrame || time_.frameCount > s->waitFrame) Resume(*s);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineRunner::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

std::size_t RoutineRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
        [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}

}  // namespace engine
