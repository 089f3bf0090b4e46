#pragma once
// Exceptions of the print library. Both are standard exceptions; what() is the message.

#include <stdexcept>
#include <string>

namespace zupoprint2 {

class PrintException : public std::runtime_error {
public:
    PrintException(const std::string& message, const std::string& sourceFile, int line);
    ~PrintException() override;

    const std::string& getMessage() const { return message_; }
    const std::string& getSourceFile() const { return sourceFile_; }
    int getLine() const { return line_; }

private:
    std::string message_;
    std::string sourceFile_;
    int line_;
};

// Raised when an object is asked for something its current state does not allow.
class IllegalStateException : public PrintException {
public:
    IllegalStateException(const std::string& message, const std::string& sourceFile, int line);
    ~IllegalStateException() override;
};

} // namespace zupoprint2
