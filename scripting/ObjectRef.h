#pragma once
// The Python object of a part of the plant (a network, a node, its options,
// an option vector): either the script's own copy, or a reference into its
// owner that is looked up again at every use. A reference whose owner has
// gone (a node erased, a document closed) raises a Python error naming what
// is missing; it never reaches freed memory. A reference into a document's
// network takes the network's lock around each use (ScriptNetLock), never
// across Python code.
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/python.hpp>

#include "core/NoInit.h"
#include "core/StorableText.h"
#include "scripting/ScriptNetLock.h"

namespace Dravenco::Python {

namespace bp = boost::python;

template <class T>
class Ref {
public:
    using Resolver = std::function<T&()>;
    // The network the object lives in, whose lock guards it; none for a script's own objects.
    using LockOf = std::function<InstrNetOpt&()>;

    static Ref Own(std::shared_ptr<T> owned) {
        T* object = owned.get();
        return Ref([object]() -> T& { return *object; }, std::move(owned));
    }
    template <class... Args>
    static Ref Make(Args&&... args) {
        return Own(std::make_shared<T>(std::forward<Args>(args)...));
    }
    static Ref Into(Resolver resolver) { return Ref(std::move(resolver), nullptr); }

    T& Get() const { return resolve_(); }
    bool Owned() const { return owned_ != nullptr; }

    // The same object, used under the lock of the network it lives in (and so are its parts).
    Ref GuardedBy(LockOf lockOf) const {
        Ref guarded = *this;
        guarded.lockOf_ = std::move(lockOf);
        return guarded;
    }
    ScriptNetLock Lock(ScriptNetLock::Kind kind) const { return ScriptNetLock(lockOf_ ? &lockOf_() : nullptr, kind); }
    // Runs the work on the object under its network's lock. A work that takes
    // the object as const only reads it; any other counts as a change.
    template <class Work>
    decltype(auto) Use(Work work) const {
        if constexpr (std::is_invocable_v<Work, const T&>) {
            const ScriptNetLock lock = Lock(ScriptNetLock::reads);
            return work(std::as_const(Get()));
        } else {
            const ScriptNetLock lock = Lock(ScriptNetLock::changes);
            return work(Get());
        }
    }

    // A part of this object, looked up through it (now, so that a part that
    // is missing fails at once, and at every later use).
    template <class Part, class Select>
    Ref<Part> Sub(Select select) const {
        {
            const ScriptNetLock lock = Lock(ScriptNetLock::reads);
            select(Get());
        }
        Ref<Part> part = Ref<Part>::Into([self = *this, select]() -> Part& { return select(self.Get()); });
        return lockOf_ ? part.GuardedBy(lockOf_) : part;
    }

private:
    Ref(Resolver resolve, std::shared_ptr<T> owned) : resolve_(std::move(resolve)), owned_(std::move(owned)) {}

    Resolver resolve_;
    std::shared_ptr<T> owned_;
    LockOf lockOf_;
};

// A copy of the object, taken under its network's lock.
template <class T>
T CopyOf(const Ref<T>& ref) {
    return ref.Use([](const T& object) { return object; });
}

// Values kept in the program's holders (NoInit) appear to scripts as the value itself.
template <class T>
auto& Plain(T& field) {
    if constexpr (requires { field.Ref(); })
        return field.Ref();
    else
        return field;
}

// A text a script stores in the plant is refused (ValueError) when it holds a
// character no stored text can (core/StorableText.h): the document would not
// open again, or would change it.
inline void CheckStorable(const std::wstring& text) {
    const size_t at = FirstUnstorable(text);
    if (at == std::wstring::npos) return;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(text[at]));
    throw std::invalid_argument(std::string("A stored text cannot hold the character ") + code + " (at position " +
                                std::to_string(at) + ")");
}

// A field of a record (or of a record it derives from) as a read-write attribute.
template <class Record, auto field>
struct RefField {
    using Value = std::remove_cvref_t<decltype(Plain(std::declval<Record&>().*field))>;
    static Value Get(const Ref<Record>& ref) {
        return ref.Use([](const Record& record) -> Value { return Plain(record.*field); });
    }
    static void Set(const Ref<Record>& ref, Value value) {
        if constexpr (std::is_same_v<Value, std::wstring>) CheckStorable(value);
        ref.Use([&](Record& record) { Plain(record.*field) = std::move(value); });
    }
};

// A field that is a record of its own: read as a reference into this one,
// written as a copy of the given record.
template <class Record, auto field>
struct RefRecordField {
    using Part = std::remove_cvref_t<decltype(std::declval<Record&>().*field)>;
    static Ref<Part> Get(const Ref<Record>& ref) {
        return ref.template Sub<Part>([](Record& record) -> Part& { return record.*field; });
    }
    static void Set(const Ref<Record>& ref, const Ref<Part>& value) {
        const Part copy = CopyOf(value);
        ref.Use([&](Record& record) { record.*field = copy; });
    }
};

// The Python class of a record, over Ref<Record>: constructible with no
// arguments (the script's own record) unless told otherwise.
template <class Record>
bp::class_<Ref<Record>> RecordClass(const char* name, bool constructible = true) {
    bp::class_<Ref<Record>> pyClass(name, bp::no_init);
    if (constructible) pyClass.def("__init__", bp::make_constructor(+[] { return new Ref<Record>(Ref<Record>::Make()); }));
    return pyClass;
}

template <class Record, auto field>
void AddField(bp::class_<Ref<Record>>& pyClass, const char* name) {
    pyClass.add_property(name, &RefField<Record, field>::Get, &RefField<Record, field>::Set);
}

template <class Record, auto field>
void AddRecordField(bp::class_<Ref<Record>>& pyClass, const char* name) {
    pyClass.add_property(name, &RefRecordField<Record, field>::Get, &RefRecordField<Record, field>::Set);
}

}  // namespace Dravenco::Python
