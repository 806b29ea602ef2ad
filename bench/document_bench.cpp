// A document of a large plant: 254 nodes, each with 8 Modbus instruments.
// Times its save and its load, the longest hold of the network lock while it
// saves (polling waits that long), and the peak memory of the whole run.
// Targets on an idle machine: save 2 s, load 1.5 s, lock 50 ms, peak 150 MB.
// Each time is the best of R runs (a busy machine only ever adds to a run);
// the peak memory is the highest over all of them. The machine's load is
// printed beside the figures.
// Usage: document_bench [--nodes N] [--runs R]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "catalogue/LoadXMLResources.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DocFile.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNetOpt.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double saveTarget = 2000, loadTarget = 1500, lockTarget = 50, peakTarget = 150;

void Build(InstrNet& net, long nodes, long instruments) {
    for (long address = 1; address <= nodes; ++address) {
        Node node(L"KC20");
        for (long sub = 1; sub <= instruments; ++sub) node.SubMBNet().InsertNew(int(sub), MBNd(L"XM1"));
        net.InsertNew(int(address), node);
    }
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

struct Figures {
    double save = 0, load = 0, lock = 0;
};

// One save with the polling's side waiting on the lock meanwhile, then one load.
Figures SaveAndLoad(HeadlessDoc& doc, const std::wstring& path) {
    std::atomic<bool> saving{true};
    Figures figures;
    std::thread poller([&] {
        std::recursive_mutex& lock = doc.IStd().PINO()->NetLock();
        while (saving) {
            const double waited = Bench::Milliseconds([&] { const std::lock_guard held(lock); });
            figures.lock = std::max(figures.lock, waited);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    bool saved = false;
    figures.save = Bench::Milliseconds([&] { saved = PortableSerialize(doc.IStd().RDviDocF(), path, true); });
    saving = false;
    poller.join();
    bool loaded = false;
    figures.load = Bench::Milliseconds([&] { loaded = PortableSerialize(doc.IStd().RDviDocF(), path, false); });
    if (!saved || !loaded) {
        std::fprintf(stderr, "the document did not %s\n", saved ? "load" : "save");
        std::exit(1);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    // Every node of the plant carries eight Modbus instruments.
    const long instruments = 8;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--nodes", {254, 1});
    const long nodes = flags.size;
    const fs::path folder = fs::temp_directory_path() / ("x571m-document-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    ErrorLogStream.RedirectToFile(folder / "error.log");
    ActivityLogStream.RedirectToFile(folder / "activity.log");
    if (!LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false).empty()) {
        std::fprintf(stderr, "the catalogue in XML/ did not load\n");
        return 1;
    }
    HeadlessDoc doc;
    doc.Open();
    ModifyNet(doc.GetPIStd(), [&] { Build(doc.IStd().PINO()->NCPIN(), nodes, instruments); });
    const std::wstring path = PathText(folder / "plant.dvid");

    Figures best = SaveAndLoad(doc, path);
    for (long run = 1; run < flags.runs; ++run) {
        const Figures next = SaveAndLoad(doc, path);
        best = {std::min(best.save, next.save), std::min(best.load, next.load), std::min(best.lock, next.lock)};
    }
    const double peak = PeakMegabytes();
    const auto size = fs::file_size(folder / "plant.dvid") >> 20;
    doc.Close();
    fs::remove_all(folder);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%ld nodes x %ld instruments, %ju MB; best of %ld runs; machine load %.1f over %ld cores\n", nodes,
                instruments, std::uintmax_t(size), flags.runs, load[0], sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("save %.0f ms (target %.0f): %s\n", best.save, saveTarget, Bench::Verdict(best.save, saveTarget));
    std::printf("load %.0f ms (target %.0f): %s\n", best.load, loadTarget, Bench::Verdict(best.load, loadTarget));
    std::printf("network lock held %.1f ms (target %.0f): %s\n", best.lock, lockTarget,
                Bench::Verdict(best.lock, lockTarget));
    std::printf("peak memory %.0f MB (target %.0f): %s\n", peak, peakTarget, Bench::Verdict(peak, peakTarget));
    return 0;
}
