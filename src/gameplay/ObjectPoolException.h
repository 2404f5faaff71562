#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Orvane {

// Misuse of a pool: taking before it can create, or growing a pool that cannot.
class ObjectPoolException : public std::runtime_error {
public:
    ObjectPoolException() : std::runtime_error("ObjectPoolException") {}
    explicit ObjectPoolException(const std::string& message) : std::runtime_error(message) {}
    ObjectPoolException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

} // namespace Orvane
