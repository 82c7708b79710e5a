#pragma once
// A value that its copies share until one of them changes it: for a large field that seldom
// changes, so that the copies of the fields a history keeps for every press cost a pointer.

#include <memory>
#include <utility>

template <class T>
class SharedValue {
public:
    SharedValue() : value_(empty()) {}
    SharedValue(T value) : value_(std::make_shared<T>(std::move(value))) {}  // NOLINT: a T is one

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }
    T& edit() {  // a copy of its own first, when shared
        if (value_.use_count() > 1) value_ = std::make_shared<T>(*value_);
        return *value_;
    }
    bool operator==(const SharedValue& other) const {
        return value_ == other.value_ || *value_ == *other.value_;
    }

private:
    // One empty value for every default: the state a run begins in costs no allocation.
    static const std::shared_ptr<T>& empty() {
        static const std::shared_ptr<T> none = std::make_shared<T>();
        return none;
    }

    std::shared_ptr<T> value_;
};
