#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

#include "core/XmlLimits.h"
#include "core/XmlParse.h"
#include "core/XmlText.h"
#include "core/XmlWrite.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

std::wstring RootText(const XmlParseResult& parsed) {
    return XmlToWide(parsed.Document()->getDocumentElement()->getTextContent());
}

TEST(XmlParse, WellFormedFileGivesItsDocumentAndLogsNothing) {
    TempFolder folder;
    folder.Write("Zürich °C/table.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><a>Kühlraum 温度</a></r>\n");
    const XmlParseResult parsed = ParseXmlFile(folder.Wide("Zürich °C/table.xml"));
    ASSERT_NE(parsed.Builder(), nullptr);
    ASSERT_NE(parsed.Document(), nullptr);
    EXPECT_EQ(RootText(parsed), L"Kühlraum 温度");
    EXPECT_EQ(folder.ErrorLog(), L"");
}

TEST(XmlParse, MissingFileGivesNoDocumentAndSaysSo) {
    TempFolder folder;
    const std::wstring path = folder.Wide("absent.xml");
    const XmlParseResult parsed = ParseXmlFile(path);
    EXPECT_NE(parsed.Builder(), nullptr);
    EXPECT_EQ(parsed.Document(), nullptr);
    EXPECT_NE(folder.ErrorLog().find(L"    " + path + L" file not found\n"), std::wstring::npos) << folder.ErrorLog();
}

TEST(XmlParse, SyntaxErrorIsReportedWithItsLineAndDropsTheDocument) {
    TempFolder folder;
    const std::wstring path = folder.Wide("broken.xml");
    folder.Write("broken.xml", "<?xml version=\"1.0\"?>\n<r>\n  <a></b>\n</r>\n");
    const XmlParseResult parsed = ParseXmlFile(path);
    EXPECT_EQ(parsed.Document(), nullptr);
    EXPECT_EQ(folder.ErrorLog().rfind(L"Fatal Error at file " + path + L", line 3, char 8\n    Message: ", 0), 0u)
        << folder.ErrorLog();
}

TEST(XmlParse, DocumentWithOnlyAWarningIsDropped) {
    TempFolder folder;
    const std::wstring path = folder.Wide("warned.xml");
    // The declared encoding contradicts the bytes: the parser goes on with a warning.
    folder.Write("warned.xml", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>x</r>\n");
    const XmlParseResult parsed = ParseXmlFile(path);
    EXPECT_NE(parsed.Builder(), nullptr);
    EXPECT_EQ(parsed.Document(), nullptr);
    const std::wstring log = folder.ErrorLog();
    EXPECT_EQ(log.rfind(L"Warning at file " + path + L", line 1, char ", 0), 0u) << log;
    EXPECT_EQ(log.find(L"Error at file"), std::wstring::npos) << log;
}

// A table must never make the program read another file: neither an external
// entity, nor an external DTD, nor a schema it names. The files exist and are
// readable, so only the parser settings keep them out.
TEST(XmlParse, NothingATableNamesIsRead) {
    TempFolder folder;
    folder.Write("secret.txt", "SECRET");
    folder.Write("secret.dtd", "<!ENTITY s \"SECRET\">");
    folder.Write("strict.xsd",
                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                 "<xs:element name=\"r\" type=\"xs:int\"/></xs:schema>");
    const struct {
        const char* name;
        const char* text;
    } tables[] = {
        {"entity.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]>\n<r>a&x;b</r>\n"},
        {"dtd.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"secret.dtd\">\n<r>a&s;b</r>\n"},
        {"parameter.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY % p SYSTEM \"secret.dtd\"> %p;]>\n<r>a&s;b</r>\n"},
    };
    for (const auto& table : tables) {
        folder.Write(table.name, table.text);
        const XmlParseResult parsed = ParseXmlFile(folder.Wide(table.name));
        EXPECT_EQ(parsed.Document(), nullptr) << table.name;
    }
    EXPECT_EQ(folder.ErrorLog().find(L"SECRET"), std::wstring::npos);

    // Validated against the named schema, "ab" would be refused as no integer.
    folder.Write("schema.xml",
                 "<?xml version=\"1.0\"?>\n<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xsi:noNamespaceSchemaLocation=\"strict.xsd\">ab</r>\n");
    const XmlParseResult parsed = ParseXmlFile(folder.Wide("schema.xml"));
    ASSERT_NE(parsed.Document(), nullptr) << folder.ErrorLog();
    EXPECT_EQ(RootText(parsed), L"ab");
}

// No table declares a document type, and any entity a declaration makes can
// grow a small file without bound: a few levels of ten uses each, or one big
// entity used a few thousand times (below any limit on their count).
TEST(XmlParse, ADocumentTypeDeclarationIsRefused) {
    TempFolder folder;
    std::string nested = "<!ENTITY e0 \"0123456789\">";
    for (int level = 1; level <= 8; ++level) {
        nested += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) nested += "&e" + std::to_string(level - 1) + ";";
        nested += "\">";
    }
    std::string uses;
    for (int i = 0; i < 2000; ++i) uses += "&big;";
    const struct {
        const char* name;
        std::string text;
    } tables[] = {
        {"nested.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [" + nested + "]>\n<r>&e8;</r>\n"},
        {"big.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY big \"" + std::string(1000, 'x') +
                        "\">]>\n<r>" + uses + "</r>\n"},
        {"plain.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r>x</r>\n"},
    };
    for (const auto& table : tables) {
        folder.Write(table.name, table.text);
        const std::wstring path = folder.Wide(table.name);
        EXPECT_EQ(ParseXmlFile(path).Document(), nullptr) << table.name;
        const std::wstring errors = folder.ErrorLog();
        EXPECT_NE(errors.find(L"Fatal Error at file " + path + L", line 2, char "), std::wstring::npos) << errors;
        EXPECT_NE(errors.find(L"Error during parsing:'" + path + L"'.\nNo table has a document type declaration.\n"),
                  std::wstring::npos)
            << errors;
    }
}

