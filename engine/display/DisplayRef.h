// A weak, non-owning handle to a display object: get() answers nullptr once the object is destroyed.
// Used where the engine keeps pointers across user callbacks (touch targets, dispatch chains).
#pragma once
#include <cstdint>

namespace eng {

class DisplayObject;

class DisplayRef {
public:
    DisplayRef() = default;
    DisplayRef(const DisplayObject* object);  // NOLINT: implicit on purpose
    DisplayObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const DisplayRef& o) const { return _object == o._object && _serial == o._serial; }

private:
    const DisplayObject* _object = nullptr;
    std::uint64_t _serial = 0;
};

}  // namespace eng
