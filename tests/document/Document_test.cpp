/*
 * Checks the state a document holds: its defaults, which setters mark it modified, its language,
 * its serial log and the folder derived from its path. The fixture opens a document without a path
 * and the tests reach its state through IStd(). The language is also held outside the document,
 * where GetLanguage() reads it, so it has to be put back after each test.
 */
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "core/Dictionary.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class DocumentTest : public Testing::TempFolderTest {
protected:
    DocumentTest() {
        Testing::LoadDemoCatalogue();
        doc_.Open();
    }
    // LngSet changes the language that GetLanguage() returns for the whole program; without this
    // reset, a test that chose another language would affect those that run after it.
    ~DocumentTest() override { SetLanguage(0); }

    DviDocIStd& IStd() { return doc_.IStd(); }

    HeadlessDoc doc_;
};

TEST_F(DocumentTest, ANewDocumentHasTheDefaults) {
    EXPECT_FALSE(IStd().IsModif());
    EXPECT_FALSE(IStd().IsLogged());
    EXPECT_FALSE(IStd().IsLoggedSup());
    EXPECT_EQ(IStd().Pass(), L"");
    EXPECT_EQ(IStd().PassSup(), L"");
    EXPECT_EQ(IStd().Lng(), static_cast<unsigned>(GetLanguage()));
    EXPECT_EQ(IStd().PrgRows(), 44);
    EXPECT_TRUE(IStd().TimeAsDHMS());
    EXPECT_EQ(IStd().SrLogSize(), 0u);
    EXPECT_FALSE(IStd().AllThreadsMustShutDown());
    EXPECT_FALSE(IStd().AllThreadsMustSuspend());
    EXPECT_FALSE(IStd().SerialThreadMustShutDown());
    // PINO() refers back to the document as a NetDoc, so the address is cast to that base before
    // the two are compared.
    EXPECT_EQ(&IStd().PINO()->RDviDocIStd(), static_cast<NetDoc*>(&IStd()));
    EXPECT_EQ(DocFolder(IStd()), L".");
}

TEST_F(DocumentTest, SettersMarkTheDocumentModifiedOnlyWhereTheyShould) {
    struct Case {
        const char* what;
        std::function<void(DviDocIStd&)> set;
        bool modifies;
    };
    // Both passwords are already empty here, so these cases show that setting an equal value still
    // counts as a modification.
    const Case cases[] = {
        {"same user password", [](DviDocIStd& d) { d.PassSet(L""); }, true},
        {"same supervisor password", [](DviDocIStd& d) { d.PassSupSet(L""); }, true},
        {"rows per column", [](DviDocIStd& d) { d.PrgRowsSet(30); }, false},
        {"time format", [](DviDocIStd& d) { d.TimeAsDHMSSet(false); }, false},
        {"login", [](DviDocIStd& d) { d.IsLoggedSet(true); }, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the flag set by an earlier password case would carry over to
        // the setters that must leave it alone.
        IStd().IsModifSet(false);
        c.set(IStd());
        EXPECT_EQ(IStd().IsModif(), c.modifies) << c.what;
    }
    EXPECT_EQ(IStd().PrgRows(), 30);
    EXPECT_FALSE(IStd().TimeAsDHMS());
}

TEST_F(DocumentTest, AnUnknownLanguageIsKeptWhileTheDictionaryShowsTheFirst) {
    std::vector<std::pair<int, DocSignal>> received;
    // Declared after the vector and so destroyed before it: the slot is disconnected while the
    // vector it writes to still exists.
    boost::signals2::scoped_connection c =
        IStd().Connect({[&](int adS, DocSignal s) { received.emplace_back(adS, s); }}).conn_;
    const unsigned languages = static_cast<unsigned>(GetLanguages().size());
    ASSERT_GE(languages, 2u);

    // Moves the dictionary off language 0 first, so that the fallback to 0 below is a visible
    // change.
    IStd().LngSet(1);
    EXPECT_EQ(GetLanguage(), 1);
    IStd().IsModifSet(false);
    // With 2 languages this sets 5: the document keeps 5, while the dictionary goes to 0 and
    // listeners still get their signal.
    IStd().LngSet(languages + 3);
    EXPECT_EQ(IStd().Lng(), languages + 3);
    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_TRUE(IStd().IsModif());
    const std::vector<std::pair<int, DocSignal>> expected{{0, dsLanguage}, {0, dsLanguage}};
    EXPECT_EQ(received, expected);
}

TEST_F(DocumentTest, AFullSerialLogDropsItsOldestLine) {
    // Each text ends its line and opens the next: 9999 texts fill the 10000 lines.
    for (int i = 0; i < 9999; ++i) ASSERT_FALSE(IStd().SrLogPushMessage(L"line " + std::to_wstring(i) + L"\n"));
    EXPECT_TRUE(IStd().SrLogPushMessage(L"one more\n"));
    EXPECT_EQ(IStd().SrLogSize(), 10000u);
    const std::wstring first = IStd().SrLogAt(0);
    // Only the end is compared, because the log puts a prefix of its own before the text.
    EXPECT_EQ(first.substr(first.size() - std::wstring(L"_ line 1").size()), L"_ line 1");
}

TEST(DocFolderTest, TheFolderIsThePathUpToItsLastSeparator) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
    };
    // Both kinds of slash count as separators, and a path with none gives the current folder, as
    // an empty path does.
    const Case cases[] = {
        {L"", L"."},
        {L"/plants/north/plant.dvid", L"/plants/north"},
        {L"C:\\plants\\plant.dvi", L"C:\\plants"},
        {L"plant.dvid", L"."},
    };
    Testing::TempFolder logs;
    for (const auto& c : cases) {
        HeadlessDoc doc(c.path);
        doc.Open();
        EXPECT_EQ(DocFolder(doc.IStd()), c.folder) << c.path;
    }
}

}  // namespace
}  // namespace Dravenco
