#pragma once
// What became of a message handed to the mail submission program, and the
// error that says why it did not go out.
#include <stdexcept>
#include <string>

namespace Dravenco::Platform {

// The values are the exit codes of `postbox`; 1 keeps its old meaning, "no mail system".
enum class MailResult { Sent = 0, Unavailable = 1, Failed = 2, Refused = 3 };

class MailError : public std::runtime_error {
public:
    MailError(MailResult result, const std::string& text) : std::runtime_error(text), result_(result) {}
    MailResult Result() const { return result_; }

private:
    MailResult result_;
};

}  // namespace Dravenco::Platform
