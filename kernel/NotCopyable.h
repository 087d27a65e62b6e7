#pragma once
// Base of objects that have an identity of their own and are never copied.
namespace Veltrin {

class NotCopyable {
protected:
    NotCopyable() = default;
    ~NotCopyable() = default;

public:
    NotCopyable(const NotCopyable&) = delete;
    NotCopyable& operator=(const NotCopyable&) = delete;
};

} // namespace Veltrin
