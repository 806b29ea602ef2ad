// Reading a year of history at one line a minute (525,600 lines) of a model
// with about 20 readable bytes into a series, against reading the same file
// line by line without parsing. The reader may cost at most three times the
// bare read. Usage: history_read_bench [--lines N] [--runs R]
//
// The two are run in turn and the best time of each counts, so that other
// work on the machine touches both alike. The series of a year take some
// 70 MB, which the allocator would hand back to the kernel after every read
// and get again as fresh pages; on some virtual machines a fresh page costs
// more than the whole read. The allocator is told to keep its memory, as a
// program that draws graphs all day would find it, and the first read, on
// fresh pages, is reported beside the others.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryLine.h"
#include "comm/HistoryRead.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

constexpr double targetRatio = 3.0;

// Six temperatures, two humidities, a delay and eight flags: 20 readable bytes;
// two settings between them do not stand in readings lines.
struct BenchModel {
    RTP<Temper> temper;
    RTP<Humidity> humidity;
    RTP<Delay3> delay;
    RTP<bool> flag;
    RTP<CharOne> setting;
    HistoryPars pars;

    BenchModel() {
        for (int i = 0; i < 6; ++i) pars.push_back({&temper, true, i == 0, i == 1});
        pars.push_back({&setting, false, false, false});
        for (int i = 0; i < 2; ++i) pars.push_back({&humidity, true, false, false});
        pars.push_back({&delay, true, false, false});
        pars.push_back({&setting, false, false, false});
        for (int i = 0; i < 8; ++i) pars.push_back({&flag, true, false, false});
    }
};

// Readings of a slowly changing plant, with a lost link now and then and a
// settings line every hour.
size_t WriteYear(const fs::path& file, long lines) {
    std::ofstream out(file, std::ios::binary);
    const time_t start = 1451606400;  // 2016-01-01
    size_t readings = 0;
    for (long i = 0; i < lines; ++i) {
        const time_t t = start + 60 * i;
        if (i % 1440 == 700) {
            out << "*** no link ***\n";
            continue;
        }
        VUC bytes;
        for (int k = 0; k < 6; ++k) {
            int raw = 550 + static_cast<int>((i / 7 + 13 * k) % 300);
            bytes.push_back(static_cast<unsigned char>(raw >> 8));
            bytes.push_back(static_cast<unsigned char>(raw));
        }
        for (int k = 0; k < 2; ++k) bytes.insert(bytes.end(), {0x02, static_cast<unsigned char>(i % 251)});
        bytes.insert(bytes.end(), {0x00, static_cast<unsigned char>(i / 256 % 256), static_cast<unsigned char>(i)});
        bytes.push_back(static_cast<unsigned char>(i / 60));
        out << HistoryLineText(t, HistoryKind::readings, bytes);
        ++readings;
        if (i % 60 == 30) out << HistoryLineText(t, HistoryKind::settings, {0x01, 0x02});
    }
    return readings;
}

template <typename Work>
double Milliseconds(Work work) {
    auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
    long lines = 525600;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0) lines = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    }
    if (lines <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: history_read_bench [--lines N] [--runs R]\n");
        return 2;
    }

    const fs::path folder = fs::temp_directory_path() / ("x571m-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "DV_Master_Log_0001.txt";
    const size_t readings = WriteYear(file, lines);
    const BenchModel model;
    const std::vector<InstrParOptPlt> options(model.pars.size());

    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    size_t bareLines = 0;
    LogSeries series;
    double bare = 1e300, reader = 1e300, firstReader = 0;
    for (int run = 0; run < runs; ++run) {
        bare = std::min(bare, Milliseconds([&] {
            std::ifstream in(file, std::ios::binary);
            bareLines = 0;
            for (std::string line; std::getline(in, line);) ++bareLines;
        }));
        const double read = Milliseconds([&] {
            series = LogSeries();
            series = ReadHistory(file, model.pars, options, 0, 4102444800, true);
        });
        if (run == 0) firstReader = read;
        reader = std::min(reader, read);
    }
    const double ratio = reader / bare;

    std::printf("history file: %zu lines, %.1f MB, %zu readings of 20 bytes\n", bareLines,
                static_cast<double>(fs::file_size(file)) / 1e6, readings);
    std::printf("bare line-by-line read: %8.1f ms (best of %d)\n", bare, runs);
    std::printf("history reader:         %8.1f ms (best of %d; first read on fresh pages %.1f ms)\n", reader, runs,
                firstReader);
    std::printf("reader / bare read:     %8.2f (target at most %.0f): %s\n", ratio, targetRatio,
                ratio <= targetRatio ? "met" : "NOT MET");
    if (!std::getenv("KEEP")) fs::remove_all(folder); else std::printf("%s\n", file.c_str());

    if (series.times.size() != readings || series.values.size() != 17) {
        std::fprintf(stderr, "the reader gave %zu samples of %zu series\n", series.times.size(), series.values.size());
        return 1;
    }
    return 0;
}
