#pragma once
// Resumable routines as C++20 coroutines. A function returning Routine may co_await:
//   Wait::Seconds(s)      game seconds (scaled time); resumes in a later frame
//   Wait::RealSeconds(s)  unscaled seconds
//   Wait::NextFrame()     the routine phase of the next frame
//   Wait::EndOfFrame()    the end-of-frame phase (after rendering) of this frame
//   Wait::Until(pred)     the first routine phase in which pred() is true
//   another Routine       started at once on the same owner; this one goes on when it ends
//   a RoutineHandle       a routine already started; this one goes on when it ends
// Starting a routine (Component::StartRoutine) runs its body at once up to the first wait.
// Do not write a lambda that captures by value a type with a destructor inside a co_await
// expression (GCC 12 destroys such a temporary twice); name it first.
// When routines resume within a frame is written down in World.h.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineRunner;
struct RoutineState;

enum class WaitKind : unsigned char { Ready, NextFrame, GameTime, RealTime, Condition, EndOfFrame, Routine };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set when started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine starts it on the awaiting routine's owner.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Shared by the runner and the handles: outlives the coroutine frame.
struct RoutineState {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    RoutineRunner* runner = nullptr;
    WaitKind wait = WaitKind::Ready;
    double until = 0;                 // GameTime / RealTime target
    unsigned long long waitFrame = 0; // frame in which the wait began
    bool waitBeganAtEndOfFrame = false;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool finished = false;  // ended, stopped or threw
    bool stopRequested = false;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsDone() const { return !state_ || state_->finished; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace Wait {

struct Timed {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Frame {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Condition {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Timed Seconds(double s) { return {WaitKind::GameTime, s}; }
inline Timed RealSeconds(double s) { return {WaitKind::RealTime, s}; }
inline Frame NextFrame() { return {WaitKind::NextFrame}; }
inline Frame EndOfFrame() { return {WaitKind::EndOfFrame}; }
// GCC 12 destroys a closure temporary inside a co_await expression twice. A predicate whose
// captures have destructors (a shared_ptr, a string) must be named before the co_await; one
// that captures references or plain values may be written inline.
template <class F>
Condition Until(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name this predicate before co_await: it captures a value with a destructor");
    return {std::function<bool()>(std::forward<F>(predicate))};
}

}  // namespace Wait
}  // namespace engine
