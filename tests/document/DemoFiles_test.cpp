// The shipped demo: the document that scripts/run opens and the plant that
// the repeater simulator plays for it, both made from the demo plant here.
// After a change to the plant, the catalogue or the document format, write
// them afresh with
//     X571M_WRITE_DEMO=1 build/tests/document/document_tests --gtest_filter='DemoFiles.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "document/DocFile.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrTables.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "core/HexBytes.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/DemoValues.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

const std::string documentFile = std::string(X571M_SOURCE_DIR) + "/demo/demo-plant.dvid";
const std::string simulatorFile = std::string(X571M_SOURCE_DIR) + "/tools/repeater-sim/demo-plant.json";

// Readings every few seconds and a history line soon after: a new user sees
// every row of the status view fill within a minute.
void PolledDemoPlant(InstrNet& net) {
    auto plant = Testing::DemoPlant();
    for (int add : {3, 7, 9}) {
        Node& node = plant->GetPresent(add);
        NodeOpt o = node.NOpt();
        Testing::PollEvery(o, 5, 10);
        node.NOpt(o);
        for (int sad : {1, 5}) {
            if (add != 7) continue;
            MBNd& sub = node.SubMBNet().GetPresent(sad);
            MBNdOpt m = sub.NOpt();
            // A Modbus visit costs seconds: less often, with one short try per request.
            Testing::PollEvery(m, 10, 10);
            m.ntwOpt_.retries_ = 0;
            m.ntwOpt_.mbTmout_ = 1;
            sub.NOpt(m);
        }
    }
    net.Map() = std::move(plant->Map());
}

using Values = Testing::DemoValues;

template <typename Par>
boost::any ValueOf(const Par& par, const RTTypePure& type, const Values& values, const std::wstring& id) {
    const auto text = values.find(id);
    EXPECT_NE(text, values.end()) << "no demo value for " << WStrToStr(id);
    boost::any value = type.NewValue();
    if (text == values.end()) return value;
    FromWString(type, text->second, value);
    // A text the measure cannot hold, or one outside the catalogue's range, is a typo here.
    EXPECT_NEAR(type.ToDouble(value), std::stod(text->second), 1e-6) << WStrToStr(id);
    EXPECT_GE(type.ToDouble(value), type.ToDouble(par.MinValue())) << WStrToStr(id);
    EXPECT_LE(type.ToDouble(value), type.ToDouble(par.MaxValue())) << WStrToStr(id);
    return value;
}

VUC NodeBytes(const InstrPars& pars, const Values& values) {
    InstrParValues packed;
    for (const InstrParPure* par : pars) packed.push_back(ValueOf(*par, par->RTTPure(), values, par->ParID()));
    return ToVUC(pars, packed);
}

Values With(Values values, const std::wstring& id, const std::wstring& text) {
    values[id] = text;
    return values;
}

// The simulator counts a value up in its bytes, high byte first: the
// measure's bytes must be the number itself.
void ExpectCountsInItsBytes(const RTTypePure& type, const std::wstring& id) {
    for (int number : {4095, 4096}) {
        boost::any value = type.NewValue();
        FromWString(type, std::to_wstring(number), value);
        const VUC bytes = type.ToVUC(value);
        int read = 0;
        for (unsigned char byte : bytes) read = read << 8 | byte;
        EXPECT_EQ(read, number) << WStrToStr(id);
    }
}

// Where a count lies in a node's readings: the bytes that change when it goes up by one.
std::string CountAt(const InstrPars& pars, const Values& values, const std::wstring& id) {
    const VUC before = NodeBytes(pars, values);
    const VUC after = NodeBytes(pars, With(values, id, std::to_wstring(std::stoi(values.at(id)) + 1)));
    size_t last = before.size();
    while (last > 0 && before[last - 1] == after[last - 1]) --last;
    const InstrParPure* par = *std::find_if(pars.begin(), pars.end(), [&](auto* p) { return p->ParID() == id; });
    ExpectCountsInItsBytes(par->RTTPure(), id);
    const size_t size = par->RTTPure().Bytes();
    return R"("count_readings_at": )" + std::to_string(last - size) + R"(, "bytes": )" + std::to_string(size);
}

std::string Numbers(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += (text.empty() ? "" : ", ") + std::to_string(value);
    return "[" + text + "]";
}

// A slave's four tables from address 0, wide enough for the model: its
// parameters' registers and bits at their addresses, nothing elsewhere. A
// model whose addresses run two apart reads a run's items from every second
// address: the simulated slave steps the same way.
std::string SlaveTables(const std::wstring& code, const Values& values) {
    std::vector<int> input(128), holding(128), coils(32), discrete(32);
    const InsMB& model = *GetInsMB(code);
    for (const MbpPure* par : model.GetIP()) {
        const RTTypePure& type = par->MRTPure();
        const boost::any value = ValueOf(*par, type, values, par->MbpID());
        const unsigned address = par->Address();
        switch (MbpT(*par)) {
            case mbpDInp: discrete.at(address) = type.ToDouble(value) != 0; break;
            case mbpCoil: coils.at(address) = type.ToDouble(value) != 0; break;
            case mbpInpR:
            case mbpHldR: {
                std::vector<int>& table = MbpT(*par) == mbpInpR ? input : holding;
                const VUC bytes = type.ToVUC(value);
                for (size_t i = 0; i + 1 < bytes.size(); i += 2) table.at(address + i / 2) = bytes[i] << 8 | bytes[i + 1];
            }
        }
    }
    const std::string step = model.PrtOpt().isSkip2_ ? R"("address_step": 2, )" : "";
    return "{" + step + R"("input_registers": {"0": )" + Numbers(input) + R"(}, "holding_registers": {"0": )" + Numbers(holding) +
           R"(}, "coils": {"0": )" + Numbers(coils) + R"(}, "discrete_inputs": {"0": )" + Numbers(discrete) + "}}";
}

