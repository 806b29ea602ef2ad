#pragma once
// Sets the process's time zone for the life of the object, so that local-time
// texts come out the same on every machine.
#include <cstdlib>
#include <ctime>
#include <string>

namespace Dravenco::Testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old, hadZone_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string old_;
    bool hadZone_ = false;
};

}  // namespace Dravenco::Testing
