#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs synchronously up to
// its first suspension when started, then the world resumes it in the routine phase of each
// frame once what it waits for has happened:
//
//     Routine Blink() {
//         co_await Wait(0.5);      // seconds of game time (stops at time scale 0)
//         co_await NextFrame();
//         co_await Await(op);      // an AsyncOperation (scene load, web request)
//     }
//
// A routine stops when its object is deactivated or its component destroyed; its frame is
// destroyed at a suspension point, never while it runs.

#include "platform/engine/core/AsyncOperation.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace overmatch {

struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Operation };
    Kind kind = Kind::None;
    double seconds = 0;  // relative, as asked by the routine
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to its new owner (the world's routine runner).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {{RoutineWait::Kind::Seconds, seconds, nullptr}}; }
inline WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, nullptr}}; }
inline WaitAwaiter Await(std::shared_ptr<AsyncOperation> operation) {
    return {{RoutineWait::Kind::Operation, 0, std::move(operation)}};
}

}  // namespace overmatch
