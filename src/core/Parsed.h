#pragma once

#include <string>
#include <utility>

// A value read from outside input, or the reason it could not be read.
template <class T> struct Parsed {
    T value{};
    std::string error;  // empty when the value was read

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Parsed Fail(std::string reason) {
        Parsed p;
        p.error = std::move(reason);
        return p;
    }
};

// The outcome of a step that produces no value: empty error means it worked.
struct Status {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Status Fail(std::string reason) { return Status{std::move(reason)}; }
};
