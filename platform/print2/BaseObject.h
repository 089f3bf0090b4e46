#pragma once
// Reference-counted base of every object the print library shares with its callers, and the
// intrusive pointer that holds such objects.

#include <cstddef>
#include <string>
#include <utility>

namespace zupoprint2 {

// An object starts with the count 0; the first BaseIntrusivePtr takes it to 1 and the last one
// that lets go deletes it. Objects that are never put into a BaseIntrusivePtr (locals on the
// stack, members) are unaffected by the count. Copies start with a count of their own.
class BaseObject {
public:
    BaseObject() = default;
    BaseObject(const BaseObject&) : count_(0) {}
    BaseObject& operator=(const BaseObject&) { return *this; }
    virtual ~BaseObject();

    // A short description of the object for diagnostics.
    virtual std::string dump() const;

    void addRef() const { ++count_; }
    // Drops one reference; deletes the object when none is left.
    void release() const;
    long getRefCount() const { return count_; }

private:
    mutable long count_ = 0;
};

template <class T>
class BaseIntrusivePtr {
public:
    BaseIntrusivePtr() = default;
    BaseIntrusivePtr(std::nullptr_t) {}
    BaseIntrusivePtr(T* p) : p_(p)
    {
        if (p_)
            p_->addRef();
    }
    BaseIntrusivePtr(const BaseIntrusivePtr& o) : p_(o.p_)
    {
        if (p_)
            p_->addRef();
    }
    BaseIntrusivePtr(BaseIntrusivePtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    BaseIntrusivePtr(const BaseIntrusivePtr<U>& o) : p_(o.get())
    {
        if (p_)
            p_->addRef();
    }
    ~BaseIntrusivePtr()
    {
        if (p_)
            p_->release();
    }

    BaseIntrusivePtr& operator=(BaseIntrusivePtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { BaseIntrusivePtr().swap(*this); }
    void reset(T* p) { BaseIntrusivePtr(p).swap(*this); }
    void swap(BaseIntrusivePtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b)
{
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b)
{
    return a.get() != b.get();
}

// Type-tested down-cast; empty when the object is of another class.
template <class T, class U>
BaseIntrusivePtr<T> intrusive_dynamic_cast(const BaseIntrusivePtr<U>& p)
{
    return BaseIntrusivePtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace zupoprint2
