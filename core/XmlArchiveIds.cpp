#include "core/XmlArchiveIds.h"

#include <charconv>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

using Key = std::pair<std::wstring_view, std::wstring_view>;  // parent element, element

class IdCheck {
public:
    void StartTag(std::wstring_view name, std::wstring_view attributes) {
        const Key key{open_.empty() ? std::wstring_view{} : open_.back(), name};
        while (!attributes.empty()) {
            const size_t equals = attributes.find(L'=');
            if (equals == std::wstring_view::npos) break;
            const std::wstring_view attribute = Trimmed(attributes.substr(0, equals));
            const size_t opening = attributes.find(L'"', equals);
            const size_t closing = opening == std::wstring_view::npos ? opening : attributes.find(L'"', opening + 1);
            if (closing == std::wstring_view::npos) Refuse(name, L"an unclosed attribute");
            Attribute(key, attribute, attributes.substr(opening + 1, closing - opening - 1));
            attributes.remove_prefix(closing + 1);
        }
    }
    void Open(std::wstring_view name) { open_.push_back(name); }
    void Close() {
        if (!open_.empty()) open_.pop_back();
    }

private:
    static std::wstring_view Trimmed(std::wstring_view text) {
        const size_t first = text.find_first_not_of(L" \t\r\n");
        if (first == std::wstring_view::npos) return {};
        return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
    }

    [[noreturn]] static void Refuse(std::wstring_view element, std::wstring_view what) {
        throw std::runtime_error("The archive's element <" + WideToUtf8(std::wstring(element)) + "> holds " +
                                 WideToUtf8(std::wstring(what)));
    }

    // Digits only; anything else is refused.
    static size_t Number(std::wstring_view element, std::wstring_view what, std::wstring_view text) {
        const std::string digits = WideToUtf8(std::wstring(text));
        size_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
            Refuse(element, std::wstring(what) + L" \"" + std::wstring(text) + L"\"");
        return value;
    }

    void Attribute(const Key& key, std::wstring_view attribute, std::wstring_view value) {
        const std::wstring_view element = key.second;
        if (attribute == L"class_id") {
            if (Number(element, L"a class id", value) != classes_.size())
                Refuse(element, L"the class id " + std::wstring(value) + L" where the writer gives " +
                                    std::to_wstring(classes_.size()));
            classes_.push_back(key);
        } else if (attribute == L"class_id_reference") {
            const size_t id = Number(element, L"a class id", value);
            if (id >= classes_.size() || classes_[id] != key)
                Refuse(element, L"the class id reference " + std::wstring(value) + L" to no class of its own");
        } else if (attribute == L"object_id" || attribute == L"object_id_reference") {
            if (value.empty() || value.front() != L'_') Refuse(element, L"an object id without its \"_\"");
            const size_t id = Number(element, L"an object id", value.substr(1));
            if (attribute == L"object_id" && id != objects_)
                Refuse(element, L"the object id " + std::wstring(value) + L" where the writer gives _" +
                                    std::to_wstring(objects_));
            if (attribute == L"object_id_reference" && id >= objects_)
                Refuse(element, L"the object id reference " + std::wstring(value) + L" to no object read before");
            if (attribute == L"object_id") ++objects_;
        }
    }

    std::vector<std::wstring_view> open_;
    std::vector<Key> classes_;  // by class id, where each was given
    size_t objects_ = 0;
};

}  // namespace

void CheckXmlArchiveIds(std::wstring_view text) {
    IdCheck check;
    size_t at = 0;
    while ((at = text.find(L'<', at)) != std::wstring_view::npos) {
        const size_t end = text.find(L'>', at);
        if (end == std::wstring_view::npos) return;  // a cut archive fails in the reading itself
        std::wstring_view tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty() || tag.front() == L'?' || tag.front() == L'!') continue;
        if (tag.front() == L'/') {
            check.Close();
            continue;
        }
        const bool empty = tag.back() == L'/';
        if (empty) tag.remove_suffix(1);
        const size_t nameEnd = std::min(tag.find_first_of(L" \t\r\n"), tag.size());
        const std::wstring_view name = tag.substr(0, nameEnd);
        check.StartTag(name, tag.substr(nameEnd));
        if (!empty) check.Open(name);
    }
}

}  // namespace Dravenco
