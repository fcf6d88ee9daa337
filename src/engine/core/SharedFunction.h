#pragma once

#include <type_traits>
#include <utility>

template <class Signature>
class SharedFunction;

// A callback whose copies share one target, for the main thread only. It
// accepts move-only lambdas, may be reassigned or destroyed by its own target
// during a call, and costs far less to compile than std::function.
template <class Result, class... Args>
class SharedFunction<Result(Args...)> {
public:
    SharedFunction() = default;
    SharedFunction(decltype(nullptr)) {}

    template <class F>
        requires(!std::is_same_v<F, SharedFunction> && std::is_invocable_v<F&, Args...>)
    SharedFunction(F function) {
        if constexpr (requires { function.operator bool(); } || std::is_pointer_v<F>) {
            if (!function) return;
        }
        _target = new TargetOf<F>(std::move(function));
    }

    SharedFunction(const SharedFunction& other) : _target(other._target) {
        if (_target) ++_target->users;
    }
    SharedFunction(SharedFunction&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    SharedFunction& operator=(SharedFunction other) noexcept {
        std::swap(_target, other._target);
        return *this;
    }
    ~SharedFunction() {
        if (_target && --_target->users == 0) delete _target;
    }

    explicit operator bool() const { return _target != nullptr; }

    // Calling an empty function does nothing and yields a default result.
    Result operator()(Args... args) const {
        if (!_target) return Result();
        const SharedFunction pinned = *this;
        return pinned._target->Call(static_cast<Args&&>(args)...);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual Result Call(Args... args) = 0;
        int users = 1;
    };

    template <class F>
    struct TargetOf final : Target {
        explicit TargetOf(F&& source) : function(std::move(source)) {}
        Result Call(Args... args) override { return static_cast<Result>(function(static_cast<Args&&>(args)...)); }
        F function;
    };

    Target* _target = nullptr;
};
