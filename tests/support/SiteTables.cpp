/*
 * Copies the shipped XML tables, then goes through the copy by file name: custom dictionaries are
 * removed, their manifests emptied, and the standard dictionary files lose the rows of registered
 * tokens that are not required. The tables in the source tree are only read.
 */
#include "tests/support/SiteTables.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco::Testing {
namespace {

const std::filesystem::path kSource = X571M_SOURCE_DIR;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One token a line; empty lines and those starting with # are skipped.
std::set<std::string> RequiredTokens() {
    std::set<std::string> tokens;
    std::istringstream lines(Read(kSource / "tests/fixtures/dictionary/required-tokens.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') tokens.insert(line);
    return tokens;
}

}  // namespace

std::filesystem::path WriteSiteTables(const std::filesystem::path& folder) {
    const auto xml = folder / "XML";
    std::filesystem::create_directories(folder);
    // Takes the files directly in XML, not its subfolders, and throws if one is already there, so
    // the target must be fresh.
    std::filesystem::copy(kSource / "XML", xml);
    const std::set<std::string> required = RequiredTokens();
    std::string dropped;
    // Builds an alternation: with A, B and C registered and only A required it is "B|C". Tokens go
    // in unescaped, so they must hold no regex signs.
    for (const auto& token : RegisteredTokens())
        if (!required.contains(WideToUtf8(token))) dropped += (dropped.empty() ? "" : "|") + WideToUtf8(token);
    // Both patterns take a whole row with its indent and newline; a row laid out otherwise would
    // stay.
    const std::regex listed("  <tokId>(" + dropped + ")</tokId>\n");
    const std::regex translated("  <trTok><tokRef>(" + dropped + ")</tokRef>.*</trTok>\n");
    for (const auto& entry : std::filesystem::directory_iterator(xml)) {
        const std::string name = entry.path().filename();
        if (name.starts_with("chkTrTo_") && name.ends_with(".xml")) {
            std::filesystem::remove(entry.path());
        } else if (name.starts_with("chkTrTo_")) {
            std::ofstream(entry.path(), std::ios::trunc);  // a manifest of no line: the standard table is read
        } else if (name == "tblToTranslate.xml" || name.starts_with("tblTrTo_")) {
            const std::regex& row = name == "tblToTranslate.xml" ? listed : translated;
            // The file is read in full before it is opened for writing, which empties it.
            const std::string kept = std::regex_replace(Read(entry.path()), row, "");
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << kept;
        }
    }
    return folder;
}

}  // namespace Dravenco::Testing
