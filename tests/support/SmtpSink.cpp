/*
 * Runs a local SMTP sink and writes a small program that can be called in place of sendmail. A
 * message goes from that program through msmtp to the sink, whose numbered files Messages reads
 * back. The sink must start first, because its ready line is the port that the msmtp configuration
 * needs.
 */
#include "tests/support/SmtpSink.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text, std::filesystem::perms perms) {
    // The stream is closed by the end of this statement, so the text is written before the mode is
    // set.
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::permissions(path, perms);
}

}  // namespace

SmtpSink::SmtpSink() {
    std::string folderName = (std::filesystem::temp_directory_path() / "x571m-smtp-sink-XXXXXX").string();
    if (!mkdtemp(folderName.data())) throw std::runtime_error("SmtpSink: cannot make a temporary folder");
    folder_ = folderName;
    std::filesystem::create_directory(folder_ / "mail");
    try {
        peer_ = std::make_unique<PeerProcess>(X571M_SOURCE_DIR "/tools/smtp-sink/smtp_sink.py",
                                              std::vector<std::string>{(folder_ / "mail").string()},
                                              folder_ / "stderr.txt");
    } catch (const std::runtime_error& error) {
        // As the constructor is about to throw, no destructor will remove the folder.
        std::filesystem::remove_all(folder_);
        throw std::runtime_error(std::string("SmtpSink: the sink did not start: ") + error.what());
    }

    // msmtp refuses a configuration that others may read.
    using std::filesystem::perms;
    const auto configuration = folder_ / "msmtprc";
    WriteFile(configuration,
              "account default\nhost 127.0.0.1\nport " + peer_->ReadyLine() +
                  "\nfrom postbox@localhost\nauth off\ntls off\n",
              perms::owner_read | perms::owner_write);
    submissionProgram_ = folder_ / "sendmail";
    // "$@" hands on the caller's arguments unsplit, and exec makes msmtp's exit status that of the
    // script. The single quotes let the path hold blanks.
    WriteFile(submissionProgram_, "#!/bin/sh\nexec /usr/bin/msmtp --file='" + configuration.string() + "' \"$@\"\n",
              perms::owner_all);
}

SmtpSink::~SmtpSink() {
    // Ends the sink before the folder it was given for its mail is removed.
    peer_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<SmtpSink::Received> SmtpSink::Messages() const {
    std::vector<Received> messages;
    // Files count from 1, and the first missing .eml ends the list: with 1, 2 and 4 present, two
    // messages come back.
    for (int n = 1;; ++n) {
        const auto stem = folder_ / "mail" / std::to_string(n);
        if (!std::filesystem::exists(stem.string() + ".eml")) return messages;
        Received message{TempFolder::Read(stem.string() + ".eml"), {}, TempFolder::Read(stem.string() + ".to"),
                         TempFolder::Read(stem.string() + ".subject"), TempFolder::Read(stem.string() + ".body")};
        // The .rcpt file holds one recipient a line.
        std::istringstream recipients(TempFolder::Read(stem.string() + ".rcpt"));
        for (std::string line; std::getline(recipients, line);) message.envelopeRecipients.push_back(line);
        messages.push_back(std::move(message));
    }
}

}  // namespace Dravenco::Testing
