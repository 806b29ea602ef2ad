#include "core/Manifest.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include "core/AppState.h"
#include "core/FileHelpers.h"
#include "core/HexBytes.h"
#include "core/XmlLimits.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

XmlTableChoice ChooseXmlFile(std::wstring checkFile, std::wstring standardFile) {
    XmlTableChoice choice;
    if (CheckDigestManifest(checkFile + L".md5", standardFile, &choice.vouchedBytes)) {
        choice.path = std::move(standardFile);
        return choice;
    }
    MarkCustomXmlRes();
    choice.path = std::move(checkFile);
    choice.vouchedBytes.reset();
    return choice;
}

namespace {

constexpr std::string_view kMarker = "#MD5#";

struct ManifestEntry {
    std::string name;
    std::string digest;
};

// A well-formed line; nothing for an empty line, a missing marker, or a marker
// at the start or the end of the line.
std::optional<ManifestEntry> ParseManifestLine(const std::string& line) {
    const auto marker = line.find(kMarker);
    if (marker == std::string::npos || marker == 0) return std::nullopt;
    const auto digestStart = marker + kMarker.size();
    if (digestStart == line.size()) return std::nullopt;
    return ManifestEntry{line.substr(0, marker - 1), line.substr(digestStart + 1)};
}

// The listed file below `base`, the manifest's folder as it really lies;
// nothing for a name that would leave it, by its text or, through links, where
// it really lies. Names written on Windows separate with "\".
std::optional<std::filesystem::path> ResolveListedName(const std::filesystem::path& base, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    const std::filesystem::path relative(name);
    if (name.empty() || relative.has_root_directory() || relative.has_root_name()) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a Windows drive
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code error;
    // A plain name that is no link lies where it stands: no need to resolve it.
    const std::filesystem::path plain = base / relative;
    if (std::distance(relative.begin(), relative.end()) == 1 && relative != "." &&
        !std::filesystem::is_symlink(std::filesystem::symlink_status(plain, error)) && !error)
        return plain;
    const auto target = std::filesystem::weakly_canonical(plain, error);
    if (error) return std::nullopt;
    const auto [inBase, inTarget] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (inBase != base.end() || inTarget == target.end()) return std::nullopt;
    return target;
}

// Read at start-up by the window thread only.
std::map<std::wstring, std::wstring>& DigestCache() {
    static std::map<std::wstring, std::wstring> digests;
    return digests;
}

// What a manifest's check keeps while it runs: the bytes of the file to keep
// and their digest. A custom copy listed after it with the same bytes has
// the same digest, found without computing it again.
struct KeptFile {
    std::optional<std::filesystem::path> path;
    std::optional<std::string>* bytes = nullptr;
    std::wstring digest;
};

// Whether the regular file holds exactly these bytes; compared a piece at a
// time, so that no copy of a file is made only to be compared.
bool FileHolds(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = OpenRegularFile(file, O_RDONLY);
    if (fd < 0) return false;
    static char piece[16 * 1024];  // the window thread's only, at start-up
    size_t compared = 0;
    bool same = true;
    while (same) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && compared == bytes.size();
            break;
        }
        same = compared + static_cast<size_t>(n) <= bytes.size() &&
               std::memcmp(piece, bytes.data() + compared, static_cast<size_t>(n)) == 0;
        compared += static_cast<size_t>(n);
    }
    ::close(fd);
    return same;
}

// The digest of a listed file, computed at most once per run for each path.
std::wstring ListedFileDigest(const std::filesystem::path& listed, KeptFile& keep) {
    const std::wstring path = PathText(listed);
    if (const auto cached = DigestCache().find(path); cached != DigestCache().end()) return cached->second;
    if (keep.bytes && *keep.bytes && FileHolds(listed, **keep.bytes))
        return DigestCache().emplace(path, keep.digest).first->second;
    if (!keep.path || listed != *keep.path) return FileDigest(path);
    std::optional<std::string> bytes = ReadRegularFile(listed, maxTableBytes);
    if (!bytes) throw std::runtime_error("Cannot read file in ListedFileDigest: " + listed.string());
    keep.digest = Utf8ToWide(StringDigest(*bytes));
    *keep.bytes = std::move(bytes);
    return DigestCache().emplace(path, keep.digest).first->second;
}

}  // namespace

bool CheckDigestManifest(std::wstring manifestPath, const std::wstring& keepFile, std::optional<std::string>* kept) {
    const std::filesystem::path manifest = WidePath(manifestPath);
    const auto text = ReadRegularFile(manifest, maxTableBytes);
    if (!text) return false;
    std::istringstream in(*text);

    // Every line is read and checked before any file is digested.
    std::vector<ManifestEntry> entries;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto entry = ParseManifestLine(line);
        if (!entry) return false;
        entries.push_back(std::move(*entry));
    }

    std::error_code error;
    const std::filesystem::path folder = manifest.parent_path();
    const auto base = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
    if (error) return false;
    // The file to keep, as a listed name resolves: where it really lies (a
    // name beside the manifest, no link, lies where the manifest does).
    KeptFile keep{std::nullopt, kept, L""};
    if (kept && !keepFile.empty()) {
        const std::filesystem::path file = WidePath(keepFile);
        if (file.parent_path() == folder && !std::filesystem::is_symlink(std::filesystem::symlink_status(file, error)))
            keep.path = base / file.filename();
        else
            keep.path = std::filesystem::weakly_canonical(file, error);
        if (error) keep.path.reset();
    }
    for (const auto& entry : entries) {
        const auto listed = ResolveListedName(base, entry.name);
        if (!listed) return false;
        try {
            if (WideToUtf8(ListedFileDigest(*listed, keep)) != entry.digest) return false;
        } catch (const std::exception&) {
            return false;  // unreadable: as good as changed, so the custom file is read
        }
    }
    return true;
}

std::wstring FileDigest(std::wstring path) {
    if (const auto cached = DigestCache().find(path); cached != DigestCache().end()) return cached->second;
    std::wstring digest = Utf8ToWide(ComputeFileDigest(WideToFileName(path)));
    return DigestCache().emplace(path, std::move(digest)).first->second;
}

std::string ComputeFileDigest(std::string path) {
    // Only regular files: a device or a pipe could block or never end.
    const std::optional<std::string> bytes = ReadRegularFile(path, maxTableBytes);
    if (!bytes && errno == ENODEV) throw std::runtime_error("No regular file in ComputeFileDigest: " + path);
    if (!bytes && errno == EFBIG) throw std::runtime_error("A file larger than any table in ComputeFileDigest: " + path);
    if (!bytes) throw std::runtime_error("Cannot read file in ComputeFileDigest: " + path);
    return StringDigest(*bytes);
}

std::string StringDigest(const std::string& bytes) {
    VUC digest(CryptoPP::Weak::MD5::DIGESTSIZE);
    CryptoPP::Weak::MD5().CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(bytes.data()),
                                          bytes.size());
    return BytesToHex(digest);
}

}  // namespace Dravenco
