// A document of the largest plant: 254 nodes, each with 8 Modbus instruments.
// Times its save and its load, the longest hold of the network lock while it
// saves (polling waits that long), and the peak memory of the whole run.
// Targets on an idle machine: save 2 s, load 1.5 s, lock 50 ms, peak 150 MB.
// Usage: document_bench [--nodes N] [--runs R]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "catalogue/LoadXMLResources.h"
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

}  // namespace

int main(int argc, char** argv) {
    // Every node of the largest plant carries eight Modbus instruments.
    const long instruments = 8;
    const long nodes = Bench::ReadFlags(argc, argv, "--nodes", {254, 1}).size;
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
    const std::wstring path = Utf8ToWide((folder / "plant.dvid").string());

    // The polling's side: how long the lock keeps it waiting while the save runs.
    std::atomic<bool> saving{true};
    double longestWait = 0;
    std::thread poller([&] {
        std::recursive_mutex& lock = doc.IStd().PINO()->NetLock();
        while (saving) {
            const double waited = Bench::Milliseconds([&] { const std::lock_guard held(lock); });
            longestWait = std::max(longestWait, waited);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    bool saved = false;
    const double save = Bench::Milliseconds([&] { saved = PortableSerialize(doc.IStd().RDviDocF(), path, true); });
    saving = false;
    poller.join();
    bool loaded = false;
    const double load = Bench::Milliseconds([&] { loaded = PortableSerialize(doc.IStd().RDviDocF(), path, false); });
    const double peak = PeakMegabytes();
    const auto size = fs::file_size(folder / "plant.dvid") >> 20;
    doc.Close();
    fs::remove_all(folder);
    if (!saved || !loaded) {
        std::fprintf(stderr, "the document did not %s\n", saved ? "load" : "save");
        return 1;
    }
    std::printf("%ld nodes x %ld instruments, %ju MB\n", nodes, instruments, std::uintmax_t(size));
    std::printf("save %.0f ms (target %.0f): %s\n", save, saveTarget, Bench::Verdict(save, saveTarget));
    std::printf("load %.0f ms (target %.0f): %s\n", load, loadTarget, Bench::Verdict(load, loadTarget));
    std::printf("network lock held %.1f ms (target %.0f): %s\n", longestWait, lockTarget,
                Bench::Verdict(longestWait, lockTarget));
    std::printf("peak memory %.0f MB (target %.0f): %s\n", peak, peakTarget, Bench::Verdict(peak, peakTarget));
    return 0;
}
