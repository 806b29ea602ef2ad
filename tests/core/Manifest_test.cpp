/*
 * Checks how MD5 manifests decide between a standard XML table and its custom copy.
 * CheckDigestManifest holds a manifest against the files it lists; ChooseXmlFile uses it to return
 * the standard path if the manifest holds, or the "chk" path and a raised custom flag if not.
 * ParseXmlFile then reads the chosen table, from the checked bytes where the choice carries them.
 * Digests already computed and the custom flag outlast a single call, so the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <xercesc/dom/DOMElement.hpp>


#include "core/AppState.h"
#include "core/Manifest.h"
#include "core/XmlParse.h"
#include "core/XmlText.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

const std::string kTable = "<t><row>1</row></t>\n";
// The upper-case MD5 of kTable, line feed included, so a change to kTable needs a new digest here.
const std::string kTableDigest = "A814BD1B07A81C512D18AE1D7ED27719";

TEST(Digest, KnownDigestsAreUpperCaseAndAlways32Characters) {
    // The MD5 of no bytes holds pairs such as 00, 04 and 09, so a conversion that dropped leading
    // zeros would come out shorter than 32 characters.
    EXPECT_EQ(StringDigest(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(StringDigest("abc"), "900150983CD24FB0D6963F7D28E17F72");

    TempFolder folder;
    folder.Write("empty.xml", "");
    folder.Write("table.xml", kTable);
    EXPECT_EQ(ComputeFileDigest((folder.Path() / "empty.xml").string()), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(ComputeFileDigest((folder.Path() / "table.xml").string()), StringDigest(kTable));
    EXPECT_EQ(FileDigest(folder.Wide("table.xml")), std::wstring(kTableDigest.begin(), kTableDigest.end()));
}

TEST(Digest, FileIsDigestedOncePerRun) {
    TempFolder folder;
    folder.Write("table.xml", kTable);
    folder.Write("chkTable.xml.md5", "table.xml #MD5# " + kTableDigest + "\n");
    EXPECT_TRUE(CheckDigestManifest(folder.Wide("chkTable.xml.md5")));
    // The second check still passes, because the digest from the first one is remembered for that
    // path. ComputeFileDigest goes to the file each time and sees the change. A test that rewrites
    // a listed file and checks it again therefore meets the old digest.
    folder.Write("table.xml", "changed");
    EXPECT_TRUE(CheckDigestManifest(folder.Wide("chkTable.xml.md5")));
    EXPECT_EQ(ComputeFileDigest((folder.Path() / "table.xml").string()), StringDigest("changed"));
}

// Each case is a manifest beside "table.xml" (digest kTableDigest), with
// "sub/inner.xml" and "../outer.xml" holding the same bytes.
TEST(Manifest, LinesAndListedFiles) {
    TempFolder folder;
    folder.Write("xml/table.xml", kTable);
    folder.Write("xml/sub/inner.xml", kTable);
    folder.Write("outer.xml", kTable);
    std::filesystem::create_directory(folder.Path() / "xml/folder.xml");
    // A terabyte that is not there: digesting it would take the start-up tens of minutes.
    folder.Write("xml/huge.xml", "");
    // Only the size is set, so the file takes up hardly any disk space where the file system
    // supports sparse files.
    std::filesystem::resize_file(folder.Path() / "xml/huge.xml", std::uintmax_t{1} << 40);
    // Two links that look alike by name but differ in their target: one leads out of the
    // manifest's folder and must be refused, the other stays inside and is accepted.
    std::filesystem::create_symlink("../outer.xml", folder.Path() / "xml/link-out.xml");
    std::filesystem::create_symlink("table.xml", folder.Path() / "xml/link-in.xml");
    const std::string good = "table.xml #MD5# " + kTableDigest;
    const std::string absolute = (folder.Path() / "outer.xml").string();
    std::string lower = kTableDigest;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));

    // A line is a name, the marker #MD5# and an upper-case digest, parted by blanks or tabs. Many
    // failing cases start with a good line, so a check that stopped after the first line would
    // wrongly pass them. Those that lead out of the folder list the right digest for outer.xml, so
    // it is the name or the link that has them refused and not the contents.
    const struct {
        const char* what;
        std::string manifest;
        bool passes;
    } cases[] = {
        {"upper-case digest", good + "\n", true},
        {"no final line feed", good, true},
        {"lines ended on Windows", good + "\r\n" + good + "\r\n", true},
        {"tab separators", "table.xml\t#MD5#\t" + kTableDigest + "\n", true},
        {"no line at all", "", true},
        {"a file in a subfolder", "sub/inner.xml #MD5# " + kTableDigest + "\n", true},
        {"a subfolder named on Windows", "sub\\inner.xml #MD5# " + kTableDigest + "\n", true},
        {"lower-case digest", "table.xml #MD5# " + lower + "\n", false},
        {"a blank after the digest", good + " \n", false},
        {"marker first on a later line", good + "\n#MD5# " + kTableDigest + "\n", false},
        {"marker at the end", good + "\ntable.xml #MD5#\n", false},
        {"no marker", good + "\ntable.xml " + kTableDigest + "\n", false},
        {"an empty line", good + "\n\n" + good + "\n", false},
        {"a missing file", good + "\nabsent.xml #MD5# " + kTableDigest + "\n", false},
        {"a folder", "folder.xml #MD5# " + kTableDigest + "\n", false},
        {"a file far larger than any table", "huge.xml #MD5# " + kTableDigest + "\n", false},
        {"climbing out", "../outer.xml #MD5# " + kTableDigest + "\n", false},
        {"climbing out on Windows", "sub\\..\\..\\outer.xml #MD5# " + kTableDigest + "\n", false},
        {"an absolute name", absolute + " #MD5# " + kTableDigest + "\n", false},
        {"a drive", "C:table.xml #MD5# " + kTableDigest + "\n", false},
        {"a link inside the folder", "link-in.xml #MD5# " + kTableDigest + "\n", true},
        {"a link out of the folder", "link-out.xml #MD5# " + kTableDigest + "\n", false},
        {"an overlong slash", "..\xC0\xAFouter.xml #MD5# " + kTableDigest + "\n", false},
        {"an overlong dot", "\xC0\xAE.\\outer.xml #MD5# " + kTableDigest + "\n", false},
    };
    for (const auto& c : cases) {
        // The same manifest path is rewritten in each round, so the check has to read the manifest
        // anew even though digests of listed files are remembered.
        folder.Write("xml/chkTable.xml.md5", c.manifest);
        EXPECT_EQ(CheckDigestManifest(folder.Wide("xml/chkTable.xml.md5")), c.passes) << c.what;
    }
    // A missing manifest fails, whereas an empty one passes, as in the case without a line.
    EXPECT_FALSE(CheckDigestManifest(folder.Wide("xml/absent.xml.md5")));
    // A manifest larger than any table is none: read whole, a sparse terabyte would hold the start-up for ever.
    folder.Write("xml/chkHuge.xml.md5", good + "\n");
    // The file begins with a good line, so its size is the reason to refuse it.
    std::filesystem::resize_file(folder.Path() / "xml/chkHuge.xml.md5", std::uintmax_t{1} << 40);
    EXPECT_FALSE(CheckDigestManifest(folder.Wide("xml/chkHuge.xml.md5")));
}

// A pipe where the manifest or a listed file belongs would block the reader for ever.
TEST(Manifest, PipesAreNotRead) {
    TempFolder folder;
    // Nobody writes to the pipe, so an attempt to read it would hang the test and not fail it. The
    // first check has the pipe as a listed file, the second as the manifest itself.
    folder.Fifo("pipe.xml");
    folder.Write("chkTable.xml.md5", "pipe.xml #MD5# " + kTableDigest + "\n");
    EXPECT_FALSE(CheckDigestManifest(folder.Wide("chkTable.xml.md5")));
    folder.Fifo("chkPipe.xml.md5");
    EXPECT_FALSE(CheckDigestManifest(folder.Wide("chkPipe.xml.md5")));
}

TEST(Manifest, ChoiceAndCustomFlag) {
    TempFolder folder;
    folder.Write("tblTable.xml", kTable);
    folder.Write("chkTable.xml", kTable);
    const std::wstring check = folder.Wide("chkTable.xml");
    const std::wstring standard = folder.Wide("tblTable.xml");

    // The manifest lists the "chk" file and holds, yet the standard table is returned: a copy that
    // still matches its digest has not been customised.
    folder.Write("chkTable.xml.md5", "chkTable.xml #MD5# " + kTableDigest + "\n");
    EXPECT_EQ(ChooseXmlFile(check, standard).path, standard);
    EXPECT_FALSE(IsCustomXmlRes());

    folder.Write("chkOther.xml.md5", "chkTable.xml #MD5# 00000000000000000000000000000000\n");
    // No chkOther.xml was written, so the path is chosen from the manifest's result alone, without
    // asking whether the file exists.
    EXPECT_EQ(ChooseXmlFile(folder.Wide("chkOther.xml"), standard).path, folder.Wide("chkOther.xml"));
    EXPECT_TRUE(IsCustomXmlRes());

    // Once set, the flag stays for the run.
    EXPECT_EQ(ChooseXmlFile(check, standard).path, standard);
    EXPECT_TRUE(IsCustomXmlRes());
}

// The standard table is parsed from the bytes its digest was checked on: a
// change to the file after the check is not what start-up reads, and the
// file is read once. A table whose digest was known already (listed in an
// earlier manifest) is read again for its parse; a custom one always is.
TEST(Manifest, TheStandardTableParsedIsTheOneItsManifestVouchedFor) {
    // Xerces has to be initialised before it parses and for as long as its documents are used, so
    // this object comes first and outlives the rest of the test.
    const XmlPlatformUse platform;
    TempFolder folder;
    const std::string table = "<t><row>vouched</row></t>\n";
    folder.Write("tblTable.xml", table);
    folder.Write("chkTable.xml", table);
    folder.Write("chkTable.xml.md5", "tblTable.xml #MD5# " + StringDigest(table) + "\nchkTable.xml #MD5# " +
                                         StringDigest(table) + "\n");
    // Gives the text of the root element, or "none" if there is no document. The text is copied
    // while the parse result is still alive.
    const auto rowOf = [](const XmlTableChoice& choice) {
        const XmlParseResult parsed = ParseXmlFile(choice);
        return parsed.Document() ? XmlToWide(parsed.Document()->getDocumentElement()->getTextContent()) : L"none";
    };

    const XmlTableChoice choice = ChooseXmlFile(folder.Wide("chkTable.xml"), folder.Wide("tblTable.xml"));
    ASSERT_EQ(choice.path, folder.Wide("tblTable.xml"));
    // The choice carries the bytes the digest was computed on, so the file can change on the next
    // line without affecting the parse.
    EXPECT_EQ(choice.vouchedBytes, table);
    folder.Write("tblTable.xml", "<t><row>changed after the check</row></t>\n");
    EXPECT_EQ(rowOf(choice), L"vouched");

    // Known already: the manifest holds by the digest of this run, the file is read.
    const XmlTableChoice again = ChooseXmlFile(folder.Wide("chkTable.xml"), folder.Wide("tblTable.xml"));
    // No bytes were read during this check, so the parse goes to the file and gets the changed
    // text.
    EXPECT_FALSE(again.vouchedBytes);
    EXPECT_EQ(rowOf(again), L"changed after the check");

    // A custom copy listed with the standard table's digest holds it only with its very bytes.
    const std::string sameSize = "<t><row>vouch3d</row></t>\n";
    folder.Write("tblThird.xml", table);
    folder.Write("chkThird.xml", sameSize);
    folder.Write("chkThird.xml.md5", "tblThird.xml #MD5# " + StringDigest(table) + "\nchkThird.xml #MD5# " +
                                         StringDigest(table) + "\n");
    const XmlTableChoice third = ChooseXmlFile(folder.Wide("chkThird.xml"), folder.Wide("tblThird.xml"));
    EXPECT_EQ(third.path, folder.Wide("chkThird.xml"));
    EXPECT_FALSE(third.vouchedBytes);

    folder.Write("chkOther.xml", "<t><row>custom</row></t>\n");
    // The digest belongs to another text than tblOther.xml holds, so the manifest fails and the
    // custom table is read from its file.
    folder.Write("chkOther.xml.md5", "tblOther.xml #MD5# " + StringDigest(table) + "\n");
    folder.Write("tblOther.xml", "<t><row>not vouched</row></t>\n");
    const XmlTableChoice custom = ChooseXmlFile(folder.Wide("chkOther.xml"), folder.Wide("tblOther.xml"));
    EXPECT_FALSE(custom.vouchedBytes);
    EXPECT_EQ(rowOf(custom), L"custom");
    // The custom choices above raised a flag that belongs to the whole process and would otherwise
    // carry over into later tests.
    ForgetCustomXmlRes();
}

TEST(Manifest, MissingManifestChoosesTheCheckFileAndMarksCustom) {
    TempFolder folder;
    const std::wstring check = folder.Wide("chkTable.xml");
    // Neither table nor manifest exists here. The path returned names a file that is not there,
    // and the absence comes to light when the table is read.
    EXPECT_EQ(ChooseXmlFile(check, folder.Wide("tblTable.xml")).path, check);
    EXPECT_TRUE(IsCustomXmlRes());
}

}  // namespace
