#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {
namespace {
// Fixed steps of 1/60 s add up with rounding; a wait of 1 s must end after 60 of them.
constexpr double kTimeSlack = 1e-9;

bool IsEnded(const std::shared_ptr<RoutineState>& s) { return s->status == RoutineStatus::Done; }

}  // namespace

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    const RoutineList all = std::move(routines_);
    routines_.clear();
    for (const auto& s : all) s->status = RoutineStatus::Done;
    // Latest first, so that children go before the parents whose frames they may refer to.
    for (auto it = all.rbegin(); it != all.rend(); ++it) Close(**it);
}

RoutineHandle RoutineRunner::Start(Routine routine, Component& owner) {
    if (!routine.valid()) return {};
    return RoutineHandle(Launch(routine.Release(), owner, nullptr));
}

std::shared_ptr<RoutineState> RoutineRunner::Launch(Routine::Handle coroutine, Component& owner,
                                                    const RoutineState* parent) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = coroutine;
    state->coroutine.promise().state = state.get();
    state->owner = &owner;
    state->runner = this;
    state->parent = parent;
    routines_.push_back(state);
    // Ended entries leave the owner's list before it would grow, which keeps starts amortised O(1).
    if (!owner.routines_) owner.routines_ = std::make_unique<RoutineList>();
    RoutineList& owned = *owner.routines_;
    if (owned.size() == owned.capacity()) std::erase_if(owned, IsEnded);
    owned.push_back(state);
    Resume(*state);
    return state;
}

bool RoutineRunner::StartAwaited(Routine::Handle child, RoutineState& parent) {
    std::shared_ptr<RoutineState> state = Launch(child, *parent.owner, &parent);
    if (state->status == RoutineStatus::Done) return false;
    AwaitEnd(parent, state);
    return true;
}

void RoutineRunner::AwaitEnd(RoutineState& waiter, const std::shared_ptr<RoutineState>& awaited) {
    waiter.wait = WaitKind::Routine;
    waiter.awaited = awaited;
    std::erase_if(awaited->waiters, [](const std::weak_ptr<RoutineState>& w) { return w.expired(); });
    awaited->waiters.push_back(waiter.weak_from_this());
}

void RoutineRunner::BeginWait(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    const auto frame = time_.frameCount;
    switch (kind) {
        case WaitKind::EndOfFrame: state.dueFrame = inEndOfFrame_ ? frame + 1 : frame; break;
        case WaitKind::Condition: state.dueFrame = frame; break;
        default: state.dueFrame = frame + 1; break;
    }
}

void RoutineRunner::Resume(RoutineState& state) {
    state.wait = WaitKind::Ready;
    state.status = RoutineStatus::Running;
    state.coroutine.resume();
    if (state.status == RoutineStatus::Running && !state.coroutine.done()) state.status = RoutineStatus::Suspended;
    else Finish(state);
}

void RoutineRunner::Finish(RoutineState& state) {
    if (state.status == RoutineStatus::Done) return;
    state.status = RoutineStatus::Done;
    Close(state);
}

void RoutineRunner::Close(RoutineState& state) {
    if (!state.coroutine) return;  // closed already
    // The child first: it may hold references into this routine's frame. A child whose body
    // is running (it stopped this routine) keeps the frame until it has ended.
    if (state.awaited && state.awaited->parent == &state) {
        RoutineState& child = *state.awaited;
        Stop(child);
        if (child.status == RoutineStatus::Done) Close(child);
        if (child.coroutine) {
            child.closeAfter = state.shared_from_this();
            return;
        }
    }
    state.awaited.reset();
    state.coroutine.destroy();
    state.coroutine = {};
    state.condition = nullptr;
    const std::vector<std::weak_ptr<RoutineState>> waiters = std::move(state.waiters);
    state.waiters.clear();
    for (const auto& w : waiters) {
        const std::shared_ptr<RoutineState> other = w.lock();
        if (other && other->status == RoutineStatus::Suspended && other->wait == WaitKind::Routine &&
            other->awaited.get() == &state) {
            other->awaited.reset();
            Resume(*other);
        }
    }
    if (const std::shared_ptr<RoutineState> parent = std::move(state.closeAfter)) Close(*parent);
}

void RoutineRunner::Stop(RoutineState& state) {
    switch (state.status) {
        case RoutineStatus::Done: return;
        case RoutineStatus::Running:
        case RoutineStatus::Stopping: state.status = RoutineStatus::Stopping; return;  // ends when it yields
        case RoutineStatus::Suspended: Finish(state); return;
    }
}

void RoutineRunner::StopAllOf(Component& owner) {
    if (!owner.routines_) return;
    RoutineList owned = std::move(*owner.routines_);
    owner.routines_->clear();
    // All are marked before any is closed, so that none of them goes on when another one ends.
    // Running ones end when they yield; the suspended ones are closed here.
    for (auto& s : owned) {
        if (s->status == RoutineStatus::Running) s->status = RoutineStatus::Stopping;
        if (s->status != RoutineStatus::Suspended) {
            s.reset();
            continue;
        }
        s->status = RoutineStatus::Done;
    }
    for (const auto& s : owned)
        if (s) Close(*s);
}

bool RoutineRunner::IsDue(const RoutineState& s) const {
    if (time_.frameCount < s.dueFrame) return false;
    switch (s.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return time_.time + kTimeSlack >= s.until;
        case WaitKind::RealTime: return time_.realtimeSinceStartup + kTimeSlack >= s.until;
        case WaitKind::Condition: return s.condition && s.condition();
        default: return false;
    }
}

void RoutineRunner::RunTimedPhase() {
    // Routines started during the phase have already run to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.status == RoutineStatus::Suspended && IsDue(s)) Resume(s);
    }
    Compact();
}

void RoutineRunner::RunEndOfFramePhase() {
    inEndOfFrame_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.status == RoutineStatus::Suspended && s.wait == WaitKind::EndOfFrame && time_.frameCount >= s.dueFrame)
            Resume(s);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineRunner::Compact() { std::erase_if(routines_, IsEnded); }

std::size_t RoutineRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
        [](const std::shared_ptr<RoutineState>& s) { return !IsEnded(s); }));
}

}  // namespace engine
