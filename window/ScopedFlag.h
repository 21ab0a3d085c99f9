#pragma once

namespace tarvex {

// Sets a flag for as long as it lives, and clears it however the scope is
// left, an exception included: "an activation is under way", "this move is
// our own".
class ScopedFlag {
public:
    explicit ScopedFlag(bool &flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &flag_;
};

} // namespace tarvex
