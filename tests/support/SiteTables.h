#pragma once
// A site's tables written before the program's own later tokens existed: the
// shipped tables whose dictionary holds only the tokens that every dictionary
// holds (tests/fixtures/dictionary/required-tokens.txt) and those the
// catalogue names, with no custom copies of the dictionary (their manifests
// hold no line, so that the standard tables are read).
#include <filesystem>

namespace Dravenco::Testing {

// Writes them into folder/XML and gives back folder, the tables folder to load.
std::filesystem::path WriteSiteTables(const std::filesystem::path& folder);

}  // namespace Dravenco::Testing
