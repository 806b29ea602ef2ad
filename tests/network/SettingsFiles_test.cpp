/*
 * Saves the settings of an instrument to a file and loads them back, for nodes and for Modbus
 * instruments, with the dialogs replaced by FakePrompts. Saving takes one value per settable
 * parameter, in the parameters' order, and loading returns them in that order. Every dialog
 * answers with the same path, so each save replaces the file before it and tests copy its text
 * when they need it later. Failures end in a message box and mostly in the error log, and both are
 * read back here. Refused files are made by editing a good one.
 */
#include <gtest/gtest.h>

#include <regex>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "network/SettingsFiles.h"
#include "tests/support/ArchiveElements.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Strings = std::vector<std::string>;

// The largest value of every settable parameter, so that nothing equals a fresh value by chance.
template <typename Pars>
std::vector<boost::any> Largest(const Pars& settable) {
    std::vector<boost::any> values;
    for (const auto* par : settable) values.push_back(par->MaxValue());
    return values;
}

// Two overloads under one name let SettingTexts work for node parameters and Modbus parameters
// alike.
const RTTypePure& TypeOf(const InstrParPure& par) { return par.RTTPure(); }
const RTTypePure& TypeOf(const MbpPure& par) { return par.MRTPure(); }

template <typename Pars>
std::vector<std::wstring> SettingTexts(const Pars& settable, const std::vector<boost::any>& values) {
    std::vector<std::wstring> texts;
    // Values held in boost::any cannot be compared with ==, so they are turned into text by the
    // type of the parameter at the same position. More values than parameters would throw at the
    // lookup, and fewer give a shorter list that fails the comparison.
    for (size_t i = 0; i < values.size(); ++i) texts.push_back(ToWString(TypeOf(*settable.at(i)), values[i]));
    return texts;
}

class SettingsFilesTest : public Testing::TempFolderTest {
protected:
    SettingsFilesTest() {
        PointLogStreamsAtFolder(folder_);  // the first catalogue load borrows the logs
        prompts_.pickedPath = temp_.Wide("room.dvis");
    }

    std::string SavedFile() { return ReadFile(folder_ / "room.dvis"); }
    std::wstring ErrorLog() { return temp_.ErrorLog(); }

    // Returns a value so that it can initialise a member: the constructor's body would be too
    // late, since the nodes below are built before it runs.
    static bool Catalogue() {
        Testing::LoadDemoCatalogue();
        return true;
    }

    bool catalogue_ = Catalogue();  // before the nodes built from it
    Testing::FakePrompts prompts_;
    Node pump_{L"KM30"};
    MBNd meter_{L"XM1"};
    // Built from pump_ and therefore declared after it. The order of this list is the order in
    // which values are saved and loaded.
    InstrPars pumpSet_ = JustSet(pump_.NodeInstr().GetIP());
    InsMBPars meterSet_ = JustSet(meter_.NodeInsMB().GetIP());
};

TEST_F(SettingsFilesTest, AFileHoldsTheModelCodeTheCountAndOnePairPerSettableParameter) {
    ASSERT_FALSE(pumpSet_.empty());
    SaveSettings(pump_, 7, Largest(pumpSet_));
    const std::string xml = SavedFile();
    // The model code and the count come first, then an identifier and a value for each parameter:
    // two parameters would give code_, size, id, v, id, v.
    Strings expected{"code_", "size"};
    for (size_t i = 0; i < pumpSet_.size(); ++i) expected.insert(expected.end(), {"id", "v"});
    EXPECT_EQ(Testing::ChildElements(xml, "SafeSet"), expected);
    // The attributes are compared literally because files already stored carry them; a different
    // class version or tracking level would change the format.
    EXPECT_NE(xml.find("<SafeSet class_id=\"0\" tracking_level=\"0\" version=\"0\">"), std::string::npos);
    EXPECT_NE(xml.find("<code_>KM30</code_>"), std::string::npos);
    EXPECT_NE(xml.find("<size>" + std::to_string(pumpSet_.size()) + "</size>"), std::string::npos);
    EXPECT_NE(xml.find("<id>" + WideToUtf8(pumpSet_[0]->ParID()) + "</id>"), std::string::npos);
    EXPECT_TRUE(prompts_.boxes.empty());
    ASSERT_EQ(prompts_.picks.size(), 1u);
    EXPECT_TRUE(prompts_.picks[0].save);
    EXPECT_EQ(prompts_.picks[0].filters, L"*.dvis|*.dvis");

    // Another instrument of the model takes the values, whatever its address.
    Node other(L"KM30");
    InstrParValues loaded;
    // Saved from address 7 and loaded at 200: the model has to agree, not the address.
    EXPECT_TRUE(LoadSettings(other, 200, loaded));
    EXPECT_EQ(SettingTexts(pumpSet_, loaded), SettingTexts(pumpSet_, Largest(pumpSet_)));
    EXPECT_EQ(ErrorLog(), L"");

    SaveSettings(meter_, 7, 12, Largest(meterSet_));
    // This save replaced the node's file at the same path. Modbus settings have a root element and
    // a code element of their own, so the two kinds can be told apart.
    EXPECT_EQ(Testing::ChildElements(SavedFile(), "SfSetMB").front(), "cdMB_");
    InsMBParValues meterLoaded;
    EXPECT_TRUE(LoadSettings(meter_, 1, 2, meterLoaded));
    EXPECT_EQ(SettingTexts(meterSet_, meterLoaded), SettingTexts(meterSet_, Largest(meterSet_)));
}

