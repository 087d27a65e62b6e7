#pragma once
// Intrusive reference counting and identity tags shared by every pixel object.
#include <atomic>
#include <cstdint>
#include <utility>

namespace Veltrin {

// Policy tag: the reference count is changed with atomic operations only.
struct MultiThreadedLocks {};

template <class Locks>
class RefCounted;

// Base of shared pixel data, processors and document objects. The count
// belongs to the object, never to its content: copies start at 0 again.
template <>
class RefCounted<MultiThreadedLocks> {
public:
    RefCounted() noexcept = default;
    RefCounted(const RefCounted&) noexcept {}
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    virtual ~RefCounted() = default;

    void addRef() const noexcept { refCount_.fetch_add(1, std::memory_order_relaxed); }
    // The holder whose decrement takes the count from 1 to 0 deletes the object.
    void release() const noexcept
    {
        if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int refCount() const noexcept { return refCount_.load(std::memory_order_acquire); }

private:
    mutable std::atomic<int32_t> refCount_{0};
};

// Identity of an object: a fresh number from one process-wide counter at every
// construction (copies and moves included); swapping contents keeps the tags.
class Tagged {
public:
    Tagged() noexcept : tag_(nextTag()) {}
    Tagged(const Tagged&) noexcept : tag_(nextTag()) {}
    Tagged(Tagged&&) noexcept : tag_(nextTag()) {}
    Tagged& operator=(const Tagged&) noexcept { return *this; }
    Tagged& operator=(Tagged&&) noexcept { return *this; }
    ~Tagged() = default;

    int tag() const noexcept { return tag_; }

private:
    static int nextTag() noexcept;
    int tag_;
};

// Intrusive owning pointer to any RefCounted object.
template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    RefPtr(T* p) noexcept : p_(p)
    {
        if (p_)
            p_->addRef();
    }
    RefPtr(const RefPtr& o) noexcept : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) noexcept : RefPtr(o.get())
    {}
    ~RefPtr()
    {
        if (p_)
            p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset() noexcept { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Clone policies of SharedPtr::Detach.
// A heap copy made with the pointee's copy constructor.
template <class T>
struct CloneViaCopyConstructor {
    static T* Clone(const T& o) { return new T(o); }
};
// The pointee's own virtual Clone(), for polymorphic objects.
template <class T>
struct CloneViaVirtualClone {
    static T* Clone(const T& o) { return static_cast<T*>(o.Clone()); }
};

// RefPtr of a persistent object: shared freely, never changed while shared.
// Detach() makes the pointee private to this holder before a change.
template <class T, class ClonePolicy = CloneViaCopyConstructor<T>>
class SharedPtr : public RefPtr<T> {
public:
    using RefPtr<T>::RefPtr;
    SharedPtr() noexcept = default;
    SharedPtr(const RefPtr<T>& o) noexcept : RefPtr<T>(o) {}
    template <class U, class P>
    SharedPtr(const SharedPtr<U, P>& o) noexcept : RefPtr<T>(o.get())
    {}

    // A pointee with more than one holder is replaced by its clone (count 1)
    // and loses this holder; a private or null pointee stays. Only the thread
    // that changes the object detaches, through the one path it holds.
    void Detach()
    {
        T* p = this->get();
        if (p && p->refCount() > 1) {
            RefPtr<T> fresh(ClonePolicy::Clone(*p));
            this->swap(fresh);
        }
    }
    // Detach, then the pointee for writing.
    T* ForChange()
    {
        Detach();
        return this->get();
    }
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace Veltrin
