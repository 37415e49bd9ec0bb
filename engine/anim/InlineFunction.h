// A callable kept in room of its own: a lambda whose captures fit in `Room` bytes is stored in place, so
// starting a delayed call or a tween's callback allocates nothing (std::function keeps only two pointers
// in place and allocates for anything larger). A bigger callable goes to the heap as std::function's
// would. Move-only; empty when default-made, made from nullptr, or moved from.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Sig, std::size_t Room = 96>
class InlineFunction;

template <class R, class... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && !std::is_same_v<D, std::nullptr_t> &&
             std::is_invocable_r_v<R, D&, Args...>) InlineFunction(F&& f) {
        // An empty std::function or function pointer stays empty, as it would in std::function.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;
        }
        if constexpr (fitsInPlace<D>()) {
            ::new (static_cast<void*>(_room)) D(std::forward<F>(f));
            _ops = &inPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(_room) = new D(std::forward<F>(f));
            _ops = &onHeapOps<D>;
        }
    }
    InlineFunction(InlineFunction&& o) noexcept { take(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) { return _ops->call(_room, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);  // move-constructs into `to` and destroys `from`
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr bool fitsInPlace() {
        return sizeof(D) <= Room && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static inline const Ops inPlaceOps = {
        [](void* p, Args&&... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...); },
        [](void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };
    template <class D>
    static inline const Ops onHeapOps = {
        [](void* p, Args&&... a) -> R {
            return std::invoke(**static_cast<D**>(p), std::forward<Args>(a)...);
        },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); },
    };

    void take(InlineFunction& o) noexcept {
        if (!o._ops) return;
        o._ops->move(o._room, _room);
        _ops = o._ops;
        o._ops = nullptr;
    }
    void reset() {
        if (_ops) _ops->destroy(_room);
        _ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _room[Room];
    const Ops* _ops = nullptr;
};

}  // namespace eng
