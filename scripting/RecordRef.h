#pragma once
// The Python object of a hook's argument record. During a script call it
// stands for the hook's own record, so that what the script writes reaches
// the default action; once the call ends it stands for nothing, and a script
// that kept it gets a Python error instead of freed memory. Records that
// scripts make themselves are owned by their object.
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <boost/python/class.hpp>

namespace Dravenco::Python {

template <class Args>
class RecordRef {
public:
    static RecordRef Borrow(Args& record) { return RecordRef(&record, nullptr); }
    static RecordRef* Own(Args record) {
        auto owned = std::make_shared<Args>(std::move(record));
        return new RecordRef(owned.get(), owned);
    }

    Args& Get() const {
        if (!record_) throw std::runtime_error("This hook argument was only valid during the call of the hook function");
        return *record_;
    }
    void Release() { record_ = nullptr; }

private:
    RecordRef(Args* record, std::shared_ptr<Args> owned) : record_(record), owned_(std::move(owned)) {}

    Args* record_;
    std::shared_ptr<Args> owned_;
};

// A field of the record as a read-write attribute of its Python class.
template <auto field>
struct RecordField;

template <class Args, class T, T Args::*field>
struct RecordField<field> {
    static T Get(const RecordRef<Args>& ref) { return ref.Get().*field; }
    static void Set(const RecordRef<Args>& ref, T value) { ref.Get().*field = std::move(value); }
};

template <auto field, class PyClass>
void AddRecordField(PyClass& pyClass, const char* name) {
    pyClass.add_property(name, &RecordField<field>::Get, &RecordField<field>::Set);
}

}  // namespace Dravenco::Python
