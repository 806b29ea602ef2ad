#pragma once
// The parts of the shipped tables in XML/ that are made from the program and
// from the other tables, so that they cannot drift from them: the token list
// (every registered token, then every token that a catalogue table names), and
// for each standard table "tblX.xml" its custom copy "chkX.xml" with the
// manifest "chkX.xml.md5" that lists both with their digest.
#include <filesystem>
#include <string>
#include <vector>

namespace Dravenco {

struct MadeTable {
    std::string name;  // file name inside the XML folder
    std::string bytes;
};

// Registered tokens in their order, then the catalogue's own tokens in theirs.
// Throws std::runtime_error when a table of the folder cannot be read.
std::vector<std::wstring> ShippedTokenList(const std::filesystem::path& xmlFolder);

std::string TokenListXml(const std::vector<std::wstring>& tokens);

// Every made file with the bytes it must hold, in the order of writing.
std::vector<MadeTable> MadeTables(const std::filesystem::path& xmlFolder);

}  // namespace Dravenco
