// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>

// A value that tells its owner when it changes, so that `Font->Color = clRed`
// is all a handler writes and the control redraws itself.
template <class T> class TField {
public:
    TField() = default;
    explicit TField(T value)
        : value_(std::move(value))
    {
    }
    TField(const TField&) = delete;
    TField& operator=(const TField& other) { return *this = other.value_; }

    TField& operator=(const T& value)
    {
        if (!(value_ == value)) {
            value_ = value;
            if (changed_)
                changed_();
        }
        return *this;
    }
    operator const T&() const { return value_; }
    const T& operator()() const { return value_; }

    void SetOnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    T value_ {};
    std::function<void()> changed_;
};

// A value kept elsewhere (in a widget), read and written through two functions.
template <class T> class TProperty {
public:
    TProperty(std::function<T()> get, std::function<void(const T&)> set)
        : get_(std::move(get))
        , set_(std::move(set))
    {
    }
    TProperty(const TProperty&) = delete;
    TProperty& operator=(const TProperty& other) { return *this = static_cast<T>(other); }

    TProperty& operator=(const T& value)
    {
        set_(value);
        return *this;
    }
    operator T() const { return get_(); }
    T operator()() const { return get_(); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};