TEST_F(SettingsFilesTest, TheProposedNameCarriesTheAddressesTheModelAndTheTime) {
    const std::wregex stamp(L"_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d");
    const std::wstring old = DefaultSettingsFileName(pump_, 7);
    // The address is filled up to three digits. The prefix has nine characters, and the stamp is
    // matched from position 8 because its pattern begins with the underscore that closes the
    // prefix.
    EXPECT_EQ(old.substr(0, 9), L"007_KM30_");
    EXPECT_TRUE(std::regex_match(old.substr(8), stamp)) << WideToUtf8(old);
    const std::wstring modbus = DefaultSettingsFileName(meter_, 7, 12);
    // Two addresses make the prefix twelve characters long, so the stamp starts at position 11.
    EXPECT_EQ(modbus.substr(0, 12), L"007_012_XM1_");
    EXPECT_TRUE(std::regex_match(modbus.substr(11), stamp)) << WideToUtf8(modbus);
    EXPECT_EQ(DefaultSettingsFileName(pump_, 120).substr(0, 4), L"120_");
    SaveSettings(pump_, 7, Largest(pumpSet_));
    EXPECT_EQ(prompts_.picks.at(0).initialName.substr(0, 9), L"007_KM30_");
    EXPECT_EQ(prompts_.picks.at(0).initialName.substr(prompts_.picks.at(0).initialName.size() - 5), L".dvis");
}

TEST_F(SettingsFilesTest, ACancelledDialogDoesNothing) {
    // An empty path is what the dialog returns when it is cancelled.
    prompts_.pickedPath.clear();
    SaveSettings(pump_, 7, Largest(pumpSet_));
    // The list starts with one value so that clearing or filling it would show; a cancelled load
    // must leave it as it was.
    InstrParValues set{boost::any(1)};
    EXPECT_FALSE(LoadSettings(pump_, 7, set));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "room.dvis"));
    EXPECT_TRUE(prompts_.boxes.empty());
    EXPECT_EQ(ErrorLog(), L"");
}

TEST_F(SettingsFilesTest, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
    SaveSettings(pump_, 7, Largest(pumpSet_));
    const std::string before = SavedFile();
    // One value fewer than the model has settable parameters breaks the condition on the count,
    // and its text is then looked for in both the box and the log.
    InstrParValues shortSet = Largest(pumpSet_);
    shortSet.pop_back();
    SaveSettings(pump_, 7, shortSet);
    // The same path already held a good file, so equal contents show that the failed save neither
    // emptied nor partly overwrote it.
    EXPECT_EQ(SavedFile(), before);
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_NE(prompts_.boxes[0].text.find(L"size==set_.size()"), std::wstring::npos);
    EXPECT_NE(ErrorLog().find(L" Error in void DV::SaveSettings(Node& n,int add,const InstrParValuesC& set)! what= "),
              std::wstring::npos);
    EXPECT_NE(ErrorLog().find(L"Assertion failed: size==set_.size()"), std::wstring::npos);
}

