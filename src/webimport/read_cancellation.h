#pragma once

#include <exception>
#include <stop_token>

namespace recipe {

// Thrown by the page reader when its caller asked it to stop. It is no failure to show: the caller
// that cancelled knows why.
class ReadCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "reading cancelled"; }
};

// The caller's stop request as the reader sees it. A default one never asks to stop. check() is
// cheap (one atomic load), so the reader calls it every few thousand steps; every loop of the reader
// that can run long calls it, so a cancel ends the reading within milliseconds.
class Cancellation {
public:
    Cancellation() = default;
    explicit Cancellation(std::stop_token token) noexcept
        : token_(std::move(token))
    { }

    bool requested() const noexcept { return token_.stop_requested(); }
    void check() const
    {
        if (requested())
            throw ReadCancelled();
    }

private:
    std::stop_token token_;
};

} // namespace recipe
