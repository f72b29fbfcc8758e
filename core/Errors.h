#pragma once
// The program's exceptions. Every failure inside a handler is one of these;
// the handler boundary catches it and shows the error box.
#include <stdexcept>
#include <string>

namespace veltra {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message), msg_(message) {}
    const std::string &message() const { return msg_; }

private:
    std::string msg_;
};

class ConvertError : public Error {
    using Error::Error;
};  // bad number text
class MathError : public Error {
    using Error::Error;
};  // floating-point fault
class FileError : public Error {
    using Error::Error;
};  // open/create failure
class ListError : public Error {
    using Error::Error;
};  // list index out of bounds

// A file that a save would replace is no longer what was loaded from it.
class FileChangedError : public Error {
public:
    FileChangedError(const std::string &path, const std::string &message)
        : Error(message), path(path) {}
    std::string path;
};

inline const char *kZeroDivide = "Floating point division by zero";
inline const char *kInvalidOp = "Invalid floating point operation";
inline const char *kOverflow = "Floating point overflow";
inline const char *kOutOfMemory = "Недостаточно памяти для этого действия, оно не выполнено";

[[noreturn]] inline void ThrowZeroDivide() { throw MathError(kZeroDivide); }
[[noreturn]] inline void ThrowInvalidOp() { throw MathError(kInvalidOp); }
[[noreturn]] inline void ThrowOverflow() { throw MathError(kOverflow); }

// The error box text: a full stop is appended unless the message is empty or
// ends in a control character, a blank or one of !"#$%&'()*+,-.
std::string ErrorBoxText(const std::string &message);

}  // namespace veltra
