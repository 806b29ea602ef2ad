/*
 * Runs the complete start-up load over sets of catalogue files, from the dictionary to the Modbus
 * tables. LoadXMLResourcesCatch returns an empty text on success and otherwise the message that
 * ends start-up; LoadXMLResources lets the exception through, which the tests use to see the real
 * cause. Folders are put together from named sets, where a second set replaces files of the first.
 * Results are read from the returned text, the activity and error logs, the custom-tables flag and
 * the loaded tables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/Groups.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrPar.h"
#include "catalogue/InstrTables.h"
#include "catalogue/LoadXMLResources.h"
#include "catalogue/ModbusPar.h"
#include "core/AppState.h"
#include "core/ConstUnits.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;

// CTest runs each test in a process of its own: the catalogue, the dictionary
// and the custom-tables flag are process-wide, as in the program, and nothing
// clears the flag once a custom table was read.

namespace {

// The activity log of a load ends with its summary; the number of ms varies.
bool EndsWithLoadedLine(const std::wstring& log, const std::wstring& kind) {
    // Both strings are turned into UTF-8 so that the narrow std::regex can be used. The pattern is
    // tied to the end of the log, so anything written after the summary makes the check fail.
    return std::regex_search(WideToUtf8(log), std::regex("\nLoaded " + WideToUtf8(kind) + " XML resources in [0-9]+ ms\\.$"));
}

}  // namespace

TEST(LoadXMLResources, TheCustomSetLoads) {
    CatalogueFolder folder({"custom"});
    EXPECT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), L"");
    EXPECT_TRUE(IsCustomXmlRes());
    const std::wstring log = folder.ActivityLog();
    // These dictionary lines are logged even when verbose is off.
    EXPECT_TRUE(log.starts_with(L"\nLoading the dictionary ... ... dictionary loaded ok!\n"
                                L"Testing dictionary completeness ... ... dictionary completeness ok!\n"))
        << log;
    EXPECT_TRUE(EndsWithLoadedLine(log, L"custom")) << log;
    EXPECT_EQ(folder.ErrorLog(), L"");
    // An empty result alone would not show that rows arrived, so one model from each network is
    // counted.
    EXPECT_EQ(GetInstr(L"M1").GetIP().size(), 7u);
    EXPECT_EQ(GetInsMB(L"XS")->GetIP().size(), 3u);
}

TEST(LoadXMLResources, TheStandardSetLoadsItsStandardFiles) {
    CatalogueFolder folder({"standard"});
    EXPECT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), L"");
    EXPECT_FALSE(IsCustomXmlRes());
    EXPECT_TRUE(EndsWithLoadedLine(folder.ActivityLog(), L"standard")) << folder.ActivityLog();
    // The standard files mark their texts with ".std", which shows which file a row was read from.
    // M1 also differs: six parameters here, seven in the custom set.
    EXPECT_EQ(GroupAt(L"GA").groupSlDy, L"A.std");
    EXPECT_EQ(ParAt(L"T1")->SlDyText(), L"t1.std");
    EXPECT_EQ(GetInstr(L"M1").GetIP().size(), 6u);
}

TEST(LoadXMLResources, AWrongDigestSwitchesThatTableAloneToItsCustomFile) {
    // The second set makes one table's digest wrong. T1 then comes from the custom file, without
    // ".std", while the groups, sub-groups and instruments keep their standard rows.
    CatalogueFolder folder({"standard", "standard-wrong-digest"});
    EXPECT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), L"");
    // One custom table is enough to set the flag for the whole load, and with it the word in the
    // summary.
    EXPECT_TRUE(IsCustomXmlRes());
    EXPECT_TRUE(EndsWithLoadedLine(folder.ActivityLog(), L"custom")) << folder.ActivityLog();
    EXPECT_EQ(ParAt(L"T1")->SlDyText(), L"t1");
    EXPECT_EQ(GroupAt(L"GA").groupSlDy, L"A.std");
    EXPECT_EQ(GroupSubAt(L"SA1").groupSubSlDy, L"A1.std");
    EXPECT_EQ(InstrRowAt(L"M1").version.ver, L"1.0.std");
    EXPECT_EQ(GetInstr(L"M1").GetIP().size(), 6u);
}

TEST(LoadXMLResources, TheShippedTablesLoadWithTheirStandardFiles) {
    // The tables are read from the source tree, so a separate temporary folder is needed to
    // collect the logs.
    Testing::TempFolder logs;
    EXPECT_EQ(LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false), L"") << logs.ErrorLog();
    EXPECT_TRUE(EndsWithLoadedLine(logs.ActivityLog(), L"standard")) << logs.ActivityLog();

    // The demo models use every measure of both networks and every register kind.
    std::set<std::wstring> parTypes;
    // The set drops duplicates, so its size counts the distinct type tokens the models use; a type
    // that no model uses would make it smaller than CA_Par_Types.
    for (const auto& code : InstrTable()) {
        for (const InstrParPure* par : GetInstr(code).GetIP()) parTypes.insert(ParRowAt(par->ParID()).parTy);
    }
    EXPECT_EQ(parTypes.size(), CA_Par_Types.size());
    const std::wstring modbusMeasures[] = {L"I16D0", L"I16D1", L"I16D2", L"I16D3", L"U16D0",
                                           L"U16D1", L"U16D2", L"U16D3", L"U8D0U8D0"};
    std::set<std::wstring> measures, kinds;
    for (const auto& code : InsMBTable()) {
        for (const MbpPure* par : GetInsMB(code)->GetIP()) {
            kinds.insert(MbpT2WS(MbpT(*par)));
            for (const auto& measure : modbusMeasures) {
                // A Modbus type token ends with its measure. No measure in the list is the ending
                // of another, so a token counts for one of them at most.
                if (MbpRowAt(par->MbpID()).mbpTy.ends_with(measure)) measures.insert(measure);
            }
        }
    }
    EXPECT_EQ(measures.size(), std::size(modbusMeasures));
    EXPECT_EQ(kinds.size(), 4u);
}

// One broken variant of the custom set per failure the loader names.
TEST(LoadXMLResources, EachBrokenSetEndsStartUpWithItsMessage) {
    struct Case { const char* variant; std::wstring result; };
    // Failures that arrive as exceptions share this one text, so the cases that expect it do not
    // show their cause; the next test does that.
    const std::wstring unexpected = L"Unexpected error loading XML resources!!! Closing the application";
    // A repeated key in the groups, sub-groups, remarks, parameters or instruments has its own
    // message with the list, while repeated command and alarm keys throw and end in the general
    // text. The set with a repeated parameter id and no commands reports the commands, so the
    // parameter repetition is checked after the commands are read.
    const Case cases[] = {
        {"repeated-group-key", L"Group unique keys repeated!!! Closing the application. Repetition list: 'GA'"},
        {"repeated-subgroup-key", L"Sub group unique keys repeated!!! Closing the application. Repetition list: 'SA1'"},
        {"repeated-remark-key", L"Rem unique keys repeated!!! Closing the application. Repetition list: 'R1'"},
        {"repeated-parameter-id", L"Parameter unique keys repeated!!! Closing the application. Repetition list: 'T1'"},
        {"repeated-parameter-id-and-no-commands", L"Commands load failed!!! Closing the application"},
        {"repeated-instrument-code", L"Instrument unique keys repeated!!! Closing the application. Repetition list: 'M1'"},
        {"repeated-command-abbreviation", unexpected},
        {"repeated-alarm-key", unexpected},
        {"unknown-token", unexpected},
        {"bad-reference-group", unexpected},
        {"bad-reference-subgroup", unexpected},
        {"bad-reference-remark", unexpected},
        {"bad-reference-parameter", unexpected},
        {"bad-reference-command", unexpected},
        {"bad-reference-alarm", unexpected},
        {"bad-reference-instrument", unexpected},
        {"bad-reference-modbus-parameter", unexpected},
        {"bad-reference-modbus-instrument", unexpected},
        {"unknown-parameter-type", unexpected},
        {"unknown-modbus-parameter-type", unexpected},
        {"missing-field", unexpected},
        {"modbus-bound-refused-by-type", unexpected},
        {"parameter-bound-refused-by-type", unexpected},
        {"language-table-row-short", unexpected},
        {"syntax-error", L"Remarks load failed!!! Closing the application"},
        {"missing-dictionary", L"Dictionary load failed!!! Closing the application"},
        {"missing-groups", L"Group load failed!!! Closing the application"},
        {"missing-subgroups", L"Sub group load failed!!! Closing the application"},
        {"missing-remarks", L"Remarks load failed!!! Closing the application"},
        {"missing-parameters", L"Parameter load failed!!! Closing the application"},
        {"missing-commands", L"Commands load failed!!! Closing the application"},
        {"missing-instrument-alarms", L"Instrument load failed!!! Closing the application"},
        {"missing-modbus-parameters", L"Modbus parameter load failed!!! Closing the application"},
        {"missing-modbus-instrument-parameters", L"Modbus instrument load failed!!! Closing the application"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // The folder and its logs are new for each variant, but the tables belong to the process,
        // so each load must cope with what the one before it left behind.
        CatalogueFolder folder({"custom", std::string("broken/") + c.variant});
        EXPECT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), c.result);
        const std::wstring errors = folder.ErrorLog();
        // Messages that end in a list, and the catch-all's, end their line.
        const bool lineEnd = c.result == unexpected || c.result.find(L"Repetition list") != std::wstring::npos;
        EXPECT_TRUE(errors.ends_with(c.result + (lineEnd ? L"\n" : L""))) << errors;
        // The summary belongs to a successful load and must not appear after a failure.
        EXPECT_EQ(folder.ActivityLog().find(L"\nLoaded "), std::wstring::npos);
    }
}

// The catch-all hides why a load failed: each variant that ends in it must
// fail for the fault it was made to show, not for another one in its files.
TEST(LoadXMLResources, EachBrokenSetFailsForItsOwnFault) {
    using Cause = std::function<void(const std::wstring& folder)>;
    // The argument is there for its type alone: decltype turns it into the exception class that
    // EXPECT_THROW needs. The class must therefore be default-constructible and copyable.
    auto thrown = [](auto error) -> Cause {
        return [](const std::wstring& folder) { EXPECT_THROW(LoadXMLResources(folder, false), decltype(error)); };
    };
    // Looks for a part of the message, because the rest can hold a folder path that changes with
    // each run. The lambda keeps just the pointer, so the text must outlive it, as a string
    // literal does.
    auto text = [](const char* expected) -> Cause {
        return [expected](const std::wstring& folder) {
            try {
                LoadXMLResources(folder, false);
                ADD_FAILURE() << "no exception";
            } catch (const std::exception& error) {
                EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            }
        };
    };
    struct Case { const char* variant; Cause cause; };
    // 3500 is split as high * 1000 + low into 3 and 500, and 500 is above 255. 1e999 is beyond the
    // largest double, about 1.8e308. The text for the first of these stops at "of ", just before
    // the file's path.
    const Case cases[] = {
        {"repeated-command-abbreviation", thrown(ComBadRef())},
        {"repeated-alarm-key", thrown(AlBadRef())},
        {"unknown-token", thrown(DictBadPos())},
        {"bad-reference-group", thrown(GroupBadRef())},
        {"bad-reference-subgroup", thrown(GroupSubBadRef())},
        {"bad-reference-remark", thrown(RemBadRef())},
        {"bad-reference-parameter", thrown(ParBadRef())},
        {"bad-reference-command", thrown(ComBadRef())},
        {"bad-reference-alarm", thrown(AlBadRef())},
        {"bad-reference-instrument", thrown(InstrBadRef())},
        {"bad-reference-modbus-parameter", thrown(MbpBadRef())},
        {"bad-reference-modbus-instrument", thrown(InsMBBadRef())},
        {"unknown-parameter-type", text("Wrong type in DV::newRTTRange(parPos pos)")},
        {"unknown-modbus-parameter-type", text("Wrong type in DV::newMRTRange(mbpPos pos)")},
        {"missing-field", text("Missing element 'doc' in the 'instrument' row at position 1")},
        {"modbus-bound-refused-by-type",
         text("Value '3500' of element 'mbpMax' refused by its type (In Msr_U8D0U8D0: each part of high * 1000 + "
              "low must lie in 0..255) in the 'mbp' row at position 10 of ")},
        {"parameter-bound-refused-by-type",
         text("Value '1e999' of element 'parMax' refused by its type (")},
        {"language-table-row-short", thrown(DictNotInit())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        CatalogueFolder folder({"custom", std::string("broken/") + c.variant});
        // The cause calls LoadXMLResources itself, so the exception reaches the check before any
        // catch-all can replace it with the general message.
        c.cause(folder.Folder());
    }
}

TEST(LoadXMLResources, AValueItsTypeRefusesIsNamedWithItsFileRowAndElement) {
    CatalogueFolder folder({"custom", "broken/modbus-bound-refused-by-type"});
    // The returned text is the general one, so the details must be looked for in the error log.
    LoadXMLResourcesCatch(folder.Folder(), false);
    const std::wstring errors = folder.ErrorLog();
    // Three fragments are matched separately, because the reason and the folder path stand between
    // them.
    EXPECT_NE(errors.find(L" - Value '3500' of element 'mbpMax' refused by its type"), std::wstring::npos) << errors;
    EXPECT_NE(errors.find(L"in the 'mbp' row at position 10 of "), std::wstring::npos) << errors;
    EXPECT_NE(errors.find(L"chkMbp.xml in DV::CatalogueRow\n"), std::wstring::npos) << errors;
}

TEST(LoadXMLResources, ASyntaxErrorIsReportedWithItsLine) {
    CatalogueFolder folder({"custom", "broken/syntax-error"});
    LoadXMLResourcesCatch(folder.Folder(), false);
    const std::wstring errors = folder.ErrorLog();
    EXPECT_NE(errors.find(L"Fatal Error at file "), std::wstring::npos) << errors;
    // The message names both the file and the line where parsing stopped.
    EXPECT_NE(errors.find(L"chkRem.xml, line 4"), std::wstring::npos) << errors;
}

TEST(LoadXMLResources, ARepeatedGroupKeyStopsBeforeTheSubGroupsAreRead) {
    CatalogueFolder folder({"custom", "broken/repeated-group-key"});
    // With this file gone, a loader that went on to the sub-groups would name it in the error log.
    // Its absence there shows that the repeated key stopped the load first.
    folder.Remove("chkGroupSub.xml");
    LoadXMLResourcesCatch(folder.Folder(), false);
    EXPECT_EQ(folder.ErrorLog().find(L"chkGroupSub.xml"), std::wstring::npos) << folder.ErrorLog();
}

TEST(LoadXMLResources, ATokenRegisteredTwiceStopsStartUpBeforeAnyTable) {
    // The statement runs in a child process, so the extra token registration cannot reach this
    // one. Assertions in the child would not count here, and the exit code carries the verdict
    // instead: 0 when all three conditions held.
    EXPECT_EXIT(
        {
            // The folder goes before the exit, which would skip its clean-up.
            const bool stoppedFirst = [] {
                CatalogueFolder folder({"custom"});
                // If the loader got as far as reading the language table, the missing file would
                // lead to a different result. The expected message together with an empty activity
                // log shows that the token check comes first.
                folder.Remove("tblLng.xml");
                // CTW_OK is already registered by the program, so this second registration makes
                // it a repeated token.
                RegisterToken(CTW_OK);
                const std::wstring result = LoadXMLResourcesCatch(folder.Folder(), false);
                return result == L"StaticDictInd unique tokens repeated!!! Closing the application. "
                                 L"Repetition list: 'CTW_OK'" &&
                       folder.ErrorLog() == result + L"\n" && folder.ActivityLog().empty();
            }();
            std::exit(stoppedFirst ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LoadXMLResources, VerboseLoadingShowsEveryTable) {
    CatalogueFolder folder({"custom"});
    EXPECT_EQ(LoadXMLResourcesCatch(folder.Folder(), true), L"");
    const std::wstring log = folder.ActivityLog();
    // The language heading is matched without its count; the other headings also fix the number of
    // rows read from the custom set.
    for (const wchar_t* head : {L"language list parsed with nr. ", L"Group list parsed with nr. 2 elements:",
                                L"GroupSub list parsed with nr. 3 elements:", L"Rem list parsed with nr. 2 elements:",
                                L"Param list parsed with nr. 7 elements:", L"Command list parsed with nr. 2 elements:",
                                L"Alarm list parsed with nr. 3 elements:", L"Instrument list parsed with nr. 2 elements:",
                                L"Modbus parameter list parsed with nr. 10 elements:",
                                L"Modbus instrument list parsed with nr. 5 elements:",
                                L"Modbus instrument-parameter list parsed with nr. 6 elements:"}) {
        EXPECT_NE(log.find(head), std::wstring::npos) << head;
    }
    EXPECT_TRUE(EndsWithLoadedLine(log, L"custom")) << log;
}
