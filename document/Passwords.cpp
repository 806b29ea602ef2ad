/*
 * Turns typed passwords into salted PBKDF2 hashes, checks typed text against them and converts the
 * older stored forms into hashes as they are read. HashPassword builds the text that Parse takes
 * apart again, and PasswordMatches repeats the derivation with the salt and count found in it. The
 * prompting functions sit on top and change no document themselves: a caller has to keep what
 * AskNewPassword returns. The scramble key is the one piece of shared state.
 */
#include "document/Passwords.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include "document/DviDocIStd.h"
#include "core/HexBytes.h"
#include "core/Utf8WStreamBuf.h"
#include "core/UserPrompts.h"

namespace Dravenco {
namespace {

// The stored text is tag$count$salt$hash with salt and hash in hex, so a new one has 13 + 1 + 6 +
// 1 + 32 + 1 + 64 = 118 characters. Changing the tag or a size makes existing hashes unreadable;
// the count may change, because each hash carries its own.
constexpr wchar_t kHashTag[] = L"pbkdf2-sha256";
constexpr unsigned kIterations = 100000;
// Bounds a stored count, so that a damaged file cannot make a check run for hours.
constexpr unsigned long kMostIterations = 10000000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

// Start in the low byte, step in the high byte, in one atomic, so that a reader never gets the
// start of one key with the step of another.
std::atomic<uint16_t> scrambleKey{static_cast<uint16_t>(PassScrambleKey{}.start | PassScrambleKey{}.step << 8)};

VUC Derive(const std::wstring& password, const VUC& salt, unsigned iterations) {
    const std::string secret = WideToUtf8(password);
    VUC derived(kHashBytes);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> pbkdf2;
    pbkdf2.DeriveKey(derived.data(), derived.size(), 0, reinterpret_cast<const CryptoPP::byte*>(secret.data()),
                     secret.size(), salt.data(), salt.size(), iterations);
    return derived;
}

struct ParsedHash {
    unsigned iterations = 0;
    VUC salt;
    VUC hash;
};

// False for any text that is not exactly a stored hash.
bool Parse(const std::wstring& stored, ParsedHash& parsed) {
    const std::wstring tag = std::wstring(kHashTag) + L"$";
    if (stored.rfind(tag, 0) != 0) return false;
    const size_t countEnd = stored.find(L'$', tag.size());
    // At most 8 digits, so the count summed below stays under 100,000,000 and cannot overflow
    // before it is compared with the limit.
    if (countEnd == std::wstring::npos || countEnd == tag.size() || countEnd - tag.size() > 8) return false;
    const size_t saltEnd = stored.find(L'$', countEnd + 1);
    if (saltEnd == std::wstring::npos) return false;
    unsigned long count = 0;
    for (size_t i = tag.size(); i < countEnd; ++i) {
        if (stored[i] < L'0' || stored[i] > L'9') return false;
        count = count * 10 + static_cast<unsigned long>(stored[i] - L'0');
    }
    const std::wstring saltText = stored.substr(countEnd + 1, saltEnd - countEnd - 1);
    const std::wstring hashText = stored.substr(saltEnd + 1);
    if (count == 0 || count > kMostIterations || saltText.size() != 2 * kSaltBytes || hashText.size() != 2 * kHashBytes)
        return false;
    // The range test comes before the narrowing cast: 0x141 would otherwise become 0x41, 'A', and
    // pass as a hex digit. A further $ in the hash part fails here too.
    for (wchar_t c : saltText + hashText)
        if (c > 0x7F || HexDigitValue(static_cast<char>(c)) < 0) return false;
    parsed = {static_cast<unsigned>(count), HexWToBytes(saltText), HexWToBytes(hashText)};
    return parsed.salt.size() == kSaltBytes && parsed.hash.size() == kHashBytes;
}

}  // namespace

PassScrambleKey GetPassScrambleKey() {
    const uint16_t packed = scrambleKey.load();
    return {static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>(packed >> 8)};
}

void SetPassScrambleKey(PassScrambleKey key) { scrambleKey = static_cast<uint16_t>(key.start | key.step << 8); }

// Only the low byte of a character changes, by XOR with k(i). A low byte that is zero, or would
// become zero, stays as it is, which keeps the function its own inverse. With start 0xA5 and step
// 0x3B, k(2) is 0x11B & 0xFF = 0x1B, so 'A' (0x41) at index 2 becomes 0x5A, and 0x5A there turns
// back into 0x41.
std::wstring ScramblePass(std::wstring text, int version) {
    if (version == 1) return text;
    if (version != 2) throw BadPassVersion();
    const PassScrambleKey key = GetPassScrambleKey();
    std::wstring result = std::move(text);
    for (size_t i = 0; i < result.size(); ++i) {
        const unsigned k = (key.start + key.step * i) & 0xFF;
        const unsigned character = static_cast<unsigned>(result[i]);
        const unsigned low = character & 0xFF;
        const unsigned scrambled = low ^ k;
        if (low != 0 && scrambled != 0) result[i] = static_cast<wchar_t>((character & ~0xFFu) | scrambled);
    }
    return result;
}

std::wstring UnscramblePass(std::wstring stored, int version) { return ScramblePass(std::move(stored), version); }

// The salt is fresh each time, so one password hashed twice gives two different texts; compare
// with PasswordMatches, not by equality.
std::wstring HashPassword(const std::wstring& password) {
    if (password.empty()) return {};
    VUC salt(kSaltBytes);
    CryptoPP::AutoSeededRandomPool random;
    random.GenerateBlock(salt.data(), salt.size());
    return std::wstring(kHashTag) + L"$" + std::to_wstring(kIterations) + L"$" + BytesToHexW(salt) + L"$" +
           BytesToHexW(Derive(password, salt, kIterations));
}

bool IsPasswordHash(const std::wstring& stored) {
    ParsedHash ignored;
    return Parse(stored, ignored);
}

bool PasswordMatches(const std::wstring& typed, const std::wstring& stored) {
    if (stored.empty()) return typed.empty();
    ParsedHash parsed;
    // A stored text that is neither empty nor a hash matches no password, not even an equal one.
    if (!Parse(stored, parsed)) return false;
    const VUC derived = Derive(typed, parsed.salt, parsed.iterations);
    return CryptoPP::VerifyBufsEqual(derived.data(), parsed.hash.data(), kHashBytes);
}

// 0 stands for a file version outside 15 to 26; ScramblePass refuses it with BadPassVersion.
int DviDocPassVer(int fileVersion) {
    if (fileVersion >= 15 && fileVersion <= 21) return 1;
    if (fileVersion >= 22 && fileVersion <= 26) return 2;
    return 0;
}

bool AskPassword(const std::wstring& stored) {
    if (stored.empty()) return true;
    UserPrompts& prompts = Prompts();
    prompts.Beep(BeepKind::warning);
    std::wstring typed;
    const bool result = prompts.AskPassword(typed) && PasswordMatches(typed, stored);
    prompts.Beep(result ? BeepKind::asterisk : BeepKind::hand);
    return result;
}

bool CheckPassword(const std::wstring& stored) { return AskPassword(stored); }

std::wstring AskNewPassword(const std::wstring& current) {
    UserPrompts& prompts = Prompts();
    prompts.Beep(BeepKind::warning);
    std::wstring oldPassword, newPassword, confirmation;
    // A cancelled prompt, a wrong old password or a differing confirmation keeps `current`. An
    // empty new password, confirmed, returns the empty text and so removes the password.
    const bool result = prompts.AskNewPassword(oldPassword, newPassword, confirmation) &&
                        PasswordMatches(oldPassword, current) && newPassword == confirmation;
    prompts.Beep(result ? BeepKind::asterisk : BeepKind::hand);
    return result ? HashPassword(newPassword) : current;
}

std::wstring ChangePassword(const std::wstring& current) { return AskNewPassword(current); }

bool CheckPass(const DviDocIStd& document) { return CheckPassword(document.Pass()); }
bool CheckPassSup(const DviDocIStd& document) { return CheckPassword(document.PassSup()); }

// The prompt comes last, so a user who is logged in is not asked.
bool AskForPassIfNotLogged(const DviDocIStd& document) {
    return document.IsLogged() || document.IsLoggedSup() || CheckPass(document);
}

// Applying this twice changes nothing more, since a hash passes through.
std::wstring StoredPassword(const std::wstring& pass) {
    return pass.empty() || IsPasswordHash(pass) ? pass : HashPassword(pass);
}

std::wstring PassWrap::StoredForm(const std::wstring& pass) {
    // Whatever reached the document in the clear leaves it only as a hash.
    return StoredPassword(pass);
}

std::wstring HashOfStoredPassword(std::wstring stored, int version) {
    // Hashing a damaged file's text of any length would hold it twice more.
    constexpr size_t kLongestPassword = 4096;
    if (stored.size() > kLongestPassword)
        throw std::runtime_error("A stored password is longer than " + std::to_string(kLongestPassword) + " characters");
    return HashPassword(UnscramblePass(std::move(stored), version));
}

std::wstring PassWrap::FromStored(std::wstring stored, unsigned version) {
    if (version == 1 || version == 2) return HashOfStoredPassword(std::move(stored), static_cast<int>(version));
    if (version != 3) throw BadPassVersion();
    if (!stored.empty() && !IsPasswordHash(stored)) throw std::runtime_error("A stored password is no password hash");
    return stored;
}

}  // namespace Dravenco
