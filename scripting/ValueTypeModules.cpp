// The modules of parameter values: the byte vector, the opaque value holder
// and its type information (_x571mTypes), and the value-type interface with
// the text conversions (_x571mRTType).
#include <sstream>

#include <boost/python.hpp>

#include "catalogue/ValueText.h"
#include "scripting/ApiModules.h"
#include "scripting/BindingSequences.h"
#include "core/DemangledName.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/ValueTypeWrap.h"

namespace Dravenco::Python {
namespace {

// The type of a held value, named as the compiler writes it.
struct HeldTypeInfo {
    // A type_info lives until the program ends, so this pointer stays good after the value it was
    // taken from is gone.
    const std::type_info* type;
    std::string name() const { return DemangledName(*type); }
};

// For an empty value boost::any answers with the type void, so there is a name to show in that
// case too.
HeldTypeInfo HeldType(const boost::any& value) { return {&value.type()}; }

void TypesBody() {
    const bp::object bytes = ValueSequenceClass<VUC>("vuc_t");
    // One class under two names: a vector made as vuc_t is also a VUC.
    bp::scope().attr("VUC") = bytes;
    bp::class_<boost::any>("boost_any", bp::init<>())
        .def(bp::init<const boost::any&>())
        .def("empty", &boost::any::empty)
        .def("typeb", &HeldType);
    // Must follow the boost_any class: turning the value into a Python object needs the converter
    // registered there. It holds the int 5.
    bp::scope().attr("anyTest") = boost::any(5);
    // May come after typeb, since the converter for a returned object is looked up when the method
    // is called.
    bp::class_<HeldTypeInfo>("bp_type_info", bp::init<const HeldTypeInfo&>()).def("name", &HeldTypeInfo::name);
}

std::wstring WrittenText(const RTTypePure& type, const boost::any& value) {
    std::wostringstream text;
    type.WOstream(text, value);
    return text.str();
}

// The stream is local, so any text the type leaves unread is dropped with it.
void ReadText(const RTTypePure& type, const std::wstring& text, boost::any& value) {
    std::wistringstream stream(text);
    type.WIstream(stream, value);
}

// The typed pointers choose one overload each; a bare &ToWString would be ambiguous in bp::def.
std::wstring (*const toWString)(const RTTypePure&, const boost::any&) = &ToWString;
std::wstring (*const toWStringFormats)(const RTTypePure&, const boost::any&, bool, bool) = &ToWString;
void (*const fromWString)(const RTTypePure&, const std::wstring&, boost::any&) = &FromWString;
void (*const fromWStringFormats)(const RTTypePure&, const std::wstring&, boost::any&, bool, bool) = &FromWString;

void RTTypeBody() {
    // An abstract class cannot be copied, hence noncopyable. WOstream and WIstream are bound to
    // the string helpers above, because the virtual methods take streams, for which Python has no
    // class.
    bp::class_<RTTypePureWrap, boost::noncopyable>("RTTypePure")
        .def("NewValue", bp::pure_virtual(&RTTypePure::NewValue))
        .def("Bytes", bp::pure_virtual(&RTTypePure::Bytes))
        .def("Bits", bp::pure_virtual(&RTTypePure::Bits))
        .def("ToVUC", bp::pure_virtual(&RTTypePure::ToVUC))
        .def("FromVUC", bp::pure_virtual(&RTTypePure::FromVUC))
        .def("WOstream", &WrittenText)
        .def("WIstream", &ReadText)
        .def("ToDouble", bp::pure_virtual(&RTTypePure::ToDouble));
    // Both forms share one Python name and are told apart by the arguments: two or four for
    // ToWString, three or five for FromWString.
    bp::def("ToWString", toWString);
    bp::def("ToWString", toWStringFormats);
    bp::def("ToWStringFmt", &ToWStringFmt);
    bp::def("FromWString", fromWString);
    bp::def("FromWString", fromWStringFormats);
    bp::def("FromWStringFmt", &FromWStringFmt);
    bp::def("CanHaveTimeFormat", &CanHaveTimeFormat);
    bp::def("CanHaveHCntFormat", &CanHaveHCntFormat);
    bp::def("Same", &Same);
}

}  // namespace

bp::object Export_x571mTypesIfNotYet() { return ExportModuleIfNotYet(L"_x571mTypes", &TypesBody); }
bp::object Export_x571mRTTypeIfNotYet() { return ExportModuleIfNotYet(L"_x571mRTType", &RTTypeBody); }

namespace {
[[maybe_unused]] const int registeredTypes = RegisterExporter(L"Export_x571mTypesIfNotYet", &Export_x571mTypesIfNotYet);
[[maybe_unused]] const int registeredRTType = RegisterExporter(L"Export_x571mRTTypeIfNotYet", &Export_x571mRTTypeIfNotYet);
}  // namespace

std::wostream& RTTypePureWrap::WOstream(std::wostream& stream, const boost::any& value) const {
    return stream << Call<std::wstring>("WOstream", boost::cref(value));
}

std::wistream& RTTypePureWrap::WIstream(std::wistream& stream, boost::any& value) const {
    std::wstring word;
    // Reads up to the next white space: from "12 34" Python gets "12" and the rest stays in the
    // stream. At the end of the text the word stays empty and Python is called all the same.
    stream >> word;
    // Handed over by reference, so that the Python method fills the caller's value and not a copy
    // of it.
    Call<void>("WIstream", word, boost::ref(value));
    return stream;
}

}  // namespace Dravenco::Python