// Nobody ever writes into a pipe put where a table belongs: reading it would wait for ever.
TEST(XmlParse, WhatIsNoRegularFileIsNotRead) {
    TempFolder folder;
    const std::wstring pipe = Utf8ToWide(folder.Fifo("pipe.xml").string());
    EXPECT_EQ(ParseXmlFile(pipe).Document(), nullptr);
    EXPECT_EQ(ParseXmlFile(folder.Wide()).Document(), nullptr);  // a folder
    // One line each, with its reason: the file is there, not missing.
    EXPECT_EQ(folder.ErrorLog(), L"    " + pipe + L" not read: not a regular file\n    " + folder.Wide() +
                                     L" not read: not a regular file\n");
}

// Beyond these a document is no table; refused at the first element too many,
// it costs no more than a table of that size.
TEST(XmlParse, DocumentsDeeperOrWiderThanAnyTableAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const wchar_t* reason;
    };
    const auto repeated = [](const char* part, unsigned times) {
        std::string text;
        for (unsigned i = 0; i < times; ++i) text += part;
        return text;
    };
    const Case cases[] = {
        {"deep.xml", repeated("<a>", 100000) + repeated("</a>", 100000),
         L"No table has elements nested deeper than 64 levels.\n"},
        {"wide.xml", "<r>" + repeated("<a/>", maxTableChildren + 1) + "</r>",
         L"No table has more than 200000 elements inside one element.\n"},
        // Some 2.5 MB, which the parser alone would take minutes over.
        {"attributes.xml", "<r" + [] {
             std::string attributes;
             for (int i = 0; i < 200000; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
             return attributes;
         }() + "/>",
         L"No table has more than 64 attributes on one element.\n"},
        {"sparse.xml", "", L"No table is larger than 16 MB.\n"},  // a terabyte that is not there
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.Write(c.name, c.text);
        if (c.text.empty()) std::filesystem::resize_file(folder.Path() / c.name, std::uintmax_t{1} << 40);
        EXPECT_EQ(ParseXmlFile(folder.Wide(c.name)).Document(), nullptr) << c.name;
        EXPECT_NE(folder.ErrorLog().find(c.reason), std::wstring::npos) << folder.ErrorLog();
        EXPECT_EQ(folder.ErrorLog().find(L"file not found"), std::wstring::npos) << folder.ErrorLog();
    }
    TempFolder folder;
    folder.Write("edge.xml", repeated("<a>", maxTableDepth) + repeated("</a>", maxTableDepth));
    EXPECT_NE(ParseXmlFile(folder.Wide("edge.xml")).Document(), nullptr) << folder.ErrorLog();
    // Quoted "=" and ">" are values, not attributes or ends of a tag.
    std::string attributes;
    for (unsigned i = 0; i < maxTableAttributes; ++i) attributes += " a" + std::to_string(i) + "='x=>y'";
    folder.Write("edge-attributes.xml", "<r" + attributes + "><!-- = = = --></r>");
    EXPECT_NE(ParseXmlFile(folder.Wide("edge-attributes.xml")).Document(), nullptr) << folder.ErrorLog();
}

