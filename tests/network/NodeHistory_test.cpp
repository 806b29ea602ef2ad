/*
 * Writes readings to a temporary folder through the history writers and loads them back as series,
 * once for a node and once for a Modbus instrument. The plot options set on the node decide which
 * series return, and the manual clock fixes the time under which the readings are stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "comm/HistoryFiles.h"
#include "network/NodeHistory.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;

namespace {

class NodeHistory : public Testing::TempFolderTest {
protected:
    void SetUp() override { Testing::LoadDemoCatalogue(); }
    std::wstring Folder() const { return temp_.Wide(); }

    Testing::ManualClock clock_{1458036245};
};

// The node's plot options choose the series and label them.
TEST_F(NodeHistory, ReadingBackFollowsTheNodesPlotOptions) {
    Node node(L"KM30");
    const InstrPars pars = node.NodeInstr().GetIP();
    std::vector<InstrParOptPlt> plot(pars.size());
    plot[1] = {L"MWh", true};
    plot[4] = {L"Amps", true};
    // Flagged like the other two, yet it yields no series, because loading passes over parameters
    // that are not readings.
    plot[8] = {L"not a reading", true};
    node.PltOpt(plot);
    InstrParValues values = NewValue(pars);
    for (size_t i = 0; i < pars.size(); ++i) values[i] = pars[i]->MaxValue();
    ASSERT_TRUE(WriteMasterReadings(9, JustRead(pars), JustRead(pars, values), Folder()));

    const LogSeries chosen = LoadMasterLog(node, 9, 1458036000, 1458037000, Folder(), false);
    ASSERT_EQ(chosen.options.size(), 2u);
    EXPECT_EQ(chosen.options[0], plot[1]);
    EXPECT_EQ(chosen.options[1], plot[4]);
    // Times count from the start of the requested span: 1458036245 - 1458036000 = 245.
    EXPECT_EQ(chosen.times, std::vector<int>{245});
    // Series are numbered in the order chosen, so index 1 holds parameter 4.
    EXPECT_EQ(chosen.values[1], std::vector<double>{pars[4]->RTTPure().ToDouble(pars[4]->MaxValue())});

    const LogSeries all = LoadMasterLog(node, 9, 1458036000, 1458037000, Folder(), true);
    // With the last argument true the plot flags are ignored and all the readings come back.
    EXPECT_EQ(all.values.size(), JustRead(pars).size());
    EXPECT_TRUE(LoadMasterLog(node, 8, 1458036000, 1458037000, Folder(), true).times.empty());
}

TEST_F(NodeHistory, AModbusInstrumentReadsItsOwnFile) {
    MBNd node(L"XC1");
    const InsMBPars pars = node.NodeInsMB().GetIP();
    std::vector<MbpOptPlt> plot(pars.size());
    plot[0] = {{L"Room", true}};
    node.PltOpt(plot);
    InsMBParValues values = NewValue(pars);
    values[0] = pars[0]->MaxValue();
    ASSERT_TRUE(WriteMBMasterReadings(7, 1, JustRead(pars), JustRead(pars, values), Folder()));

    // The span starts and ends on the second of the reading, so both ends must be inclusive.
    const LogSeries series = LoadMBMasterLog(node, 7, 1, 1458036245, 1458036245, Folder(), false);
    ASSERT_EQ(series.options.size(), 1u);
    EXPECT_EQ(series.options[0].pltTextOpt_, L"Room");
    EXPECT_EQ(series.values[0], std::vector<double>{pars[0]->MRTPure().ToDouble(pars[0]->MaxValue())});
    // Nothing was written for instrument 2 of node 7, which gives an empty series and no failure.
    EXPECT_TRUE(LoadMBMasterLog(node, 7, 2, 1458036245, 1458036245, Folder(), false).times.empty());
}

}  // namespace
