#pragma once
// `postbox recipient subject text`: sends one e-mail and ends. It has no
// window; what it has to say goes to `messages` (standard error).
#include <ostream>

namespace Dravenco {

class PostboxApp {
public:
    explicit PostboxApp(std::ostream& messages) : messages_(messages) {}

    // Takes the first three arguments (a missing one is empty, later ones are
    // ignored), sends the mail and returns the exit code: 0 once the mail system
    // has accepted it, else the MailResult that says why not. A recipient that
    // is not UTF-8 is refused.
    int InitInstance(int argc, const char* const argv[]);

private:
    std::ostream& messages_;
};

}  // namespace Dravenco
