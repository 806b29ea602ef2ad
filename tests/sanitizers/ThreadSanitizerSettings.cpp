// Linked into every test program of the thread-sanitizer tree.
#include <pthread.h>
#include <time.h>

// A program with the GUI toolkit runs the toolkit's own threads (GLib's
// workers, font loading) in libraries built without the sanitizer, which
// synchronise in ways it cannot see: what the C library does for those
// libraries is not checked there. The program's own code is checked in full.
extern "C" const char* __tsan_default_options() {
#ifdef X571M_TSAN_WITH_GUI_LIBRARIES
    return "second_deadlock_stack=1:ignore_noninstrumented_modules=1";
#else
    return "second_deadlock_stack=1";
#endif
}

// The C++ library locks a std::timed_mutex with a deadline through
// pthread_mutex_clocklock, which the thread sanitizer of g++ 12 does not
// intercept: it would never see the lock taken and would report a race on
// everything such a mutex guards. In this tree the program's own definition
// takes the place of the C library's and waits through pthread_mutex_timedlock,
// which the sanitizer sees, with the deadline moved to the real-time clock.
extern "C" int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock, const timespec* deadline) noexcept {
    if (clock == CLOCK_REALTIME) return pthread_mutex_timedlock(mutex, deadline);
    timespec now{}, realNow{};
    clock_gettime(clock, &now);
    clock_gettime(CLOCK_REALTIME, &realNow);
    long long nanoseconds = (deadline->tv_sec - now.tv_sec) * 1'000'000'000LL + (deadline->tv_nsec - now.tv_nsec) +
                            realNow.tv_sec * 1'000'000'000LL + realNow.tv_nsec;
    const timespec realDeadline{static_cast<time_t>(nanoseconds / 1'000'000'000LL),
                                static_cast<long>(nanoseconds % 1'000'000'000LL)};
    return pthread_mutex_timedlock(mutex, &realDeadline);
}

// The sanitizer starts a helper thread of its own along with the first thread
// the program creates. Starting one before any test runs puts that helper in
// every thread count a test takes, so counts before and after agree.
namespace {
void* NothingToDo(void*) { return nullptr; }
const bool helperThreadStarted = [] {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, NothingToDo, nullptr) == 0) pthread_join(thread, nullptr);
    return true;
}();
}  // namespace