TEST_F(SettingsFilesTest, ALoadRefusesWhatDoesNotFitTheInstrument) {
    SaveSettings(pump_, 7, Largest(pumpSet_));
    // The three saves go to one path, so each file is copied before the next replaces it. The
    // model codes and the kind differ, while pump_ does all the loading.
    const std::string pumpFile = SavedFile();
    SaveSettings(meter_, 7, 1, Largest(meterSet_));
    const std::string meterFile = SavedFile();
    Node room(L"KC10");
    SaveSettings(room, 7, Largest(JustSet(room.NodeInstr().GetIP())));
    const std::string roomFile = SavedFile();
    const std::string firstId = WideToUtf8(pumpSet_[0]->ParID());
    const std::string firstMeterId = WideToUtf8(meterSet_[0]->MbpID());
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // The text to be replaced must occur in the file. If it did not, the position would be
        // npos and replace would throw, so an edit that changes nothing cannot pass for a damaged
        // file.
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string loadLine = " Error in bool DV::LoadSettings(Node& n,int add,InstrParValues& set)!";
    struct Case {
        const char* what;
        std::string file;
        std::string logged;  // empty: nothing logged
        bool shown = false;  // the box says what the log says after "what= ", and nothing more
    };
    // Each file has a single reason to be refused. A Q before the first identifier already changes
    // its first character, which the rule on three characters does not allow. The oversized file
    // has 1048577 bytes, one more than 1 MB. The file of another known model gets a box but no log
    // entry, as its empty third field says.
    const Case cases[] = {
        {"another known model", roomFile, ""},
        {"a model the catalogue lacks", replaced(pumpFile, "<code_>KM30</code_>", "<code_>KM99</code_>"),
         loadLine + " what= The catalogue holds no instrument model 'KM99'"},
        {"a count the model no longer has",
         replaced(pumpFile, "<size>" + std::to_string(pumpSet_.size()) + "</size>", "<size>99</size>"),
         loadLine + " what= The settings file holds 99 values where the instrument model has " +
             std::to_string(pumpSet_.size()) + ": the file does not match the model.",
         true},
        {"an identifier differing in its first three characters",
         replaced(pumpFile, "<id>" + firstId + "</id>", "<id>Q" + firstId + "</id>"),
         "id==par.ParID() is required, at least for the first three chars! Instead id==Q" + firstId},
        {"a Modbus file", meterFile, loadLine + " what= "},
        {"no archive", "garbage", loadLine + " what= "},
        {"a file larger than any settings file", std::string((1 << 20) + 1, ' '),
         loadLine + " what= impossible to open the input stream: The file is larger than 1 MB."},
        {"a damaged closing root element",
         replaced(pumpFile, "</boost_serialization>", "<+boost_serialization"), "closing root element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("room.dvis", c.file);
        prompts_.boxes.clear();
        // The single value stands for the settings the caller already has, and a refused load must
        // leave them untouched.
        InstrParValues set{boost::any(5)};
        EXPECT_FALSE(LoadSettings(pump_, 7, set));
        EXPECT_EQ(set.size(), 1u);
        ASSERT_EQ(prompts_.boxes.size(), 1u);
        EXPECT_NE(prompts_.boxes[0].text, L"");
        // The box must equal the log text behind "what= ", so the six characters of that mark are
        // skipped.
        if (c.shown) EXPECT_EQ(prompts_.boxes[0].text, Utf8ToWide(c.logged.substr(c.logged.find("what= ") + 6)));
        const std::string log = WideToUtf8(ErrorLog());
        if (c.logged.empty())
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The next case needs a log that holds nothing but its own error, so the file is removed
        // and the streams are opened again.
        std::filesystem::remove(folder_ / "DV_Error_Log_W.txt");
        PointLogStreamsAtFolder(folder_);
    }
}

TEST_F(SettingsFilesTest, IdentifiersMayDifferAfterTheThirdCharacterOnlyOnTheOlderNetwork) {
    SaveSettings(pump_, 7, Largest(pumpSet_));
    std::string file = SavedFile();
    const std::string id = WideToUtf8(pumpSet_[0]->ParID());
    ASSERT_GE(id.size(), 3u);
    // The 9 covers the tags, four characters for the opening and five for the closing one, so the
    // whole element is replaced. An identifier ABCDE would become ABCrenamed, which agrees in the
    // first three characters and is accepted.
    file.replace(file.find("<id>" + id + "</id>"), id.size() + 9, "<id>" + id.substr(0, 3) + "renamed</id>");
    WriteFile("room.dvis", file);
    InstrParValues set;
    EXPECT_TRUE(LoadSettings(pump_, 7, set));
    EXPECT_EQ(SettingTexts(pumpSet_, set), SettingTexts(pumpSet_, Largest(pumpSet_)));

    SaveSettings(meter_, 7, 1, Largest(meterSet_));
    file = SavedFile();
    const std::string mid = WideToUtf8(meterSet_[0]->MbpID());
    // A Modbus identifier must match in full: one x added at the end is enough for a refusal,
    // although the beginning is unchanged.
    file.replace(file.find("<id>" + mid + "</id>"), mid.size() + 9, "<id>" + mid + "x</id>");
    WriteFile("room.dvis", file);
    InsMBParValues meterSet;
    EXPECT_FALSE(LoadSettings(meter_, 7, 1, meterSet));
    // The log has to show the failed comparison as well as the Modbus form of the load function,
    // so an error from the node's form would not satisfy the test.
    EXPECT_NE(ErrorLog().find(L"Assertion failed: id==par.MbpID()"), std::wstring::npos);
    EXPECT_NE(ErrorLog().find(L" Error in bool DV::LoadSettings(MBNd& n,int add,int sad,InsMBParValues& set)! what= "),
              std::wstring::npos);
}

}  // namespace
}  // namespace Dravenco
