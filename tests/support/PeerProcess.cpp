/*
 * Starts a Python script with pipes on its standard input and output, and returns from the
 * constructor only after the script's first line. The input pipe then serves two ends: SendLine
 * writes to it, and closing it tells the peer to finish. Stop does that closing and reaps the
 * child. The constructor calls Stop itself on failure, because a destructor does not run for an
 * object whose constructor threw.
 */
#include "tests/support/PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace Dravenco::Testing {

namespace {

constexpr int kStartMilliseconds = 20000;
constexpr auto kStopWait = std::chrono::seconds(10);

// The first line the peer prints; empty when it ends or stays silent.
std::string ReadFirstLine(int fd) {
    std::string line;
    // One deadline covers the whole line, not each byte: a peer that prints a character every 15
    // seconds still runs out of time after 20.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
        char c;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the output was closed before a newline came; the part of a line read so far
        // is dropped.
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& arguments,
                         const std::filesystem::path& errorFile) {
    int toPeer[2];
    int fromPeer[2];
    // Without O_CLOEXEC the peer would inherit the write end of its own input and never see it
    // close. The copies made by dup2 below do not carry the flag, so they survive the exec.
    if (pipe2(toPeer, O_CLOEXEC) != 0) throw std::runtime_error("PeerProcess: pipe failed");
    if (pipe2(fromPeer, O_CLOEXEC) != 0) {
        close(toPeer[0]);
        close(toPeer[1]);
        throw std::runtime_error("PeerProcess: pipe failed");
    }
    stdinToPeer_ = toPeer[1];

    std::vector<std::string> words{"/usr/bin/python3", "-B", script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv borrows the strings' buffers, so words must not change until the spawn has returned.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The peer's ends are closed here: with the output's write end still open in this process, a
    // peer that died early would give no end of file, and ReadFirstLine would wait its full time.
    close(toPeer[0]);
    close(fromPeer[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(fromPeer[0]);
        Stop();
        throw std::runtime_error("PeerProcess: cannot start /usr/bin/python3");
    }

    readyLine_ = ReadFirstLine(fromPeer[0]);
    close(fromPeer[0]);
    if (readyLine_.empty()) {
        // Stop comes before the read, so that the peer has ended and its error text is complete.
        Stop();
        throw std::runtime_error(TempFolder::Read(errorFile));
    }
}

PeerProcess::~PeerProcess() { Stop(); }

void PeerProcess::SendLine(const std::string& line) const {
    const std::string text = line + "\n";
    // A pipe may take only part of the text; the loop goes on from the first byte not yet written.
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t written = write(stdinToPeer_, text.data() + sent, text.size() - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("PeerProcess: the peer's input is closed");
        sent += static_cast<size_t>(written);
    }
}

void PeerProcess::Stop() {
    if (stdinToPeer_ >= 0) {
        close(stdinToPeer_);
        stdinToPeer_ = -1;
    }
    // Also keeps -1 from waitpid, where it stands for any child, and makes a second call harmless.
    if (pid_ <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            // This wait may block: after SIGKILL the child is only left to be reaped.
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

}  // namespace Dravenco::Testing
