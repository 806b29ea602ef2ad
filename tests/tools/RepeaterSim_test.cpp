/*
 * Talks to a simulated repeater over its terminal path as a serial client would, and compares the
 * answers with the simulator's own log. Exchange opens and closes the port for one record, so the
 * simulator has to outlive each closing, and its log grows until ClearLog. The other tests check
 * that the process ends with the object and that a refused configuration comes back as an
 * exception.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "tests/support/RepeaterSim.h"

using Dravenco::Testing::RepeaterSim;

namespace {

// One exchange as the program makes it: open the port, send a record with even parity in bit 7,
// read the answer until the line is quiet, close the port.
std::string Exchange(const std::string& port, const std::string& record) {
    const int fd = open(port.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) throw std::runtime_error("cannot open " + port);
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    std::string line;
    // Parity is set by hand because raw mode carries plain 8-bit bytes: '1' is 0x31 with three
    // bits set, so it goes out as 0xB1, while ':' (0x3A, four bits) stays as it is.
    for (char c : record) line += static_cast<char>(std::popcount(static_cast<unsigned char>(c)) % 2 ? c | 0x80 : c);
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) throw std::runtime_error("write failed");
    std::string answer;
    pollfd ready{fd, POLLIN, 0};
    // The first byte may take 3 s; after that, 300 ms of silence ends the answer. A record that
    // gets no answer thus costs the full 3 s and returns "".
    while (poll(&ready, 1, answer.empty() ? 3000 : 300) > 0) {
        char buffer[64];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) answer += static_cast<char>(buffer[i] & 0x7F);
    }
    close(fd);
    return answer;
}

TEST(RepeaterSim, ServesItsTerminalAcrossOpeningsAndLogsEveryRecord) {
    RepeaterSim sim(R"({"nodes": {"1": {"readings": "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3"}}})");
    EXPECT_EQ(Exchange(sim.PortPath(), ":01180191074E"), ":01180191074E");
    // The bytes of a record sum to 0 modulo 256: 02+18+01+84+01+05 is A5 in hex, and 5B completes
    // it to 100. The answer carries the last five of the configured readings.
    EXPECT_EQ(Exchange(sim.PortPath(), ":0218018401055B"), ":0618018401AFB0B1B2B3E7");
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{":01180191074E", ":0218018401055B"}));
    EXPECT_EQ(sim.Sent(), (std::vector<std::string>{":01180191074E", ":0618018401AFB0B1B2B3E7"}));

    sim.ClearLog();
    EXPECT_EQ(Exchange(sim.PortPath(), ":01180491074B"), "");  // node 4 is absent
    EXPECT_EQ(sim.LogLines(), (std::vector<std::string>{"rx :01180491074B", "drop absent node 4"}));

    sim.UseAsSerialPort();
    EXPECT_EQ(std::string(getenv("X571M_SERIAL_PORT")), sim.PortPath());
}

TEST(RepeaterSim, LeavesNoProcessBehind) {
    pid_t pid;
    {
        RepeaterSim sim(R"({"nodes": {}})");
        pid = sim.Pid();
        ASSERT_EQ(kill(pid, 0), 0);
    }
    // Signal 0 only asks whether the process exists. A child that had ended but was not waited for
    // would still be found, so ESRCH also shows that it was reaped.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(RepeaterSim, ABadConfigurationThrowsTheSimulatorsReason) {
    try {
        RepeaterSim sim(R"({"faults": [{"fault": "gremlins"}]})");
        FAIL() << "a simulator with an unknown fault started";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("unknown fault 'gremlins'"), std::string::npos) << error.what();
    }
}

}  // namespace
