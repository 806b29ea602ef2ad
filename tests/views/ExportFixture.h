#pragma once
// A document for the export tests over the demo plant (3 "Cold room 1", 7 with
// the Modbus "Meter" at 5 below it), whose history files the history writer
// fills in a fresh folder; message boxes and shell opens are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "comm/HistoryFiles.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"

namespace Dravenco::Testing {

inline constexpr int exportedAddress = 3;
inline constexpr time_t firstSample = 1458036245;  // 2016-03-15 10:04:05 UTC
inline constexpr int sampleStep = 60;

class FakeExportDocument final : public ExportDocument {
public:
    explicit FakeExportDocument(std::wstring folder) : folder_(std::move(folder)), plant_(DemoPlant()) {
        // Every parameter of the exported node labelled by its place in the model.
        Node& node = GetPresent(*plant_, exportedAddress)->second;
        std::vector<InstrParOptPlt> labels(node.NodeInstr().GetIP().size());
        for (size_t i = 0; i < labels.size(); ++i) labels[i].pltTextOpt_ = L"P" + std::to_wstring(i);
        node.PltOpt(labels);
    }

    InstrPars Readable() const {
        return JustRead(GetPresent(*plant_, exportedAddress)->second.NodeInstr().GetIP());
    }
    // The value of readable parameter j at sample k: its minimum or its maximum, by turns.
    boost::any SampleValue(int k, size_t j) const {
        const InstrParPure& par = *Readable().at(j);
        return (k + j) % 2 ? par.MaxValue() : par.MinValue();
    }
    double SampleNumber(int k, size_t j) const { return Readable().at(j)->RTTPure().ToDouble(SampleValue(k, j)); }
    std::vector<std::wstring> ParameterLabels() const {
        std::vector<std::wstring> labels;
        const InstrPars model = GetPresent(*plant_, exportedAddress)->second.NodeInstr().GetIP();
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i]->IsRead()) labels.push_back(L"P" + std::to_wstring(i));
        return labels;
    }

    // `count` readings lines of the exported node, a minute apart from firstSample.
    void WriteHistory(int count) const {
        ManualClock clock(firstSample);
        const InstrPars readable = Readable();
        for (int k = 0; k < count; ++k) {
            InstrParValues values;
            for (size_t j = 0; j < readable.size(); ++j) values.push_back(SampleValue(k, j));
            ASSERT_TRUE(WriteMasterReadings(exportedAddress, readable, values, folder_));
            clock.Advance(sampleStep * 1000);
        }
    }

    std::wstring DocFolder() const override { return folder_; }
    std::wstring DocDateText(time_t time) const override { return IsoTimeStamp(time); }
    const InstrNet& Network() const override { return *plant_; }
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override {
        boxes.push_back({text, caption, flags});
    }
    bool OpenWithShell(const std::wstring& path) const override {
        opened.push_back(path);
        return true;
    }

    struct Box {
        std::wstring text, caption;
        unsigned flags;
    };
    mutable std::vector<Box> boxes;
    mutable std::vector<std::wstring> opened;

private:
    std::wstring folder_;
    std::unique_ptr<InstrNet> plant_;
};

// A request for the exported node over the first hundred minutes of its history.
inline ExcelExportArgs RawRequest(const std::wstring& target) {
    ExcelExportArgs args;
    args.accepted_ = true;
    args.add_ = exportedAddress;
    args.from_ = int32_t(firstSample);
    args.to_ = int32_t(firstSample + 100 * sampleStep - 1);
    args.raw_ = true;
    args.saveAs_ = target;
    return args;
}

// Every export test: a fixed time zone and a document over a fresh folder.
class ExportTest : public ::testing::Test {
protected:
    std::wstring Path(const std::string& name) const { return folder_.Wide(name); }
    std::filesystem::path FilePath(const std::string& name) const { return folder_.Path() / name; }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& file) { return TempFolder::Read(file); }

    ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
    TempFolder folder_;
    FakeExportDocument document_{folder_.Wide()};
};

}  // namespace Dravenco::Testing
