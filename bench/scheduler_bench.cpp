// The polling scheduler's own work against the line time of the shortest real
// transfer, one readings request of one block at 9600 baud: a call of the
// scheduler over a full network (254 nodes, each with 10 Modbus instruments)
// may cost at most 1% of it. The transfers fail at once (no port opens), so
// what is timed is the walk, the due tests, the state copies and the hand-over
// of the completions. Two walks are timed: every instrument due on every
// pass (each call ends at the next instrument), and nothing due anywhere
// (each call walks the whole network and finds nothing: the longest call).
// The median of the rounds counts, with the spread printed beside it.
// Usage: scheduler_bench [--calls N] [--runs R]
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "catalogue/LoadXMLResources.h"
#include "comm/HexRec.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InsMBNet.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"
#include "network/RxNext.h"
#include "platform/serial/SerialDevice.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double targetShare = 0.01;
constexpr int nodes = 254;
constexpr int subNodes = 10;

// A document with nothing behind it: completions are dropped unrun.
class BenchDoc final : public NetDoc {
public:
    BenchDoc() : net_(*this) {}
    InstrNetOpt* PINO() override { return &net_; }
    const InstrNetOpt* PINOC() const override { return &net_; }
    Connection Connect(const ConnFun&) override { return {}; }
    void PostSignal(int, DocSignal) const override {}
    bool SrLogPushMessage(const std::wstring&) override { return false; }
    void IsModifSet(bool) override {}
    D2TFun_Fun_wrap D2T() override {
        return {[this](const boost::function<void()>&) { ++handedOver_; }};
    }
    bool AllThreadsMustShutDown() const override { return false; }
    bool AllThreadsMustSuspend() const override { return false; }
    bool SerialThreadMustShutDown() const override { return false; }
    bool SerialThreadMustShutDown(bool) override { return false; }
    std::wstring Folder() const override { return L"."; }

    long handedOver_ = 0;

private:
    InstrNetOpt net_;
};

// Every readings task enabled with its retry flag: instruments that never
// deliver are due on every pass. With `due` off, no task is enabled.
template <typename Opt>
void Tasks(Opt& o, bool due) {
    o.xr_ = due, o.xt_ = due;
    o.yr_ = false, o.gr_ = false, o.hr_ = false;
}

void Build(InstrNet& net, bool due) {
    Node node(L"KC20");
    NodeOpt o = node.NOpt();
    Tasks(o, due);
    node.NOpt(o);
    MBNd sub(L"XC1");
    MBNdOpt mo = sub.NOpt();
    Tasks(mo, due);
    sub.NOpt(mo);
    for (int s = 1; s <= subNodes; ++s) node.SubMBNet().InsertNew(s, sub);
    for (int a = 1; a <= nodes; ++a) net.InsertNew(a, node);
}

// Microseconds per call in each of `runs` rounds of `calls` calls.
Bench::Spread MicrosecondsPerCall(bool due, long calls, long runs) {
    BenchDoc doc;
    InstrNetOpt& p = *doc.PINO();
    Build(p.NCPIN(), due);
    p.InvalidateLoop();
    const D2TFun_Fun_wrap d2t = doc.D2T();
    std::vector<double> perCall;
    for (long round = 0; round < runs; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        for (long i = 0; i < calls; ++i) RxNext(p, L".", d2t, nullptr);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        perCall.push_back(us / static_cast<double>(calls));
    }
    if (due != (doc.handedOver_ > 0)) throw std::runtime_error("the walk did not do what it was set up for");
    return Bench::SpreadOf(perCall);
}

// One readings request of one block and its answer, as characters of 10 bits
// (start, 7 data bits with parity, stop) at 9600 baud.
double ShortestTransferMicroseconds() {
    const IntelHex::HexRec request(2, 0x1801, 0x84, {0, 15});
    const IntelHex::HexRec answer(16, 0x1801, 0x84, VUC(16, 0));
    const size_t characters = request.Text().size() + answer.Text().size();
    return static_cast<double>(characters) * 10.0 / 9600.0 * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--calls", {20000, 3});
    const long calls = flags.size, runs = flags.runs;
    std::string pattern = (fs::temp_directory_path() / "x571m-scheduler-bench-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    int status = 0;
    try {
        PointLogStreamsAtFolder(folder);
        const std::wstring failure = LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false);
        if (!failure.empty()) throw std::runtime_error("the demo catalogue did not load");
        // No port opens: every transfer fails at once.
        Platform::SetSerialOpener([](const std::string&, uint32_t, uint32_t) -> Platform::SerialDevicePtr {
            errno = ENODEV;
            return nullptr;
        });
        const double line = ShortestTransferMicroseconds();
        const Bench::Spread dueCall = MicrosecondsPerCall(true, calls, runs);
        const Bench::Spread idleCall = MicrosecondsPerCall(false, std::max(1L, calls / 100), runs);
        const double longest = std::max(dueCall.median, idleCall.median);
        std::printf("network: %d nodes with %d Modbus instruments each\n", nodes, subNodes);
        std::printf("shortest transfer on the line: %.1f us\n", line);
        std::printf("scheduler call, everything due: %s per call\n", Bench::SpreadText(dueCall, " us").c_str());
        std::printf("scheduler call, nothing due:    %s per call\n", Bench::SpreadText(idleCall, " us").c_str());
        std::printf("longest call / line time, medians: %.4f (target below %.2f): %s\n", longest / line, targetShare,
                    longest / line < targetShare ? "met" : "NOT MET");
        conditions.Print("no file read (every transfer fails at once: no port opens)", runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scheduler_bench: %s\n", error.what());
        status = 1;
    }
    Platform::SetSerialOpener(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
