/*
 * Scans the tags of an XML archive in one pass and throws std::runtime_error at the first class or
 * object id that breaks the writer's numbering. CheckXmlArchiveIds cuts out each tag, and IdCheck
 * tracks the open elements, the classes numbered so far and the count of objects. The names are
 * kept as views into the text, which must stay unchanged during the check.
 */
#include "core/XmlArchiveIds.h"

#include <charconv>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Dravenco {
namespace {

using Key = std::pair<std::string_view, std::string_view>;  // parent element, element

// Far beyond every archive the program writes (a document nests 15 deep and
// numbers about a hundred classes): the check's own memory stays small
// whatever a file holds.
constexpr size_t kDeepest = 64;
constexpr size_t kMostClasses = 1000;

class IdCheck {
public:
    void StartTag(std::string_view name, std::string_view attributes) {
        // The parent is the innermost open element, so StartTag must run before Open pushes this
        // one; the root has an empty parent.
        const Key key{open_.empty() ? std::string_view{} : open_.back(), name};
        // Each round takes one name="value" pair off the front; what is left without an equals
        // sign, such as trailing blanks, ends the loop.
        while (!attributes.empty()) {
            const size_t equals = attributes.find('=');
            if (equals == std::string_view::npos) break;
            const std::string_view attribute = Trimmed(attributes.substr(0, equals));
            const size_t opening = attributes.find('"', equals);
            const size_t closing = opening == std::string_view::npos ? opening : attributes.find('"', opening + 1);
            if (closing == std::string_view::npos) Refuse(name, "an unclosed attribute");
            Attribute(key, attribute, attributes.substr(opening + 1, closing - opening - 1));
            attributes.remove_prefix(closing + 1);
        }
    }
    void Open(std::string_view name) {
        // Checked before the push, so open_ never holds more than kDeepest names.
        if (open_.size() == kDeepest) Refuse(name, "elements nested deeper than " + std::to_string(kDeepest) + " levels");
        open_.push_back(name);
    }
    void Close() {
        // A closing tag too many finds nothing to pop and is passed over.
        if (!open_.empty()) open_.pop_back();
    }

private:
    static std::string_view Trimmed(std::string_view text) {
        const size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }

    // A text from the file as a message shows it: a damaged file's names and
    // numbers may be of any length.
    static std::string Shown(std::string_view text) {
        constexpr size_t kLongest = 40;
        return text.size() <= kLongest ? std::string(text) : std::string(text.substr(0, kLongest)) + "...";
    }

    // Always throws, so the checks in Attribute need no else: the code after a Refuse runs only
    // when the value passed.
    [[noreturn]] static void Refuse(std::string_view element, std::string_view what) {
        throw std::runtime_error("The archive's element <" + Shown(element) + "> holds " + std::string(what));
    }

    // Digits only; anything else is refused.
    static size_t Number(std::string_view element, std::string_view what, std::string_view text) {
        size_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that is no digit and reports overflow, so "12a"
        // fails on the end position and a number too large for size_t on the error.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            Refuse(element, std::string(what) + " \"" + Shown(text) + "\"");
        return value;
    }

    void Attribute(const Key& key, std::string_view attribute, std::string_view value) {
        const std::string_view element = key.second;
        if (attribute == "class_id") {
            if (classes_.size() == kMostClasses) Refuse(element, "more classes than any archive numbers");
            // Ids run 0, 1, 2 without gaps: after three classes only 3 is accepted, which makes
            // the id the index into classes_.
            if (Number(element, "a class id", value) != classes_.size())
                Refuse(element, "the class id " + std::string(value) + " where the writer gives " +
                                    std::to_string(classes_.size()));
            classes_.push_back(key);
        } else if (attribute == "class_id_reference") {
            const size_t id = Number(element, "a class id", value);
            // The range test comes first, so the index is valid. The reference must also stand in
            // the same element under the same parent as the class id it names.
            if (id >= classes_.size() || classes_[id] != key)
                Refuse(element, "the class id reference " + std::string(value) + " to no class of its own");
        } else if (attribute == "object_id" || attribute == "object_id_reference") {
            if (value.empty() || value.front() != '_') Refuse(element, "an object id without its \"_\"");
            const size_t id = Number(element, "an object id", value.substr(1));
            // With five objects counted, only _5 is accepted as a new id, and references may then
            // reach _0 to _5.
            if (attribute == "object_id" && id != objects_)
                Refuse(element, "the object id " + std::string(value) + " where the writer gives _" +
                                    std::to_string(objects_));
            if (attribute == "object_id_reference" && id >= objects_)
                Refuse(element, "the object id reference " + std::string(value) + " to no object read before");
            if (attribute == "object_id") ++objects_;
        }
    }

    std::vector<std::string_view> open_;
    std::vector<Key> classes_;  // by class id, where each was given
    size_t objects_ = 0;
};

}  // namespace

void CheckXmlArchiveIds(std::string_view text) {
    IdCheck check;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) return;  // a cut archive fails in the reading itself
        std::string_view tag = text.substr(at + 1, end - at - 1);
        // Moved on before any continue, so each round makes progress.
        at = end + 1;
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        if (tag.front() == '/') {
            check.Close();
            continue;
        }
        const bool empty = tag.back() == '/';
        // Without the slash removed, the name in <item/> would be read as item/.
        if (empty) tag.remove_suffix(1);
        // A tag without blanks is all name: npos is cut down to the tag's length.
        const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n"), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        check.StartTag(name, tag.substr(nameEnd));
        // An element that closes itself has no closing tag to pop it, so it is not opened.
        if (!empty) check.Open(name);
    }
}

}  // namespace Dravenco
