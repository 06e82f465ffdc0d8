#pragma once
// Ctrl+C as a stop request for the long headless commands.

#include <signal.h>

namespace zelfin {

// SIGINT is blocked while the work runs and polled between rows, so no
// handler and no shared flag are needed: a pending signal is the request.
class InterruptPoll {
public:
    InterruptPoll() {
        sigemptyset(&interrupt_);
        sigaddset(&interrupt_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &interrupt_, &previous_);
    }
    ~InterruptPoll() {
        if (Requested()) {
            const timespec none{};
            sigtimedwait(&interrupt_, nullptr, &none);  // consumed: it did its work
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    bool Requested() const {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGINT) == 1;
    }

private:
    sigset_t interrupt_{};
    sigset_t previous_{};
};

}  // namespace zelfin
