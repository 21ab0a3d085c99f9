#pragma once

#include <exception>

namespace tarvex {

// Thrown by the page's dialog when an activation comes to a question that
// the user has not answered yet. Deliberately not a RuntimeError, so error
// trapping lets it through: the run stops where it is, and WebForm1 drops
// what it did. Once the page has the answer, the activation runs again from
// its start, with that answer and the ones before it.
class AnswerAwaited : public std::exception {
public:
    const char *what() const noexcept override { return "the activation waits for an answer"; }
};

} // namespace tarvex
