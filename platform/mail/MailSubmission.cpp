/*
 * Sends a mail by running an external program with the composed message as its input, and turns
 * each way this can go wrong into a MailError. SubmitMail refuses bad fields before anything is
 * started, RunWithInput then runs the program under the time limit, and CheckEnd judges how it
 * ended. A normal return means exit status 0 with the whole message taken.
 */
#include "platform/mail/MailSubmission.h"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

#include "platform/mail/MailError.h"
#include "platform/mail/RunWithInput.h"

namespace Dravenco::Platform {

namespace {

constexpr const char* kDefaultProgram = "/usr/sbin/sendmail";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Fractions are kept: 1500 ms reads "1.5".
std::string Seconds(std::chrono::milliseconds time) {
    std::ostringstream text;
    text << std::chrono::duration<double>(time).count();
    return text.str();
}

// The order matters. A program stopped at the limit may also show a signal and unread input, so
// the timeout is reported first. WEXITSTATUS has meaning only once an end by signal is ruled out.
// Unread input comes last, as an exit status says more about the cause.
void CheckEnd(const ProgramEnd& end, const std::string& program, std::chrono::milliseconds limit) {
    const std::string name = "The mail submission program " + Quoted(program);
    if (end.timedOut)
        throw MailError(MailResult::Failed, name + " did not end within " +
                                                Seconds(limit) + " s and was stopped.");
    if (WIFSIGNALED(end.waitStatus))
        throw MailError(MailResult::Failed, name + " was ended by signal " + std::to_string(WTERMSIG(end.waitStatus)) +
                                                " (" + sigdescr_np(WTERMSIG(end.waitStatus)) + ").");
    if (WEXITSTATUS(end.waitStatus) != 0)
        throw MailError(MailResult::Failed,
                        name + " failed with exit status " + std::to_string(WEXITSTATUS(end.waitStatus)) + ".");
    if (!end.inputTaken)
        throw MailError(MailResult::Failed, name + " ended before it had read the whole message.");
}

}  // namespace

std::string SubmissionProgram() {
    const char* configured = std::getenv("X571M_SENDMAIL");
    // A variable that is set but empty counts as unset.
    return configured && *configured ? configured : kDefaultProgram;
}

void SubmitMail(const SimpleMail& mail, const std::string& program, std::chrono::milliseconds limit) {
    // After "--" nothing is an option to a conforming program; the refusal also
    // covers the ones that scan every argument for options.
    if (mail.recipient.starts_with("-"))
        throw MailError(MailResult::Refused,
                        "The recipient " + Quoted(mail.recipient) + " begins with \"-\"; no mail was sent.");
    // Composed before the start, so a refused field leaves no program running.
    const std::string message = ComposeMessage(mail);
    ProgramEnd end;
    try {
        // The first argument repeats the program's name, as argv[0]. The recipient is passed as
        // one argument without a shell, so blanks and quotes in it have no special effect.
        end = RunWithInput(program, {program, "-i", "--", mail.recipient}, message, limit);
    } catch (const std::system_error& error) {
        throw MailError(MailResult::Unavailable, "Cannot start the mail submission program " + Quoted(program) + ": " +
                                                     error.code().message() + ".");
    }
    CheckEnd(end, program, limit);
}

}  // namespace Dravenco::Platform
