/*
 * Checks three small holder templates: ImmScoped, which owns an object that can be replaced,
 * ImmPtr, whose copies are deep, and NoInit, a value with its default in its type. Counted and
 * Throws serve as contents that reveal when objects are created and destroyed and what a failing
 * constructor leaves behind. Counted keeps its numbers in static members, so a test that reads
 * them sets them to zero first.
 */
#include <gtest/gtest.h>

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <sstream>
#include <stdexcept>

#include "core/ImmPtr.h"
#include "core/NoInit.h"

using namespace Dravenco;

namespace {

// Counts its live instances, so a test can see two of them at once.
struct Counted {
    static inline int alive = 0;
    static inline int mostAlive = 0;
    explicit Counted(int v = 0) : value(v) {
        ++alive;
        // Keeps the highest number alive at one time, which still shows an overlap after the extra
        // object has gone.
        mostAlive = std::max(mostAlive, alive);
    }
    // Delegates to the other constructor, so the object is counted once.
    Counted(int a, int b) : Counted(a + b) {}
    ~Counted() { --alive; }
    int value;
};

struct Throws {
    explicit Throws(int) { throw std::invalid_argument("no"); }
};

// Returns the message of a std::runtime_error, or an empty string if the action ends normally.
// Other exceptions pass through: std::invalid_argument, for one, derives from std::logic_error.
std::string AssertionText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ImmScoped, EmptyHolderAssertsOnDereference) {
    ImmScoped<Counted> holder(nullptr);
    EXPECT_EQ(holder.Get(), nullptr);
    std::string text = AssertionText([&] { (void)holder->value; });
    EXPECT_NE(text.find(" - Assertion failed: Derefering null pointer!"), std::string::npos) << text;
    EXPECT_NE(AssertionText([&] { (void)*holder; }), "");
}

TEST(ImmScoped, ResetAndSelfReset) {
    Counted::alive = 0;
    ImmScoped<Counted> holder(nullptr);
    holder.reset(nullptr);
    EXPECT_EQ(holder.Get(), nullptr);
    auto* object = new Counted(4);
    holder.reset(object);
    // Resetting to the object already held would delete it and keep a dangling pointer. The holder
    // throws instead and still owns the live object, as the next checks show.
    std::string text = AssertionText([&] { holder.reset(object); });
    EXPECT_NE(text.find("Self resetting not null pointer!"), std::string::npos);
    EXPECT_EQ(holder.Get(), object);
    EXPECT_EQ(Counted::alive, 1);
    holder.reset(nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_NE(AssertionText([&] { (void)holder->value; }), "");
}

TEST(ImmScoped, RenewDestroysTheOldObjectFirst) {
    Counted::alive = 0;
    Counted::mostAlive = 0;
    // Braces or parentheses aside, the 1 goes to Counted's constructor, whereas nullptr in the
    // other tests makes an empty holder.
    ImmScoped<Counted> holder(1);
    holder.Renew(2);
    holder.Renew(3, 4);
    EXPECT_EQ(holder->value, 7);
    // Creating the new object before deleting the old one would have brought this to 2.
    EXPECT_EQ(Counted::mostAlive, 1);
}

TEST(ImmScoped, FailedCreationLeavesRenewEmpty) {
    EXPECT_THROW(ImmScoped<Throws> holder(1), std::invalid_argument);
    ImmScoped<Throws> holder(nullptr);
    // Since the old object goes before the new one is built, a constructor that throws leaves
    // nothing to hold, and the holder must be null and not point at what was deleted.
    EXPECT_THROW(holder.Renew(1), std::invalid_argument);
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(ImmPtr, CopiesOwnTheirValue) {
    ImmPtr<std::wstring> first(std::wstring(L"Arial"));
    ImmPtr<std::wstring> second(first);
    // Different addresses but equal text: the copy has a string of its own, so changing it leaves
    // the first as it was.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(*first.Get(), *second.Get());
    *second.Get() = L"Courier";
    EXPECT_EQ(*first.Get(), L"Arial");
}

constexpr bool kFalseDefault = false;
// A std::wstring cannot be a template argument by value, so NoInitS is given a named constant with
// static storage.
const std::wstring kNameDefault = L"New instrument";

TEST(NoInit, DefaultsAndAssignment) {
    NoInit<long, 300> period;
    EXPECT_EQ(period.Ref(), 300);
    NoInitS<bool, kFalseDefault> flag;
    EXPECT_FALSE(flag.Ref());
    NoInit<int, 60> rows;
    rows = 7;
    EXPECT_EQ(rows.Ref(), 7);
    NoInitS<std::wstring, kNameDefault> name;
    EXPECT_EQ(name.Ref(), L"New instrument");
}

struct Options {
    NoInit<long, 300> period;
    template <class Archive>
    void serialize(Archive& ar, const unsigned) {
        ar& BOOST_SERIALIZATION_NVP(period);
    }
};

TEST(NoInit, ArchivedAsElementV) {
    Options saved;
    saved.period = 42;
    std::stringstream stream;
    {
        // The XML archive writes its closing tags when it is destroyed, so the block has to end
        // before the stream is read.
        boost::archive::xml_oarchive out(stream);
        out << BOOST_SERIALIZATION_NVP(saved);
    }
    EXPECT_NE(stream.str().find("<v>42</v>"), std::string::npos) << stream.str();
    // Read back under the name "saved", the tag it was written with, and not under the variable's
    // own name.
    Options loaded;
    {
        boost::archive::xml_iarchive in(stream);
        in >> boost::serialization::make_nvp("saved", loaded);
    }
    EXPECT_EQ(loaded.period.Ref(), 42);
}

}  // namespace