// The simulator's plant: each node's memory as its model encodes the demo's
// values, and how the plant moves.
std::string SimulatorConfig() {
    auto node = [](int add, const std::wstring& code, const Values& values, const std::string& more) {
        const InstrPars pars = GetInstr(code).GetIP();
        return "    \"" + std::to_string(add) + R"(": {"settings": ")" + BytesToHex(NodeBytes(JustSet(pars), values)) +
               R"(",)" + "\n      \"readings\": \"" + BytesToHex(NodeBytes(JustRead(pars), values)) + "\"" + more + "}";
    };
    const InstrPars room1 = JustRead(GetInstr(L"KC10").GetIP());
    const InstrPars machines = JustRead(GetInstr(L"KM30").GetIP());
    const MbpPure* meterKwh = nullptr;
    for (const MbpPure* par : GetInsMB(L"XM1")->GetIP())
        if (par->MbpID() == Testing::demoMeterCount) meterKwh = par;
    EXPECT_TRUE(meterKwh && MbpT(*meterKwh) == mbpInpR && meterKwh->MRTPure().Bytes() == 2);
    if (meterKwh) ExpectCountsInItsBytes(meterKwh->MRTPure(), Testing::demoMeterCount);
    const std::string motion =
        "  \"motion\": [\n    {\"node\": 3, \"readings\": \"" +
        BytesToHex(NodeBytes(room1, With(Testing::demoColdRoom1, Testing::demoDoorAlarmCode, std::to_wstring(Testing::demoDoorAlarm)))) +
        "\",\n      \"every_s\": " + std::to_string(Testing::demoAlarmEvery) + ", \"from_s\": " + std::to_string(Testing::demoAlarmFrom) +
        ", \"for_s\": " + std::to_string(Testing::demoAlarmFor) + "},\n    {\"node\": 9, " + CountAt(machines, Testing::demoMachineRoom, Testing::demoMachineRoomCount) +
        ", \"every_s\": " + std::to_string(Testing::demoMachineRoomKwhEvery) + "},\n    {\"node\": 7, \"slave\": 5, \"count_input_register\": " +
        std::to_string(meterKwh ? meterKwh->Address() : 0) + ", \"every_s\": " + std::to_string(Testing::demoMeterKwhEvery) + "}\n  ]";
    return "{\n  \"answer_delay_ms\": 20,\n  \"nodes\": {\n" + node(3, L"KC10", Testing::demoColdRoom1, "") + ",\n" +
           node(7, L"KC20", Testing::demoColdRoom2,
                ",\n      \"modbus_slaves\": {\"1\": " + SlaveTables(L"XC1", Testing::demoEvaporator) + ",\n        \"5\": " +
                    SlaveTables(L"XM1", Testing::demoMeter) + "}") +
           ",\n" + node(9, L"KM30", Testing::demoMachineRoom, "") + "\n  },\n" + motion + "\n}\n";
}

class DemoFiles : public Testing::TempFolderTest {
protected:
    DemoFiles() {
        Testing::LoadDemoCatalogue();
        PointLogStreamsAtFolder(folder_);
    }

    // The file the program saves for the demo plant, polling on.
    std::string DocumentText() {
        HeadlessDoc doc;
        doc.Open();
        const std::wstring path = temp_.Wide("demo.dvid");
        ModifyNet(doc.GetPIStd(), [&] {
            InstrNetOpt& net = *doc.IStd().PINO();
            PolledDemoPlant(net.NCPIN());
            RxEn(net, true);
            // Saved while the network is suspended: the plant is not polled here.
            EXPECT_TRUE(PortableSerialize(doc.IStd().RDviDocF(), path, true));
        });
        doc.Close();
        return ReadFile(path);
    }
};

TEST_F(DemoFiles, TheShippedDocumentAndSimulatorPlantAreTheDemoPlant) {
    const std::string document = DocumentText(), simulator = SimulatorConfig();
    if (std::getenv("X571M_WRITE_DEMO")) {
        std::ofstream(documentFile, std::ios::binary) << document;
        std::ofstream(simulatorFile, std::ios::binary) << simulator;
    }
    EXPECT_EQ(ReadFile(documentFile), document) << "write the demo afresh (see the top of this file)";
    EXPECT_EQ(ReadFile(simulatorFile), simulator) << "write the demo afresh (see the top of this file)";
    // The one alarm the demo raises is one its model knows.
    EXPECT_EQ(GetInstr(L"KC10").AlarmText(Testing::demoDoorAlarm), Translate(L"CTW_CAT_AL_DOOR"));

    // What the program makes of the shipped file: the plant, polled.
    HeadlessDoc doc;
    doc.Open();
    ModifyNet(doc.GetPIStd(), [&] {
        ASSERT_TRUE(PortableSerialize(doc.IStd().RDviDocF(), Utf8ToWide(documentFile), false));
        // Read while the network is suspended: polling ends before it resumes.
        EXPECT_TRUE(RxEn(*doc.IStd().PINO(), false));
    });
    InstrNet& net = doc.IStd().PINO()->NCPIN();
    EXPECT_EQ(net.GetPresent(7).SubMBNet().GetPresent(5).NodeInsMB().Code(), L"XM1");
    doc.Close();
}

}  // namespace
}  // namespace Dravenco
