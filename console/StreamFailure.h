#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tarvex {

// Reading the input or writing the results failed, for a reason other than
// the end of the input: the console front end says why and stops. Not a
// RuntimeError, so error trapping lets it through.
class StreamFailure : public std::exception {
public:
    enum class Direction { Read, Write };

    StreamFailure(Direction direction, std::string cause) : direction_(direction), cause_(std::move(cause)) {}

    Direction direction() const noexcept { return direction_; }
    // Why, in German: "kein Platz mehr auf dem Gerät".
    const std::string &cause() const noexcept { return cause_; }
    const char *what() const noexcept override { return cause_.c_str(); }

private:
    Direction direction_;
    std::string cause_;
};

} // namespace tarvex
