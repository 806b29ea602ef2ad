#pragma once
// One LibreOffice instance for a whole group of tests: starting one takes a
// few seconds, so a group shares it and ends it when the group is done.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sheet/uno/CalcOffice.h"

namespace Dravenco::Testing {

class SharedOffice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { office_ = std::make_unique<CalcOffice>(); }
    static void TearDownTestSuite() { office_.reset(); }
    static CalcOffice& Office() { return *office_; }

private:
    static inline std::unique_ptr<CalcOffice> office_;
};

}  // namespace Dravenco::Testing
