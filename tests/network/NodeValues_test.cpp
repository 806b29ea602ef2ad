/*
 * Checks what a node of either kind holds and how it changes: defaults taken from the model,
 * values and their validity, options, copying and the status text. Values arrive as compact lists
 * and are spread over the parameter positions; a whole kind, readings or settings, becomes valid
 * when its values are in. Most tests take the texts of a fresh node first and compare against them
 * after the change, so that untouched positions are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "network/InsMBNet.h"
#include "network/StatusText.h"
#include "tests/network/NetworkTesting.h"
#include "tests/support/DemoPlant.h"

using namespace Dravenco;
using Testing::FailedAssertion;

namespace {

class NodeValues : public testing::Test {
protected:
    // Nodes look up their model in the catalogue when built, so it has to be loaded before a test
    // creates one.
    void SetUp() override { Testing::LoadDemoCatalogue(); }
};

// The values as texts, to compare what boost::any cannot.
std::vector<std::wstring> Texts(const InstrPars& pars, const InstrParValues& values) {
    std::vector<std::wstring> texts;
    // Values and parameters are matched by index, so the values must cover the full parameter list
    // and not a filtered one.
    for (size_t i = 0; i < pars.size(); ++i) texts.push_back(ToWString(pars[i]->RTTPure(), values[i]));
    return texts;
}
std::vector<std::wstring> Texts(const InsMBPars& pars, const InsMBParValues& values) {
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < pars.size(); ++i) texts.push_back(ToWString(pars[i]->MRTPure(), values[i]));
    return texts;
}

// Each parameter's highest value: unlike the new values, recognisable.
template <typename Pars>
std::vector<boost::any> Highest(const Pars& pars) {
    std::vector<boost::any> values;
    for (const auto* par : pars) values.push_back(par->MaxValue());
    return values;
}

// Serves NodeOpt and MBNdOpt alike, as both carry these members under the same names.
template <typename Options>
void ExpectNewOptions(const Options& o, const std::wstring& name) {
    EXPECT_EQ(o.nm_.Ref(), name);
    EXPECT_TRUE(o.act_.Ref());
    EXPECT_EQ(o.cpyBasFrm_.Ref(), 0);
    EXPECT_EQ(o.cpyAdvFrm_.Ref(), 0);
    EXPECT_EQ(o.cpySubFrm_.Ref(), 0);
    EXPECT_EQ(o.lostLinkDelay_.Ref(), 3600);
    EXPECT_TRUE(o.actOnLinkAlarm_.Ref());
    EXPECT_TRUE(o.xr_.Ref() && o.yr_.Ref() && o.gr_.Ref() && o.hr_.Ref());
    EXPECT_TRUE(o.xt_.Ref() && o.yt_.Ref() && o.gt_.Ref() && o.ht_.Ref());
    EXPECT_FALSE(o.pr_.Ref() || o.vr_.Ref());
    EXPECT_EQ((std::vector<int32_t>{o.xs_.Ref(), o.ys_.Ref(), o.gs_.Ref(), o.hs_.Ref(), o.ps_.Ref(), o.vs_.Ref()}),
              (std::vector<int32_t>{30, 3600, 300, 3600, 604800, 300}));
}

TEST_F(NodeValues, NewNodesOfBothKindsStartFromTheirDefaults) {
    const Node node;
    EXPECT_EQ(node.NodeInstr().Code(), L"KC10");  // the first model
    ExpectNewOptions(node.NOpt(), L"New instrument");
    // Compared with a default-built status as a whole, then the link by itself, to pin down which
    // state that default means.
    EXPECT_EQ(node.NSt(), NodeSt{});
    EXPECT_EQ(node.NSt().link_, Node::to_check);
    EXPECT_FALSE(node.IsValidRead() || node.IsValidSet());
    EXPECT_EQ(node.CSubMBNet().size(), 0u);
    const InstrPars pars = node.NodeInstr().GetIP();
    EXPECT_EQ(Texts(pars, node.Latest()), Texts(pars, NewValue(pars)));
    for (size_t i = 0; i < pars.size(); ++i) {
        // Status and plot options start from the status text and its default flag, while the frame
        // options below start from the dialog text.
        EXPECT_EQ(node.StOpt()[i], (InstrParOptSt{pars[i]->StText(), pars[i]->StDef()}));
        EXPECT_EQ(node.PltOpt()[i], (InstrParOptPlt{pars[i]->StText(), pars[i]->StDef()}));
        EXPECT_EQ(node.FrmOpt()[i].frmTextOpt_, pars[i]->DlgText());
    }

    const MBNd modbus;
    EXPECT_EQ(modbus.NodeInsMB().Code(), L"XC1");
    ExpectNewOptions(modbus.NOpt(), L"New modbus instrument");
    EXPECT_EQ(modbus.NSt().link_, MBNd::m_to_check);
    EXPECT_EQ(modbus.ValidByPos(), std::vector<bool>(modbus.NodeInsMB().GetIP().size(), false));
}

TEST_F(NodeValues, AModbusNodeTakesItsLineOptionsAndLabelsFromItsModel) {
    const MBNd node(L"XC1L");
    MBPrtOpt littleEndian;
    // Both flags are set in one chained assignment; the other fields keep the defaults of
    // MBPrtOpt.
    littleEndian.isLEnd_ = littleEndian.isWrite1_ = true;
    EXPECT_EQ(node.NOpt().prtOpt_, littleEndian);
    EXPECT_EQ(node.NOpt().ntwOpt_, GetInsMB(L"XC1L")->NtwOpt());
    const InsMBPars pars = node.NodeInsMB().GetIP();
    ASSERT_EQ(node.StOpt().size(), pars.size());
    ASSERT_EQ(node.PltOpt().size(), pars.size());
    ASSERT_EQ(node.FrmOpt().size(), pars.size());
    for (size_t i = 0; i < pars.size(); ++i) {
        // Unlike a plain node, a Modbus one takes the dialog text for its status and plot labels
        // too, with the flag off; only the frame options start flagged.
        EXPECT_EQ(node.StOpt()[i], (MbpOptSt{{pars[i]->DlgText(), false}}));
        EXPECT_EQ(node.PltOpt()[i], (MbpOptPlt{{pars[i]->DlgText(), false}}));
        EXPECT_EQ(node.FrmOpt()[i], (MbpOptFrm{.frmTextOpt_ = pars[i]->DlgText(), .frmDefOpt_ = true}));
    }
}

TEST_F(NodeValues, UnknownModelsAreRefused) {
    // Each code exists, but for the other kind of instrument: the two kinds are looked up
    // separately and a code of one is unknown to the other.
    EXPECT_THROW(Node(L"XC1"), InstrBadRef);
    EXPECT_THROW(MBNd(L"KC10"), InsMBBadRef);
}

TEST_F(NodeValues, ReadingsAndSettingsFillTheirOwnPositions) {
    Node node(L"KC10");
    const InstrPars pars = node.NodeInstr().GetIP();
    const std::vector<std::wstring> fresh = Texts(pars, node.Latest());

    // The list holds one value for each reading, in parameter order, without gaps for the
    // settings; the node finds the positions itself.
    node.LatestReadings(Highest(JustRead(pars)));
    EXPECT_TRUE(node.IsValidRead());
    EXPECT_FALSE(node.IsValidSet());
    std::vector<std::wstring> expected = fresh;
    // Built from the fresh texts, so a reading that landed on a setting's position would be
    // noticed.
    for (size_t i = 0; i < pars.size(); ++i) {
        if (pars[i]->IsRead()) expected[i] = ToWString(pars[i]->RTTPure(), pars[i]->MaxValue());
    }
    EXPECT_EQ(Texts(pars, node.Latest()), expected);

    node.LatestSettings(Highest(JustSet(pars)));
    EXPECT_TRUE(node.IsValidSet());
    // Readings and settings together now cover all positions, so no fresh value is left.
    EXPECT_EQ(Texts(pars, node.Latest()), Texts(pars, Highest(pars)));
}

TEST_F(NodeValues, AWrongNumberOfValuesChangesNothing) {
    Node node(L"KC10");
    const InstrPars pars = node.NodeInstr().GetIP();
    const std::vector<std::wstring> fresh = Texts(pars, node.Latest());
    InstrParValues oneTooMany = Highest(JustRead(pars));
    // One value more than the model has readings; repeating the first keeps each element a usable
    // value, so the size alone is at fault.
    oneTooMany.push_back(oneTooMany.front());

    EXPECT_EQ(FailedAssertion([&] { node.LatestReadings(oneTooMany); }),
              "Wrong assignment in DV::Node::LatestReadings: size of new value is incorrect");
    // The readings' values are offered as settings: for this model the two kinds differ in number,
    // and the count gives the mistake away.
    EXPECT_EQ(FailedAssertion([&] { node.LatestSettings(Highest(JustRead(pars))); }),
              "Wrong assignment in DV::Node::LatestSettings: size of new value is incorrect");
    EXPECT_FALSE(node.IsValidRead() || node.IsValidSet());
    EXPECT_EQ(Texts(pars, node.Latest()), fresh);
}

TEST_F(NodeValues, OptionVectorsOfAnotherSizeAreRefused) {
    Node node(L"KC10");
    MBNd modbus(L"XC1");
    const auto unchanged = node.StOpt();
    EXPECT_EQ(FailedAssertion([&] { node.StOpt({}); }),
              "Wrong assignment in DV::Node::StOpt: size of new value is incorrect");
    // KM30 has 9 parameters and KC10 has 30, so its options cannot be matched to positions here.
    EXPECT_EQ(FailedAssertion([&] { node.PltOpt(Node(L"KM30").PltOpt()); }),
              "Wrong assignment in DV::Node::PltOpt: size of new value is incorrect");
    EXPECT_EQ(FailedAssertion([&] { node.FrmOpt(Node(L"KM30").FrmOpt()); }),
              "Wrong assignment in DV::Node::FrmOpt: size of new value is incorrect");
    // Sub-group options are counted in runs and not in parameters: 5 for KM30 against 11 for KC10.
    EXPECT_EQ(FailedAssertion([&] { node.FrmOptSub(Node(L"KM30").FrmOptSub()); }),
              "Wrong assignment in DV::Node::FrmOptSub: size of new value is incorrect");
    EXPECT_EQ(FailedAssertion([&] { node.FrmOptGrp(Node(L"KM30").FrmOptGrp()); }),
              "Wrong assignment in DV::Node::FrmOptGrp: size of new value is incorrect");
    EXPECT_EQ(FailedAssertion([&] { modbus.StOpt({}); }),
              "Wrong assignment in DV::MBNd::StOpt: size of new value is incorrect");
    EXPECT_EQ(FailedAssertion([&] { modbus.PltOpt(MBNd(L"XM1").PltOpt()); }),
              "Wrong assignment in DV::MBNd::PltOpt: size of new value is incorrect");
    EXPECT_EQ(FailedAssertion([&] { modbus.FrmOpt({}); }),
              "Wrong assignment in DV::MBNd::FrmOpt: size of new value is incorrect");
    EXPECT_EQ(node.StOpt(), unchanged);
    // KC10 has six group runs; the four offered from KM30 have not replaced them.
    EXPECT_EQ(node.FrmOptGrp().size(), 6u);
}

TEST_F(NodeValues, ModbusValidityFollowsTheReceivedPositions) {
    MBNd node(L"XC1");
    const InsMBPars pars = node.NodeInsMB().GetIP();
    const InsMBPoss settings = PossSettings(pars, false);
    const InsMBPoss readings = PossReadings(pars, false);
    // With two readings or more, neither half below is empty; 5 readings, for example, split into
    // 2 and 3.
    ASSERT_GE(readings.size(), 2u);
    const auto valuesAt = [&](const InsMBPoss& poss) { return Highest(ByPoss(pars, poss)); };

    node.LatestByPos(valuesAt(settings), settings);
    EXPECT_TRUE(node.IsValidSet());
    EXPECT_FALSE(node.IsValidRead());

    const InsMBPoss firstHalf(readings.begin(), readings.begin() + readings.size() / 2);
    const InsMBPoss secondHalf(readings.begin() + readings.size() / 2, readings.end());
    node.LatestByPos(valuesAt(firstHalf), firstHalf);
    // Validity of a kind needs a mark on each of its positions, so half the readings are not
    // enough.
    EXPECT_FALSE(node.IsValidRead());
    node.LatestByPos(valuesAt(secondHalf), secondHalf);
    EXPECT_TRUE(node.IsValidRead());
    // Marks add up over the three calls: settings, first half and second half leave no position
    // unmarked.
    EXPECT_EQ(node.ValidByPos(), std::vector<bool>(pars.size(), true));
    EXPECT_EQ(Texts(pars, node.Latest()), Texts(pars, Highest(pars)));
}

TEST_F(NodeValues, APositionGivenTwiceKeepsTheLaterValue) {
    MBNd node(L"XC1");
    const InsMBPars pars = node.NodeInsMB().GetIP();
    // Both values go to position 0, the lowest one last, so its text tells which of the two was
    // kept.
    node.LatestByPos({pars[0]->MaxValue(), pars[0]->MinValue()}, {0, 0});
    EXPECT_EQ(ToWString(pars[0]->MRTPure(), node.Latest()[0]), ToWString(pars[0]->MRTPure(), pars[0]->MinValue()));
    EXPECT_EQ(node.ValidByPos()[0], true);
    EXPECT_EQ(node.ValidByPos()[1], false);
}

TEST_F(NodeValues, ModbusValuesThatDoNotFitChangeNoValueAndNoMark) {
    MBNd node(L"XC1");
    const InsMBPars pars = node.NodeInsMB().GetIP();
    const std::vector<std::wstring> fresh = Texts(pars, node.Latest());
    // The first index past the end, which is the smallest position that must be refused.
    const unsigned beyond = static_cast<unsigned>(pars.size());
    EXPECT_EQ(FailedAssertion([&] { node.LatestByPos({pars[0]->MaxValue(), pars[1]->MaxValue()}, {0}); }),
              "Wrong assignment in DV::MBNd::LatestByPos: size of new value is incorrect");
    // The first pair is valid and the second is not. As position 0 must stay unchanged, all
    // positions have to be checked before any value is stored.
    EXPECT_EQ(FailedAssertion([&] { node.LatestByPos({pars[0]->MaxValue(), pars[0]->MaxValue()}, {0, beyond}); }),
              "Wrong assignment in DV::MBNd::LatestByPos: position out of range");
    EXPECT_EQ(node.ValidByPos(), std::vector<bool>(pars.size(), false));
    EXPECT_EQ(Texts(pars, node.Latest()), fresh);
    EXPECT_FALSE(node.IsValidRead() || node.IsValidSet());
}

TEST_F(NodeValues, BasicOptionsComeWithoutNameLinksOrActiveFlag) {
    Node target(L"KC10"), source(L"KC20");
    // Options are read as a copy, edited and set back; the node changes only at the setter call.
    NodeOpt own = target.NOpt();
    own.nm_ = L"target";
    own.act_ = false;
    own.cpyBasFrm_ = 4;
    own.cpySubFrm_ = 5;
    target.NOpt(own);
    NodeOpt theirs = source.NOpt();
    theirs.nm_ = L"source";
    theirs.cpyAdvFrm_ = 6;
    theirs.xs_ = 60;
    theirs.pr_ = true;
    theirs.lostLinkDelay_ = 10;
    source.NOpt(theirs);

    // With both flags false the target keeps its name, active flag and copy links, and takes the
    // rest from the source, such as 60 for xs_ and 10 for the link delay.
    target.PickOptBas(source, false, false);
    NodeOpt expected = theirs;
    expected.nm_ = L"target";
    expected.act_ = false;
    expected.cpyBasFrm_ = 4;
    // The target's own value, never changed from its default; the source's 6 must not come over.
    expected.cpyAdvFrm_ = 0;
    expected.cpySubFrm_ = 5;
    EXPECT_EQ(target.NOpt(), expected);

    // With both flags true nothing of the target's own options survives.
    target.PickOptBas(source, true, true);
    EXPECT_EQ(target.NOpt(), theirs);

    MBNd modbus(L"XC1"), modbusSource(L"XC1L");
    MBNdOpt named = modbus.NOpt();
    named.nm_ = L"kept";
    modbus.NOpt(named);
    modbus.PickOptBas(modbusSource, false, false);
    EXPECT_EQ(modbus.NOpt().nm_.Ref(), L"kept");
    EXPECT_EQ(modbus.NOpt().prtOpt_, modbusSource.NOpt().prtOpt_);
}

TEST_F(NodeValues, CopiesAreDeepDownToTheModbusInstruments) {
    const auto plant = Testing::DemoPlant();
    const Node& original = plant->GetPresent(7);
    Node copy = original;
    MBNdOpt renamed = copy.SubMBNet().GetPresent(1).NOpt();
    renamed.nm_ = L"changed";
    copy.SubMBNet().GetPresent(1).NOpt(renamed);
    // Gives the copy a third Modbus instrument next to 1 and 5; the original must still count two.
    copy.SubMBNet().InsertNew(2, MBNd(L"XM1"));
    NodeOpt options = copy.NOpt();
    options.act_ = false;
    copy.NOpt(options);
    copy.LatestReadings(Highest(JustRead(copy.NodeInstr().GetIP())));

    EXPECT_EQ(original.CSubMBNet().GetPresent(1).NOpt().nm_.Ref(), L"Evaporator");
    EXPECT_EQ(original.CSubMBNet().size(), 2u);
    EXPECT_TRUE(original.NOpt().act_.Ref());
    EXPECT_FALSE(original.IsValidRead());

    Node assigned(L"KM30");
    assigned = copy;
    // Assignment replaces the model as well: a KM30 node becomes the KC20 that node 7 is, along
    // with its Modbus instruments.
    EXPECT_EQ(assigned.NodeInstr().Code(), L"KC20");
    EXPECT_EQ(assigned.CSubMBNet().size(), 3u);
    // Self-assignment must keep everything; clearing the target before copying would lose the
    // Modbus instruments.
    assigned = assigned;
    EXPECT_EQ(assigned.CSubMBNet().GetPresent(1).NOpt().nm_.Ref(), L"changed");
    EXPECT_TRUE(assigned.IsValidRead());

    // The network of Modbus instruments is a value too, so erasing from its copy leaves the node's
    // own intact.
    InsMBNet subCopy = original.CSubMBNet();
    subCopy.ErasePresent(5);
    EXPECT_TRUE(original.CSubMBNet().IsPresent(5));
}

TEST_F(NodeValues, TheStatusLineShowsTheFlaggedParametersOfTheKindsReceived) {
    Node node(L"KC10");
    const InstrPars pars = node.NodeInstr().GetIP();
    // The cases below need one parameter of each kind: 0 as a reading and 12 as a setting.
    ASSERT_TRUE(pars[0]->IsRead() && pars[12]->IsSet());
    std::vector<InstrParOptSt> flagged(pars.size());
    flagged[0] = {L"Room", true};
    flagged[12] = {L"Set", true};
    node.StOpt(flagged);
    // Nothing has been received, so the flagged labels appear with asterisks in place of the
    // default values.
    EXPECT_EQ(StatusText(node), L"Room: *** - Set: ***");

    // Settings alone arrive: the setting shows its value and the reading keeps its asterisks.
    node.LatestSettings(Highest(JustSet(pars)));
    EXPECT_EQ(StatusText(node), L"Room: *** - Set: " + ToWString(pars[12]->RTTPure(), pars[12]->MaxValue()));

    // Default-built options are not flagged, which leaves the line empty even though values are
    // present.
    node.StOpt(std::vector<InstrParOptSt>(pars.size()));
    EXPECT_EQ(StatusText(node), L"");

    MBNd modbus(L"XC1");
    const InsMBPars mbPars = modbus.NodeInsMB().GetIP();
    const unsigned setting = PossSettings(mbPars, false).front();
    std::vector<MbpOptSt> mbFlagged(mbPars.size());
    mbFlagged[0] = {{L"T", true}};
    mbFlagged[setting] = {{L"S", true}};
    modbus.StOpt(mbFlagged);
    // Position 0 now has its value and mark, yet the text still hides it: what counts is the
    // validity of the whole kind, not that of the position.
    modbus.LatestByPos({mbPars[0]->MaxValue()}, {0});  // not all the readings yet
    EXPECT_EQ(StatusText(modbus), L"T: *** - S: ***");
    const InsMBPoss readings = PossReadings(mbPars, false);
    modbus.LatestByPos(Highest(ByPoss(mbPars, readings)), readings);
    EXPECT_EQ(StatusText(modbus), L"T: " + ToWString(mbPars[0]->MRTPure(), mbPars[0]->MaxValue()) + L" - S: ***");
}

}  // namespace