// Every parse initialises the platform once and its result terminates it once,
// so rounds may follow each other and may also nest.
TEST(XmlParse, RepeatedAndNestedParseRounds) {
    TempFolder folder;
    folder.Write("a.xml", "<r>first</r>");
    folder.Write("b.xml", "<r>second</r>");
    for (int round = 0; round < 3; ++round) {
        const XmlParseResult first = ParseXmlFile(folder.Wide("a.xml"));
        ASSERT_NE(first.Document(), nullptr);
        {
            const XmlParseResult second = ParseXmlFile(folder.Wide("b.xml"));
            ASSERT_NE(second.Document(), nullptr);
            EXPECT_EQ(RootText(second), L"second");
        }
        EXPECT_EQ(RootText(first), L"first");
    }
    const XmlParseResult failed = ParseXmlFile(folder.Wide("none.xml"));
    EXPECT_EQ(failed.Document(), nullptr);
    const XmlParseResult after = ParseXmlFile(folder.Wide("a.xml"));
    EXPECT_NE(after.Document(), nullptr);
}

TEST(XmlWrite, CopyWritesTheSameDocumentAndNothingForABrokenSource) {
    TempFolder folder;
    folder.Write("source.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t><row><id>Ä1</id></row><row/></t>");
    CopyXmlFile(folder.Wide("source.xml"), folder.Wide("copy ü.xml"));
    {
        const XmlParseResult copy = ParseXmlFile(folder.Wide("copy ü.xml"));
        ASSERT_NE(copy.Document(), nullptr);
        xercesc::DOMNodeList* rows = copy.Document()->getElementsByTagName(u"row");
        EXPECT_EQ(rows->getLength(), 2u);
        EXPECT_EQ(RootText(copy), L"Ä1");
    }
    folder.Write("broken.xml", "<t><row></t>");
    CopyXmlFile(folder.Wide("broken.xml"), folder.Wide("nothing.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nothing.xml"));
}

TEST(XmlWrite, UnwritableTargetIsReportedNotClaimed) {
    TempFolder folder;
    folder.Write("source.xml", "<t/>");
    const XmlParseResult parsed = ParseXmlFile(folder.Wide("source.xml"));
    ASSERT_NE(parsed.Document(), nullptr);
    EXPECT_FALSE(WriteXmlFile(parsed.Document(), folder.Wide("no such folder/x.xml")));
    EXPECT_NE(folder.ErrorLog().find(L"no such folder/x.xml"), std::wstring::npos);
}

TEST(XmlWrite, DumpListsNodesInDocumentOrder) {
    TempFolder folder;
    folder.Write("tree.xml", "<a><b>t</b><c/></a>");
    const XmlParseResult parsed = ParseXmlFile(folder.Wide("tree.xml"));
    ASSERT_NE(parsed.Document(), nullptr);
    DumpDomNode(parsed.Document()->getDocumentElement(), true);
    EXPECT_EQ(folder.ActivityLog(),
              L"Name = a - type = 1\nName = b - type = 1\nName = #text - type = 3\nName = c - type = 1\n");
}

}  // namespace
