#pragma once
// A document for the export tests: one older-network instrument at address 7
// ("Cold room 1", five readable one-byte parameters, no serial leader) and a
// Modbus sub-instrument 3/12, whose history files the history writer fills in
// a fresh folder; message boxes and shell opens are recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryFiles.h"
#include "core/Dictionary.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/catalogue/CatalogueFolder.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTimeZone.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"

namespace Dravenco::Testing {

inline constexpr time_t firstSample = 1458036245;  // 2016-03-15 10:04:05 UTC
inline constexpr int sampleStep = 60;
inline constexpr int parameterCount = 5;

// The value of parameter j at sample k.
inline unsigned SampleValue(int k, int j) { return unsigned(k * 3 + j * 17) % 256; }

class FakeExportDocument final : public ExportDocument {
public:
    explicit FakeExportDocument(std::wstring folder) : folder_(std::move(folder)) {
        for (int j = 0; j < parameterCount; ++j) {
            pars_.push_back(std::make_unique<HandMadeInstrPar>(byte_, InstrParFlags{.read = true}));
            older_.pars.push_back(pars_.back().get());
            older_.plotOptions.push_back({L"T" + std::to_wstring(j + 1), j == 0});
        }
        mbPars_.push_back(std::make_unique<HandMadeMbp>(byte_, 0, MbpFlags{.ro = true}));
        modbus_.pars.push_back(mbPars_.back().get());
        modbus_.plotOptions.push_back({{L"kW", true}});
    }

    // `count` readings lines of instrument 7, a minute apart from firstSample.
    void WriteHistory(int count) const {
        ManualClock clock(firstSample);
        for (int k = 0; k < count; ++k) {
            InstrParValues values;
            for (int j = 0; j < parameterCount; ++j) values.push_back(CharOne(SampleValue(k, j)));
            ASSERT_TRUE(WriteMasterReadings(7, older_.pars, values, folder_));
            clock.Advance(sampleStep * 1000);
        }
    }

    std::wstring DocFolder() const override { return folder_; }
    std::wstring DocDateText(time_t time) const override { return IsoTimeStamp(time); }
    ExportedInstrument GetPresent(int address) const override {
        if (address != 7) throw std::out_of_range("Not present address in DV::GetPresent");
        return {L"Cold room 1", older_};
    }
    ExportedInstrument GetPresent(int address, int sub) const override {
        if (address != 3 || sub != 12) throw std::out_of_range("Not present address in DV::GetPresent");
        return {L"Meter", modbus_};
    }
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
    std::shared_ptr<const RTTypePure> byte_ = std::make_shared<RTP<CharOne>>();
    std::vector<std::unique_ptr<HandMadeInstrPar>> pars_;
    std::vector<std::unique_ptr<HandMadeMbp>> mbPars_;
    OlderInstrumentModel older_;
    ModbusInstrumentModel modbus_;
};

// A request for instrument 7 over the first hundred minutes of its history.
inline ExcelExportArgs RawRequest(const std::wstring& target) {
    ExcelExportArgs args;
    args.accepted_ = true;
    args.add_ = 7;
    args.from_ = int32_t(firstSample);
    args.to_ = int32_t(firstSample + 100 * sampleStep - 1);
    args.raw_ = true;
    args.saveAs_ = target;
    return args;
}

// Every export test: the shipped dictionary, a fixed time zone, a document over a fresh folder.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadDictionary(folder_.Folder(), false)); }
    std::wstring Path(const std::string& name) const { return folder_.Folder() + L"/" + Utf8ToWide(name); }
    std::filesystem::path FilePath(const std::string& name) const { return folder_.Xml().parent_path() / name; }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& file) { return TempFolder::Read(file); }

    ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
    CatalogueFolder folder_;
    FakeExportDocument document_{folder_.Folder()};
};

}  // namespace Dravenco::Testing
