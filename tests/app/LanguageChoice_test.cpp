#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DlgLanguage.h"

namespace Dravenco {
namespace {

const std::vector<std::wstring> kEntries = {L"EN : English", L"IT : Italiano", L"DE : Deutsch"};

TEST(LanguageChoice, TheDialogOpensOnTheDocumentsLanguageOrTheOneInUse) {
    const struct {
        unsigned lng;
        int inUse;
        size_t opening;
    } cases[] = {
        {1, 0, 1},   // the document's own
        {2, 1, 2},
        {99, 1, 1},  // unknown to the dictionary: the language in use
        {3, 2, 2},
        {99, 7, 0},  // neither is known: the first
        {99, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OpeningEntry(c.lng, kEntries.size(), c.inUse), c.opening) << c.lng;
}

TEST(LanguageChoice, OnlyAnExactEntryOtherThanTheCurrentOneIsAChoice) {
    const struct {
        std::wstring selection;
        unsigned lng;
        bool chosen;
        unsigned after;
    } cases[] = {
        {L"IT : Italiano", 1, false, 1},  // the current one
        {L"DE : Deutsch", 1, true, 2},    // typed or picked, exactly
        {L"EN : English", 99, true, 0},   // a document with an unknown index takes the one chosen
        {L"de : deutsch", 1, false, 1},   // no entry matches
        {L"DE : Deutsch ", 1, false, 1},
        {L"", 0, false, 0},
    };
    for (const auto& c : cases) {
        unsigned lng = c.lng;
        EXPECT_EQ(ChosenLanguage(c.selection, kEntries, lng), c.chosen) << c.lng;
        EXPECT_EQ(lng, c.after);
    }
}

}  // namespace
}  // namespace Dravenco
