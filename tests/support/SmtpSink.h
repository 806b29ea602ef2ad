#pragma once
// The SMTP sink (tools/smtp-sink) as a test fixture: a server on 127.0.0.1 that
// keeps every message it is sent, until the object dies, with a submission
// program (msmtp) configured to deliver to it. Nothing leaves the machine.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PeerProcess.h"

namespace Dravenco::Testing {

class SmtpSink {
public:
    // A message as it arrived, and what a mail reader makes of it (UTF-8).
    struct Received {
        std::string raw;
        std::vector<std::string> envelopeRecipients;
        std::string to;
        std::string subject;
        std::string body;
    };

    // Throws std::runtime_error with the sink's complaint when it does not start.
    SmtpSink();
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // A sendmail-compatible program that submits to this sink.
    const std::filesystem::path& SubmissionProgram() const { return submissionProgram_; }
    // Every message accepted so far, in order.
    std::vector<Received> Messages() const;

private:
    std::filesystem::path folder_;
    std::unique_ptr<PeerProcess> peer_;
    std::filesystem::path submissionProgram_;
};

}  // namespace Dravenco::Testing
