// A document of a large plant: 254 nodes, each with 8 Modbus instruments.
// Times its save and its load, the longest wait for the network lock while it
// saves (polling waits that long), and the peak memory of the whole run.
// Targets on an idle machine: save 2 s, load 1.5 s, lock 50 ms, peak 150 MB.
// Every save counts, the first one after each load included: each time is
// judged by the worst of the runs, and the lock by the longest wait of every
// save, each printed. The peak memory is the highest over all of them.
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
#include <vector>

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
    const Bench::Conditions conditions;
    // Every node of the plant carries eight Modbus instruments.
    const long instruments = 8;
    const Bench::Flags flags = Bench::ReadFlags(argc, argv, "--nodes", {254, 3});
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

    // The first save follows the plant's building, every later one a load.
    std::vector<double> saves, loads, locks;
    for (long run = 0; run < flags.runs; ++run) {
        const Figures figures = SaveAndLoad(doc, path);
        saves.push_back(figures.save);
        loads.push_back(figures.load);
        locks.push_back(figures.lock);
    }
    const double peak = PeakMegabytes();
    const auto size = fs::file_size(folder / "plant.dvid") >> 20;
    doc.Close();
    fs::remove_all(folder);
    const Bench::Spread save = Bench::SpreadOf(saves), load = Bench::SpreadOf(loads), lock = Bench::SpreadOf(locks);
    std::string eachLock;
    for (double wait : locks) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%.1f", eachLock.empty() ? "" : ", ", wait);
        eachLock += text;
    }
    std::printf("%ld nodes x %ld instruments, %ju MB\n", nodes, instruments, std::uintmax_t(size));
    std::printf("save: %s (target %.0f ms for the worst): %s\n", Bench::SpreadText(save, " ms").c_str(), saveTarget,
                Bench::Verdict(save.worst, saveTarget));
    std::printf("load: %s (target %.0f ms for the worst): %s\n", Bench::SpreadText(load, " ms").c_str(), loadTarget,
                Bench::Verdict(load.worst, loadTarget));
    std::printf("longest wait for the network lock in each save: %s ms; worst %.1f ms (target %.0f): %s\n",
                eachLock.c_str(), lock.worst, lockTarget, Bench::Verdict(lock.worst, lockTarget));
    std::printf("peak memory %.0f MB (target %.0f): %s\n", peak, peakTarget, Bench::Verdict(peak, peakTarget));
    conditions.Print("the document written to the page cache and read back from it", flags.runs);
    return 0;
}
