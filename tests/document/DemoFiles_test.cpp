// The shipped demo: the document that scripts/run opens and the plant that
// the repeater simulator plays for it, both made from the demo plant here.
// After a change to the plant, the catalogue or the document format, write
// them afresh with
//     X571M_WRITE_DEMO=1 build/tests/document/document_tests --gtest_filter='DemoFiles.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "document/DocFile.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "core/HexBytes.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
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

// Every address a model may ask for answers: registers count up from a
// plausible reading, bits alternate.
std::string SlaveTables() {
    std::string registers, bits;
    for (int a = 0; a < 128; ++a) registers += (a ? ", " : "") + std::to_string(200 + a);
    for (int a = 0; a < 32; ++a) bits += (a ? ", " : "") + std::to_string(a % 2);
    return R"({"input_registers": {"0": [)" + registers + R"(]}, "holding_registers": {"0": [)" + registers +
           R"(]}, "coils": {"0": [)" + bits + R"(]}, "discrete_inputs": {"0": [)" + bits + "]}}";
}

// The simulator's plant: each node's memory as its model encodes it.
std::string SimulatorConfig() {
    auto node = [](int add, const std::wstring& code, const std::string& more) {
        const InstrPars pars = GetInstr(code).GetIP();
        return "    \"" + std::to_string(add) + R"(": {"settings": ")" +
               BytesToHex(Testing::NodeBytes(JustSet(pars), add + 1)) + R"(",)" + "\n      \"readings\": \"" +
               BytesToHex(Testing::NodeBytes(JustRead(pars), add)) + "\"" + more + "}";
    };
    return "{\n  \"answer_delay_ms\": 20,\n  \"nodes\": {\n" + node(3, L"KC10", "") + ",\n" +
           node(7, L"KC20", ",\n      \"modbus_slaves\": {\"1\": " + SlaveTables() + ",\n        \"5\": " +
                                SlaveTables() + "}") +
           ",\n" + node(9, L"KM30", "") + "\n  }\n}\n";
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
