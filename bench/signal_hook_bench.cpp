// 10,000 PostSignal calls of a document whose folder holds no hook scripts,
// through the signal hook, against the same calls with the hook left out. The
// hook may cost at most twice as much: it must neither start the interpreter
// nor ask the disk on every signal.
// Usage: signal_hook_bench [--signals N] [--runs R]
//
// Three views are connected to the document. The two are run in turn, so that
// other work on the machine touches both alike; the median of the runs counts,
// with the spread printed beside it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "bench/BenchSupport.h"
#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "scripting/EventHooks.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double targetRatio = 2.0;

}  // namespace

int main(int argc, char** argv) {
    const Bench::Conditions conditions;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--signals", {10000, 20});
    const long signals = flags.size, runs = flags.runs;
    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-" + std::to_string(getpid()));
    fs::create_directories(folder / "hooks" / "events");
    HeadlessDoc document((folder / "plant.dvid").wstring());
    document.Open();
    DviDocIStd& doc = document.IStd();
    long received = 0;
    std::vector<boost::signals2::scoped_connection> views;
    for (int view = 0; view < 3; ++view)
        views.emplace_back(doc.Connect({[&](int adS, DocSignal signal) { received += adS + signal > 0; }}).conn_);
    const auto post = [&] {
        for (long i = 0; i < signals; ++i) doc.PostSignal(int(i % 64) + 1, dsMbRxOk);
    };

    std::vector<double> bareTimes, hookedTimes;
    for (int run = 0; run < runs; ++run) {
        SetPostSignalHook({});
        bareTimes.push_back(Bench::Milliseconds(post));
        Python::InstallPostSignalHook();
        hookedTimes.push_back(Bench::Milliseconds(post));
    }
    const Bench::Spread bare = Bench::SpreadOf(bareTimes), hooked = Bench::SpreadOf(hookedTimes);
    const double ratio = hooked.median / bare.median;
    std::printf("signals per run: %ld, to 3 views\n", signals);
    std::printf("delivered without the hook:  %s\n", Bench::SpreadText(bare, " ms").c_str());
    std::printf("through the hook, no script: %s\n", Bench::SpreadText(hooked, " ms").c_str());
    std::printf("hook / without, medians: %.2f (target at most %.0f): %s\n", ratio, targetRatio,
                Bench::Verdict(ratio, targetRatio));
    conditions.Print("no file read but the document folder's hook scripts looked for (none there)", runs);
    document.Close();
    fs::remove_all(folder);
    if (received != 2L * 3 * signals * runs || Python::IsPythonInitialized()) {
        std::fprintf(stderr, "signals lost (%ld delivered), or the interpreter started\n", received);
        return 1;
    }
    return 0;
}
