#pragma once
// The document's two passwords. In memory and in document files a password is
// held only in its stored form: empty (nothing is asked) or a salted PBKDF2
// hash. Files of the older stored forms (the password itself, or scrambled
// character by character) are read and turned into a hash at once.
#include <cstdint>
#include <string>
#include <utility>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/version.hpp>

namespace Dravenco {

class DviDocIStd;

// A stored-password version that no file of this program carries.
struct BadPassVersion {};

// The position key of the scrambled form: k(i) = start + step * i, reduced to
// a byte. A setting, because files scrambled with another key read back
// as wrong passwords.
struct PassScrambleKey {
    uint8_t start = 0xA5;
    uint8_t step = 0x3B;
};
PassScrambleKey GetPassScrambleKey();
void SetPassScrambleKey(PassScrambleKey key);

// Version 1 leaves the text as it is; version 2 scrambles it (its own
// inverse); any other version throws BadPassVersion.
std::wstring ScramblePass(std::wstring text, int version);
std::wstring UnscramblePass(std::wstring stored, int version);
// The hash of a password a file keeps in an older form (version 1 in the
// clear, 2 scrambled), the stored text taken over. A text longer than anyone
// types is refused (std::runtime_error) rather than hashed.
std::wstring HashOfStoredPassword(std::wstring stored, int version);

// The stored form of a typed password; empty for an empty one.
std::wstring HashPassword(const std::wstring& password);
bool IsPasswordHash(const std::wstring& stored);
// Constant time in the hash; an empty stored form matches only an empty text.
bool PasswordMatches(const std::wstring& typed, const std::wstring& stored);

// The stored-password version of an older-format document of that file version.
int DviDocPassVer(int fileVersion);

// Asks for the password unless none is set; sounds the outcome.
bool AskPassword(const std::wstring& stored);
bool CheckPassword(const std::wstring& stored);
// The stored form of the new password, or `current` when the change failed.
std::wstring AskNewPassword(const std::wstring& current);
std::wstring ChangePassword(const std::wstring& current);

bool CheckPass(const DviDocIStd& document);
bool CheckPassSup(const DviDocIStd& document);
// Logged in as user or supervisor, or the user password typed now.
bool AskForPassIfNotLogged(const DviDocIStd& document);

// What a document keeps of a password: a hash of a typed one; a hash (or
// the empty text, no password) stays as it is.
std::wstring StoredPassword(const std::wstring& pass);

// A password as the document file holds it, under "passScrambled".
struct PassWrap {
    std::wstring& pass;

    template <class Archive>
    void serialize(Archive& ar, const unsigned version) {
        std::wstring stored = Archive::is_saving::value ? StoredForm(pass) : std::wstring();
        ar& boost::serialization::make_nvp("passScrambled", stored);
        if (Archive::is_loading::value) pass = FromStored(std::move(stored), version);
    }

private:
    static std::wstring StoredForm(const std::wstring& pass);
    // Throws BadPassVersion for an unknown version and std::runtime_error for
    // a version-3 text that is no hash. Takes the stored text over: a damaged
    // file's text of any length is never held twice.
    static std::wstring FromStored(std::wstring stored, unsigned version);
};

}  // namespace Dravenco

BOOST_CLASS_VERSION(Dravenco::PassWrap, 3)
