#pragma once
// The choice between a standard table file ("tbl...") and its custom check
// file ("chk..."): the standard file is read while every file listed in the
// check file's manifest (its name + ".md5") still has its listed MD5 digest.
//
// A manifest line: file name, one separator character, "#MD5#", one separator
// character, 32 upper-case hexadecimal digits. Names are resolved against the
// manifest's folder and may neither be absolute nor climb out with "..".
#include <optional>
#include <string>

namespace Dravenco {

// The table file to read, and when it is the standard file the bytes its
// manifest vouched for, read once for their digest and parsed as they are:
// what is parsed is what was checked, and the file is not read twice.
struct XmlTableChoice {
    std::wstring path;
    std::optional<std::string> vouchedBytes;
};

// Picking the check file marks the run as using custom tables.
XmlTableChoice ChooseXmlFile(std::wstring checkFile, std::wstring standardFile);

// True when the manifest could be read, every line is well formed and every
// listed file is a readable regular file with its listed digest (case matters).
// When `kept` is given and the manifest lists `keepFile`, the bytes read for
// that file's digest are left there (none when its digest was known already).
bool CheckDigestManifest(std::wstring manifestPath, const std::wstring& keepFile = L"",
                         std::optional<std::string>* kept = nullptr);

// The digest text of a file, computed at most once per run for each path.
// Throws when the file is no readable regular file.
std::wstring FileDigest(std::wstring path);

// Digest texts: 32 upper-case hexadecimal characters.
std::string ComputeFileDigest(std::string path);  // path as UTF-8 bytes; always computed
std::string StringDigest(const std::string& bytes);

}  // namespace Dravenco
