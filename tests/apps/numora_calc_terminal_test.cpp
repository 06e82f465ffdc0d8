// numora-calc at a terminal, as a person types at it: both standard input and
// output are a pseudo-terminal, keys go in as bytes (arrows as escape sequences),
// and the screen's bytes are searched for the answers.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/scratch_folder.h"

extern char** environ;

namespace {

constexpr const char* kUp = "\x1b[A";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kEndOfInput = "\x04";

class Terminal {
public:
    explicit Terminal(const std::vector<std::string>& args) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        const char* name = ptsname(master_);
        const int slave = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
        if (slave < 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, slave, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, slave, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, slave, STDERR_FILENO);
        std::vector<std::string> text{NUMORA_CALC_PATH};
        text.insert(text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : text) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, NUMORA_CALC_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(slave);
    }
    ~Terminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    bool ok() const { return master_ >= 0 && pid_ > 0; }

    // Types `keys`, then waits until the screen shows `expected` after what was
    // already read; true when it did within a few seconds.
    bool Type(const std::string& keys, const std::string& expected) {
        const std::size_t from = screen_.size();
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
        if (!ReadUntil(from, expected)) return false;
        mark_ = screen_.find(expected, from) + expected.size();
        return true;
    }

    // The exit status once the program has ended, -1 when it did not.
    int Wait() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            ReadUntil(screen_.size(), "\x01never");
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    // Waits for the prompt, then a moment more: the editor switches the
    // terminal to its own mode after printing the prompt, and keys typed
    // before that could be handled by the terminal's line discipline.
    bool WaitForPrompt() {
        const bool shown = ReadUntil(mark_, "> ");
        if (shown) mark_ = screen_.find("> ", mark_) + 2;
        usleep(300 * 1000);
        return shown;
    }

    const std::string& Screen() const { return screen_; }

private:
    bool ReadUntil(std::size_t from, const std::string& expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
        for (;;) {
            if (screen_.find(expected, from) != std::string::npos) return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 200))) <= 0) {
                if (expected.rfind("\x01", 0) == 0) return false;
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            screen_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
    std::size_t mark_ = 0;  // where the last awaited text ended
};

TEST(NumoraCalcTerminal, ArrowsEditTheLineAndRecallHistory) {
    const numora::testing::ScratchFolder home;
    Terminal t({});
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(t.WaitForPrompt());
    // 2*4 with the cursor moved back to the start: 12*4.
    EXPECT_TRUE(t.Type(std::string("2*4") + kLeft + kLeft + kLeft + "1\r", "48")) << t.Screen();
    ASSERT_TRUE(t.WaitForPrompt());
    // Up recalls the line; editing its end gives 12*45.
    EXPECT_TRUE(t.Type(std::string(kUp) + "5\r", "540")) << t.Screen();
    ASSERT_TRUE(t.WaitForPrompt());
    EXPECT_EQ(t.Screen().find("[A"), std::string::npos) << t.Screen();
    t.Type(kEndOfInput, "\x01never");
    EXPECT_EQ(t.Wait(), 0);
}

TEST(NumoraCalcTerminal, TabCompletesBuiltInHostAndUserNames) {
    const numora::testing::ScratchFolder home;
    Terminal t({"-D", "twice(t)~t*2, myvalue=7"});
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(t.WaitForPrompt());
    EXPECT_TRUE(t.Type("daysinam\t(2000,2)\r", "29")) << t.Screen();
    ASSERT_TRUE(t.WaitForPrompt());
    EXPECT_TRUE(t.Type("twi\t(myva\t)\r", "14")) << t.Screen();
    ASSERT_TRUE(t.WaitForPrompt());
    // Two built-ins begin with "sqr": Tab lists both and leaves the line as it was.
    EXPECT_TRUE(t.Type("sqr\t", "sqrt")) << t.Screen();
    EXPECT_TRUE(t.Type("t(16)\r", "4")) << t.Screen();
}

TEST(NumoraCalcTerminal, HistoryIsKeptInTheDataFolderAcrossRuns) {
    const numora::testing::ScratchFolder home;
    {
        Terminal first({"--engine"});
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(first.WaitForPrompt());
        ASSERT_TRUE(first.Type("6*7\r", "42")) << first.Screen();
        ASSERT_TRUE(first.WaitForPrompt());
        first.Type(kEndOfInput, "\x01never");
        EXPECT_EQ(first.Wait(), 0);
    }
    EXPECT_NE(numora::testing::ReadBytes(home / "numora-calc.history").find("6*7"), std::string::npos);
    Terminal second({});
    ASSERT_TRUE(second.ok());
    ASSERT_TRUE(second.WaitForPrompt());
    EXPECT_TRUE(second.Type(std::string(kUp) + "+1\r", "43")) << second.Screen();
}

}  // namespace
