#pragma once
// Results of operations that can fail for reasons outside the program (files,
// keys): either a value or the text that tells the user what went wrong.

#include <optional>
#include <string>
#include <utility>

namespace numora::common {

class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Error(std::string message) {
        Status s;
        s.failed_ = true;
        s.message_ = std::move(message);
        return s;
    }
    bool ok() const { return !failed_; }
    const std::string& message() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    static Outcome Error(std::string message) { return Outcome(std::move(message), 0); }
    static Outcome Error(const Status& status) { return Outcome(status.message(), 0); }

    bool ok() const { return value_.has_value(); }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const std::string& error() const { return error_; }

private:
    Outcome(std::string message, int) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace numora::common
