/*
 * Drives the document formats through the shell: a stored plant is opened from a .dvi file,
 * checked node by node, saved in two formats and read back, while a file with another leading
 * number must be refused. The fixture's prompts_ collects message boxes, so silence on success and
 * a single box on failure can both be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DocTemplates.h"
#include "document/DviDocIStd.h"
#include "core/Dictionary.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/ShellFixture.h"

namespace Dravenco {
namespace {

using Testing::ShellFixture;
using Testing::TempFolder;

class OlderDocument : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Comes after the base SetUp, so that the formats held in savedFormats_ are the ones in
        // place when a test opens a file.
        InstalledDocFileFormats() = savedFormats_;
    }
    void TearDown() override {
        ShellFixture::TearDown();
        SetLanguage(0);  // the opened plant chose its own
    }
};

TEST_F(OlderDocument, ADviFileOpensWithItsPlantAndSavesInTheFormatItsExtensionNames) {
    const auto copy = folder_.Path() / "plant.dvi";
    std::filesystem::copy_file(std::filesystem::path(X571M_SOURCE_DIR) / "tests/fixtures/documents/plant-v27.dvi", copy);
    ASSERT_NE(OpenDocumentFile(Utf8ToWide(copy.string())), nullptr);
    DviDoc* document = Document();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(prompts_.boxes.empty());
    const InstrNet& net = document->IStd().PINOC()->PIN();
    ASSERT_EQ(net.size(), 1u);
    EXPECT_EQ(net.GetPresent(7).NOpt().nm_.Ref(), L"Cold room 2");
    EXPECT_EQ(net.GetPresent(7).CSubMBNet().GetPresent(4).NOpt().nm_.Ref(), L"Evaporator");
    EXPECT_EQ(document->IStd().Lng(), 1u);

    // The extension decides, compared with case.
    ASSERT_TRUE(document->OnSaveDocument(folder_.Wide("copy.DVI")));
    EXPECT_EQ(TempFolder::Read(folder_.Path() / "copy.DVI").substr(0, 5), "<?xml");
    ASSERT_TRUE(document->OnSaveDocument(folder_.Wide("copy.dvi")));
    // The length is given because the literal holds zero bytes; without it the string would end
    // after \x1A and be one byte long, not four.
    EXPECT_EQ(TempFolder::Read(folder_.Path() / "copy.dvi").substr(0, 4), std::string("\x1A\0\0\0", 4));
    EXPECT_TRUE(prompts_.boxes.empty());
    EXPECT_TRUE(manager_->CloseDocuments(false));

    // The document was closed first, so the nodes checked here come from the file just written.
    ASSERT_NE(OpenDocumentFile(folder_.Wide("copy.dvi")), nullptr);
    EXPECT_EQ(Document()->IStd().PINOC()->PIN().GetPresent(7).CSubMBNet().size(), 1u);
}

TEST_F(OlderDocument, AFileOfAVersionNotReadOpensNothingAndSaysSo) {
    // Four leading bytes and the six of " older" make the 10; the explicit length keeps the zeros.
    const std::wstring path = Utf8ToWide(folder_.Write("old.dvi", std::string("\x0E\0\0\0 older", 10)).string());
    EXPECT_EQ(OpenDocumentFile(path), nullptr);
    Testing::Settle();
    EXPECT_EQ(OpenDocuments(), 0u);
    // Said once: the file, and why.
    ASSERT_EQ(prompts_.boxes.size(), 1u);
    EXPECT_EQ(prompts_.boxes.front().text,
              Translate(L"CTW_Doc_open_failed", {path}) + L"\n" +
                  Translate(L"CTW_Doc_damaged", {L"Invalid file format while loading dvi document"}));
}

}  // namespace
}  // namespace Dravenco
