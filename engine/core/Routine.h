#pragma once
// Resumable routines as C++20 coroutines, started on a component (Component::StartRoutine).
// Starting a routine runs its body at once up to its first wait. A function returning Routine
// may co_await:
//   Wait::Seconds(s)      game seconds (scaled time); resumes in a later frame
//   Wait::RealSeconds(s)  unscaled seconds; resumes in a later frame
//   Wait::NextFrame()     the routine phase of the next frame
//   Wait::EndOfFrame()    the end-of-frame phase (after rendering): this frame's, or the next
//                         frame's when the wait begins within that phase
//   Wait::Until(pred)     the first routine phase in which pred() is true
//   another Routine       a child: started at once on the same owner; this routine goes on as
//                         soon as the child ends (without suspending if it ends at once)
//   a RoutineHandle       a routine started on its own; this one goes on as soon as it ends
//   HttpTransfer::Ended() the first routine phase after the transfer ended (engine/platform/http)
//
// A routine ends when its body returns, when it throws (logged), or when it is stopped:
//   - through its handle (Component::StopRoutine), or with all of its owner's routines
//     (StopAllRoutines);
//   - when its owner's object becomes inactive in the hierarchy or is destroyed (disabling
//     only the component leaves its routines running);
//   - when its parent stops: a child started by co_await belongs to the routine awaiting it.
//     A routine awaited through its handle is independent and runs on.
// A routine stopped while suspended ends at once; one stopped while its own body runs (it
// stopped itself or its object, or its running child stopped it) ends at its next wait. An
// ended routine's frame is destroyed at once, children first, so the destructors of its locals
// run then (an HttpTransfer held there cancels its transfer); a parent stopped by its running
// child keeps its frame until that child has reached its next wait. Routines waiting for one that
// ended go on at once, in the order they began to wait, unless they are stopped too.
// Within a phase, routines resume in the order they were started; the phases of a frame are
// written down in World.h.
//
// Do not write a lambda that captures by value a type with a destructor inside a co_await
// expression (GCC 12 destroys such a temporary twice); name it first.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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

enum class RoutineStatus : unsigned char {
    Suspended,  // waiting; `wait` says for what
    Running,    // its body runs
    Stopping,   // stopped while its body runs (or about to be ended): ends at its next wait
    Done,       // ended, stopped or threw
};

// Shared by the runner, the owner and the handles: outlives the coroutine frame.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    RoutineRunner* runner = nullptr;
    RoutineStatus status = RoutineStatus::Suspended;
    WaitKind wait = WaitKind::Ready;
    unsigned long long dueFrame = 0;  // the first frame in which the wait may end
    double until = 0;                 // GameTime / RealTime target
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;  // the routine this one waits for
    // The routine that started this one by awaiting it; compared, never followed: a child
    // never outlives its parent.
    const RoutineState* parent = nullptr;
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one to end
    // A parent stopped while this child's body ran: its frame goes once this one has ended.
    std::shared_ptr<RoutineState> closeAfter;
};

// An owner's routines, in start order.
using RoutineList = std::vector<std::shared_ptr<RoutineState>>;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsDone() const { return !state_ || state_->status == RoutineStatus::Done; }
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
