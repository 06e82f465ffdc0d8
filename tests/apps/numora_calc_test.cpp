// Runs the numora-calc binary with fixed arguments and standard input and checks
// what it prints and its exit status.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/scratch_folder.h"

// Drives a built command-line calculator from outside: each test spawns the program with fixed
// arguments, feeds it standard input, and compares standard output, standard error and exit status
// with literal expectations. RunCalc is the one way in; it returns a RunResult, and Lines splits
// its texts for comparison. Tables of cases cover the engine modes, usage errors, the prompt and
// the workspace mode, while fixture tests write small files and read back what the program saved.
// Child processes inherit this process's environment, so the data folder in force when RunCalc is
// called is the one the program sees.
extern char** environ;

namespace {

// The workspace mode keeps its log in the data folder: never the user's.
const numora::testing::ScratchFolder kSharedDataFolder;

// Both streams are kept as raw bytes so that tests can check line endings exactly. The status also
// stays -1 when the program could not be started or was killed at the deadline, so it never equals
// an expected 0, 1 or 2.
struct RunResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// A final newline ends the last line rather than starting an empty one: "a\n\nb" and "a\n\nb\n"
// both give "a", "", "b". Empty text gives no lines, while a lone "\n" gives one empty line. A
// carriage return is kept as part of its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Writing to a child that has already exited must fail with EPIPE, not kill the test.
const bool kSigpipeIgnored = [] {
    // This runs while the file's globals are initialised, before the first test can write to a
    // pipe; the returned value exists only to give the initialiser something to store.
    signal(SIGPIPE, SIG_IGN);
    return true;
}();

// Owns the two ends of a pipe and closes whatever is still open when it goes out of scope, so
// early returns in RunCalc need no cleanup. Copying is deleted because two owners would close the
// same descriptor number twice, and by then the number could belong to another file.
class Pipe {
public:
    Pipe() {
        // Close-on-exec keeps the child from inheriting these descriptors; it gets only the copies
        // made by dup2, which do not carry the flag. Without it the child would hold the write end
        // of its own standard input and never see end of input.
        if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    // Testing one end is enough, because a failed pipe2 sets both to -1. Once CloseRead has run
    // this also returns false, so it is meant for the check right after construction.
    bool ok() const { return fds_[0] >= 0; }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void CloseRead() { Close(fds_[0]); }
    void CloseWrite() { Close(fds_[1]); }
private:
    // Resetting the descriptor to -1 makes a second close harmless, which lets the destructor run
    // after explicit closes. RunCalc also reads the -1 as "this end is finished".
    static void Close(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

// Starts numora-calc with `args`. Standard input is `stdinFd` when given (the test
// writes nothing then), otherwise a pipe fed with `input` and closed. Gives up
// after a generous time so that a hang fails the test instead of blocking it.
RunResult RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                  std::optional<int> stdinFd = std::nullopt) {
    // A setup failure is recorded with ADD_FAILURE and the default result is returned, since the
    // fatal assertions of the test library cannot be used in a function that returns a value.
    RunResult result;
    Pipe in, out, err;
    if (!in.ok() || !out.ok() || !err.ok()) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take place in the child before the program starts. A descriptor given by the
    // caller replaces the pipe's read end, which is how the prompt test hands over a terminal.
    posix_spawn_file_actions_adddup2(&actions, stdinFd ? *stdinFd : in.read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write(), STDERR_FILENO);

    // All strings must be in place before their addresses are taken, because growing the vector
    // could move them and leave argv pointing at old storage. The program path comes first as
    // argv[0], and the argument list must end with a null pointer.
    std::vector<std::string> argvText{NUMORA_CALC_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, so the message below
    // uses that return value. Passing environ hands over variables changed by setenv between
    // tests.
    const int spawnError = posix_spawn(&pid, NUMORA_CALC_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        ADD_FAILURE() << "posix_spawn " << NUMORA_CALC_PATH << ": " << std::strerror(spawnError);
        return result;
    }
    // The parent drops the child's ends. If it kept the write ends of the output pipes, reading
    // would never reach end of file after the child exits; if it kept the read end of the input
    // pipe, writing to a finished child would not fail.
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    if (stdinFd) in.CloseWrite();
    // poll promises room for some bytes, not for the whole input. A blocking write could then wait
    // for the child to read while the child waits for its own full output pipe to be drained;
    // non-blocking mode gives a partial write instead.
    fcntl(in.write(), F_SETFL, O_NONBLOCK);

    std::size_t written = 0;
    if (!stdinFd && input.empty()) in.CloseWrite();
    bool outOpen = true, errOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop ends when both output streams reach end of file, not when the input has been
    // delivered, so a program that exits without reading its input still finishes the run
    // normally.
    while (outOpen || errOpen) {
        // The time left is worked out afresh on each pass, so the limit covers the whole run and
        // not each wait: after 59.5 seconds the next poll waits at most 500 ms. The steady clock
        // is unaffected by changes to the system time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // Killing comes before leaving the loop because waitpid below waits without a limit. A
            // killed child did not exit normally, so the status stays -1.
            kill(pid, SIGKILL);
            ADD_FAILURE() << "numora-calc did not finish in time";
            break;
        }
        // The order matters: index 0 is output and index 1 is errors in the loop below, and the
        // input comes last so that it can be left out by passing a count of 2. Streams already
        // closed hold -1, which poll skips, leaving revents at 0.
        pollfd fds[3] = {{out.read(), POLLIN, 0}, {err.read(), POLLIN, 0}, {in.write(), POLLOUT, 0}};
        const int n = poll(fds, in.write() >= 0 ? 3 : 2, static_cast<int>(left.count()));
        if (n < 0 && errno != EINTR) break;
        // A timeout or an interrupting signal leaves no usable events, so control goes back to the
        // deadline check.
        if (n <= 0) continue;
        char buf[4096];
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: when the child exits with nothing left
            // to read, poll may report only a hang-up, and it is the read returning 0 that marks
            // the stream as finished.
            if (fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EAGAIN) {
                (i == 0 ? outOpen : errOpen) = false;
                // Closing sets the descriptor to -1, so the next poll ignores this stream while
                // the other one is still being read.
                if (i == 0) out.CloseRead(); else err.CloseRead();
            }
        }
        // An error event on the input also enters here. If the child has closed its standard
        // input, the write fails and the end is closed, instead of poll reporting the same event
        // over and over.
        if (in.write() >= 0 && fds[2].revents != 0) {
            const ssize_t put = ::write(in.write(), input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            // Closing after the last byte is what gives the child its end of input; a program
            // reading lines until then would otherwise wait until the deadline.
            if (put < 0 || written == input.size()) in.CloseWrite();
        }
    }
    int status = 0;
    // The wait is repeated if a signal interrupts it, so that the child is always collected and
    // its status is the real one.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

// Two forms of the same failure: this one is for a division written with constants, 1/0, and the
// next for one that fails while evaluating, x=0, 1/x. Both show the operands as values, so the
// second also ends in "1 / 0".
const std::string kZeroDivideConst =
    "error -26 4: ExceptieExprConst-> EZeroDivide->Attempt to divide by zero : 1 / 0";
const std::string kZeroDivideRun =
    "error -26 4: ExceptieMatematica-> EZeroDivide->Attempt to divide by zero : 1 / 0";

// One run of the program and its expected outcome. There is no field for standard error because
// the shared test body requires it to be empty: failed expressions are expected as "error" lines
// among the results.
struct EvalCase {
    // Also used as the test name suffix, so it must be unique within its suite and made of letters
    // and digits.
    const char* name;
    std::vector<std::string> args;
    std::string input;  // standard input; used only when args holds no expression
    std::vector<std::string> lines;
    int exitStatus;
};

// Keeps test listings readable: the case's name instead of its bytes.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

class NumoraCalcEval : public testing::TestWithParam<EvalCase> {};

TEST_P(NumoraCalcEval, PrintsResultLinesAndStatus) {
    const EvalCase& c = GetParam();
    const RunResult r = RunCalc(c.args, c.input);
    EXPECT_EQ(Lines(r.out), c.lines);
    // Lines gives the same answer for "3" and "3\n", so the final newline needs its own check.
    EXPECT_TRUE(r.out.empty() || r.out.back() == '\n') << r.out;
    EXPECT_EQ(r.exitStatus, c.exitStatus);
    EXPECT_EQ(r.err, "");
}

// Each argument is a separate text, and one text can yield several lines, as 1,2 does. Variables
// last only within a text: "x=5" followed by "x" gives Null. A failure does not stop later texts
// but makes the status 1. IncMonth shows dates written month first and clamped to the month's end,
// January 31 to February 29, 2024. DaysBetween counts whole days, so 31 and a half days give 31.
// With --currency, 1.5 is a currency literal but 1.5e3 is not.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NumoraCalcEval,
    testing::Values(
        EvalCase{"Value", {"1+2"}, "", {"3"}, 0},
        EvalCase{"ListGivesOneLineEach", {"1,2"}, "", {"1", "2"}, 0},
        EvalCase{"OneLinePerResultOverArguments", {"2^10", "1/3", "1e20", "complex(1,-2)", "eq(1,1)"}, "",
                 {"1024", "0.333333333333333", "1E20", "Complex(1, -2)", "True"}, 0},
        EvalCase{"ConstantError", {"--engine", "1/0"}, "", {kZeroDivideConst}, 1},
        EvalCase{"RunTimeError", {"--engine", "x=0, 1/x"}, "", {kZeroDivideRun}, 1},
        EvalCase{"ParseError", {"--engine", "1 2"}, "", {"error -11 -1: StergeSpatii-> UNKNOWN EXPRESSION: 1'_'"}, 1},
        EvalCase{"GoesOnAfterAFailure", {"--engine", "1/0", "2*3"}, "", {kZeroDivideConst, "6"}, 1},
        EvalCase{"DoubleDashEndsOptions", {"--", "-2^2"}, "", {"-4"}, 0},
        EvalCase{"FirstExpressionEndsOptions", {"5", "-2", "-(1+2)"}, "", {"5", "-2", "-3"}, 0},
        EvalCase{"Variables", {"--engine", "x=5, x+1"}, "", {"5", "6"}, 0},
        EvalCase{"NoStateBetweenArguments", {"--engine", "x=5", "x"}, "", {"5", "Null"}, 0},
        EvalCase{"RunTimeFunction", {"--engine", "Fact(n)~if(eq(n,0),1,n*Fact(n-1)), Fact(5)"}, "", {"Null", "120"}, 0},
        EvalCase{"EngineModeNamed", {"--engine", "7*6"}, "", {"42"}, 0},
        EvalCase{"DateFunctionsByDefault", {"IncMonth(1.31.2024:10:30, 1)", "DaysBetween(1.1.2004, 2.1.2004:12:00)"}, "",
                 {"02.29.2024:10:30:00AM", "31"}, 0},
        EvalCase{"EngineModeHasStatisticalFunctions", {"--engine", "Gamma(5)", "NormalDistLess(0,1,0)"}, "",
                 {"24", "0.5"}, 0},
        EvalCase{"PlainEngineHasNoDateFunctions", {"--plain", "7*6", "DaysInAMonth(2000, 2)"}, "",
                 {"42", "error -38 -1: VerifySyntaxSemanticsRule-> FUNCTION WAS NOT IMPLIMENTED : daysinamonth"}, 1},
        EvalCase{"CurrencyLiterals", {"--engine", "--currency", "1/3", "iscurrency(1.5)", "iscurrency(1.5e3)"}, "",
                 {"0.3333", "True", "False"}, 0},
        EvalCase{"RealLiteralsByDefault", {"iscurrency(1.5)"}, "", {"False"}, 0},
        EvalCase{"ImplicitMultiplication", {"--engine", "--implicit", "2 3", "x=4, 2 x"}, "", {"6", "4", "8"}, 0},
        EvalCase{"Derivatives", {"--engine", "--derive", "x", "x^2", "x^2, sin(x)", "abs(x)"}, "", {"2*x", "2*x,cos(x)", "nan"}, 0},
        EvalCase{"DerivativesInMathematica", {"--engine", "--derive=x", "--mathematica", "x^2, sin(x)", "f(x)~x^2, f(2*x)"}, "",
                 {"{2*x,Cos[x]}", "{f[x_]:=x^2,D[f[2*x],x]}"}, 0},
        EvalCase{"DerivativeErrors", {"--engine", "--derive", "sin", "x^2"}, "",
                 {"error -3 -1: VerifySyntaxSemanticsRule-> INVALID DERIVATIVE VARIABLE NAME;IsValidIdentName-> "
                  "IDENTIFIER CANNOT BE A RESERVED NAME: sin"}, 1},
        EvalCase{"BlankLineIsAnEmptyExpression", {"--engine", "--", ""}, "",
                 {"error -4 -1: VerifySyntaxSemanticsRule-> MATH EXPRESSION IS EMPTY"}, 1}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// Lines of standard input follow the same rules as arguments: variables do not carry over and a
// failure does not end the run. An empty line counts as an empty expression and gives an error,
// whereas input with no bytes at all gives no output and status 0.
INSTANTIATE_TEST_SUITE_P(
    StandardInput, NumoraCalcEval,
    testing::Values(
        EvalCase{"OneTextPerLine", {"--engine"}, "1+2\n1,2\nx=5, x+1\n", {"3", "1", "2", "5", "6"}, 0},
        EvalCase{"CarriageReturnDroppedAndLastLineWithoutNewline", {}, "1+2\r\n4*5", {"3", "20"}, 0},
        EvalCase{"FailureGoesOnAndSetsStatus", {"--engine"}, "1/0\n\n7\n",
                 {kZeroDivideConst, "error -4 -1: VerifySyntaxSemanticsRule-> MATH EXPRESSION IS EMPTY", "7"}, 1},
        EvalCase{"NoStateBetweenLines", {"--engine"}, "y=2\ny\n", {"2", "Null"}, 0},
        EvalCase{"OptionsApply", {"--engine", "--currency", "--implicit"}, "1/3\n2 3\n", {"0.3333", "6"}, 0},
        EvalCase{"AfterDoubleDash", {"--"}, "-2^2\n", {"-4"}, 0},
        EvalCase{"EmptyInput", {}, "", {}, 0}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// A control character inside an argument must not split the error line.
TEST(NumoraCalc, ErrorIsOneLineEvenWhenTheTextHasLineBreaks) {
    const RunResult r = RunCalc({"--engine", "1\n2 3"});
    ASSERT_EQ(Lines(r.out).size(), 1u) << r.out;
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test;
    // the same form is used throughout these tests.
    EXPECT_EQ(r.out.rfind("error ", 0), 0u) << r.out;
    EXPECT_EQ(r.exitStatus, 1);
}

TEST(NumoraCalc, OptionLikeTextAfterDoubleDashIsEvaluated) {
    const RunResult r = RunCalc({"--", "--help"});
    EXPECT_EQ(r.out.find("Usage"), std::string::npos) << r.out;
    EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;
    // Status 2 is the one for usage errors. Whether the text evaluates or fails is left open here;
    // what counts is that it was treated as an expression.
    EXPECT_NE(r.exitStatus, 2);
}

// Runs a fresh process with the given seed options and returns its four draws as text. The draws
// are separate arguments, so the caller can see whether the generator carries on from one
// expression to the next.
std::vector<std::string> Draws(const std::vector<std::string>& seedArgs) {
    std::vector<std::string> args = {"--engine"};
    args.insert(args.end(), seedArgs.begin(), seedArgs.end());
    for (int i = 0; i < 4; ++i) args.push_back("random(1000000)");
    const RunResult r = RunCalc(args);
    EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
    return Lines(r.out);
}

TEST(NumoraCalcSeed, SameSeedSameDrawsInEveryForm) {
    const std::vector<std::string> first = Draws({"--seed", "12345"});
    ASSERT_EQ(first.size(), 4u);
    for (const std::string& line : first) {
        ASSERT_FALSE(line.empty());
        // Checking for digits first also rejects a minus sign or an exponent, so together with the
        // upper limit below a draw is a whole number from 0 to 999999.
        EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
        EXPECT_LT(std::stol(line), 1000000);
    }
    // The generator runs on across expressions instead of restarting for each.
    EXPECT_FALSE(first[0] == first[1] && first[1] == first[2] && first[2] == first[3]);

    EXPECT_EQ(Draws({"--seed", "12345"}), first);
    EXPECT_EQ(Draws({"--seed=12345"}), first);
    // The same four draws given as input lines must match those given as arguments, so the seed
    // applies once per run in both forms.
    const RunResult piped = RunCalc({"--engine", "--seed", "12345"},
                                    "random(1000000)\nrandom(1000000)\nrandom(1000000)\nrandom(1000000)\n");
    EXPECT_EQ(Lines(piped.out), first);
}

TEST(NumoraCalcSeed, OtherSeedOtherDraws) {
    EXPECT_NE(Draws({"--seed", "1"}), Draws({"--seed", "2"}));
    // These are the two ends of the accepted range, 0 and 2^32 - 1; one more, 4294967296, is among
    // the usage errors below.
    EXPECT_NE(Draws({"--seed", "0"}), Draws({"--seed", "4294967295"}));
}

TEST(NumoraCalcInfo, Help) {
    // The third case shows that help wins over a valid option before it and an expression after
    // it. An unknown option before --help is still a usage error, as a case further down expects.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--currency", "--help", "1"}}) {
        const RunResult r = RunCalc(args);
        EXPECT_EQ(r.exitStatus, 0);
        // Only the opening usage lines are fixed, so the rest of the help text can change without
        // breaking this test.
        EXPECT_EQ(r.out.rfind("Usage: numora-calc [-w FILE] [-D TEXT] [--currency] [--no-error-message] [--] [EXPR ...]\n"
                             "       numora-calc (--engine | --plain) [--currency] [--implicit] [--seed N]\n",
                             0),
                  0u)
            << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(NumoraCalcInfo, Version) {
    const RunResult r = RunCalc({"--version"});
    EXPECT_EQ(r.exitStatus, 0);
    // The version macro has to be a string literal, because it is joined with its neighbours at
    // compile time.
    EXPECT_EQ(r.out, "numora-calc " NUMORA_EXPECTED_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

class NumoraCalcUsageError : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NumoraCalcUsageError, ExitsTwoWithOneLineOnStderr) {
    // A valid expression waits on standard input, so the empty output expected below shows that
    // nothing is evaluated once the options are refused.
    const RunResult r = RunCalc(GetParam(), "1+1\n");
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.rfind("numora-calc: ", 0), 0u) << r.err;
    // The first newline must also be the last character, which means exactly one line, properly
    // ended.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// The seed cases cover signs, spaces, trailing letters, an empty value and a number past 32 bits.
// In "--seed=" followed by "1" the value is the empty text after the equals sign, not the next
// argument. "-2^2" is refused here because it looks like an option; it is accepted after "--" or
// after a first expression.
INSTANTIATE_TEST_SUITE_P(
    Options, NumoraCalcUsageError,
    testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"-2^2"},
                    std::vector<std::string>{"--currency", "-x", "1"}, std::vector<std::string>{"--seed"},
                    std::vector<std::string>{"--seed", "abc"}, std::vector<std::string>{"--seed", "-1"},
                    std::vector<std::string>{"--seed", "+5"}, std::vector<std::string>{"--seed", ""},
                    std::vector<std::string>{"--seed", "4294967296"}, std::vector<std::string>{"--seed", "12x"},
                    std::vector<std::string>{"--seed", " 7"}, std::vector<std::string>{"--seed=", "1"},
                    std::vector<std::string>{"--bogus", "--help"}, std::vector<std::string>{"--mathematica", "x"},
                    std::vector<std::string>{"--derive"},
                    // Each mode's own options need that mode.
                    std::vector<std::string>{"--implicit", "2 3"}, std::vector<std::string>{"--seed", "1", "1"},
                    std::vector<std::string>{"--derive", "x", "x^2"}, std::vector<std::string>{"-w"},
                    std::vector<std::string>{"-D"}, std::vector<std::string>{"--engine", "-w", "f.txt"},
                    std::vector<std::string>{"--plain", "-D", "a=1", "a"},
                    std::vector<std::string>{"--engine", "--no-error-message", "1"}));

// The prompt is for people: it appears only when standard input is a terminal,
// in either mode.
class NumoraCalcPrompt : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NumoraCalcPrompt, PromptsOnlyOnATerminal) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    // Systems that offer no such device skip the test instead of failing it.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) close(master);
        GTEST_SKIP() << "no pseudo-terminal available";
    }
    const char* slaveName = ptsname(master);
    const int slave = slaveName ? open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0) {
        close(master);
        GTEST_SKIP() << "cannot open the pseudo-terminal";
    }
    // The mode has to be set before anything is typed, because the terminal handles characters as
    // they arrive. In canonical mode the EOF character at the start of a line makes a read return
    // 0 bytes; otherwise the program would receive it as an ordinary byte.
    termios mode{};
    tcgetattr(slave, &mode);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    mode.c_lflag |= ICANON;
    tcsetattr(slave, TCSANOW, &mode);
    // One line, then end of input (the terminal's EOF character at the start of a line).
    const std::string typed = std::string("1+2\n") + static_cast<char>(mode.c_cc[VEOF]);
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

    // The typed text already waits in the terminal's queue, so nothing needs feeding during the
    // run. The master stays open until the program is done, since closing it would hang up the
    // terminal.
    const RunResult r = RunCalc(GetParam(), "", slave);
    close(slave);
    close(master);
    // Standard output is still a pipe here, so the prompt depends on standard input alone. The
    // first prompt is followed by the result of 1+2, the second by the newline printed at end of
    // input.
    EXPECT_EQ(r.out, "> 3\n> \n");
    EXPECT_EQ(r.exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, NumoraCalcPrompt,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--engine"}));

// ---- Workspace mode: a session as the calculator's window holds it.

std::vector<std::string> ErrLines(const RunResult& r) { return Lines(r.err); }

// Differs from EvalCase in expecting lines on standard error, and in having no input text: its
// cases put their expressions in the arguments.
struct WorkspaceCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> lines;
    std::vector<std::string> errLines;
    int exitStatus;
};

void PrintTo(const WorkspaceCase& c, std::ostream* os) { *os << c.name; }

class NumoraCalcWorkspace : public testing::TestWithParam<WorkspaceCase> {};

TEST_P(NumoraCalcWorkspace, PrintsTheResultsPane) {
    const WorkspaceCase& c = GetParam();
    const RunResult r = RunCalc(c.args);
    EXPECT_EQ(Lines(r.out), c.lines);
    EXPECT_EQ(ErrLines(r), c.errLines);
    EXPECT_EQ(r.exitStatus, c.exitStatus);
}

// Here a message takes the place of a text's results: "a=0, 1/a" prints just the division message,
// without the 0 for a. The default definitions supply y, f and Fact; -D replaces them, so with an
// empty text y is Null, and with a=2 and g(t)~t*a, g(3) is 6. Definitions that fail end the run
// before any expression, with the reason on standard error, whereas a failing expression reports
// on standard output and lets the next one run.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NumoraCalcWorkspace,
    testing::Values(
        WorkspaceCase{"DefaultDefinitions", {"y", "Fact(5), f(0)"}, {"0.333333333333333", "120", "0"}, {}, 0},
        WorkspaceCase{"EachExpressionIsThePane", {"1,2", "3"}, {"1", "2", "3"}, {}, 0},
        WorkspaceCase{"FunctionVariableAndConstants", {"x, from, step"}, {"NAN", "-100", "0.1"}, {}, 0},
        WorkspaceCase{"MessageInsteadOfResults", {"1/0", "a=0, 1/a", "2"}, {"Division by 0", "Division by 0 ", "2"}, {}, 1},
        WorkspaceCase{"DefinitionsVariablesAreProtected", {"y=1"},
                      {"Cannot set value for protected expression :  y"}, {}, 1},
        WorkspaceCase{"EmptyPane", {"--", ""}, {"Mathematical expression is empty"}, {}, 1},
        WorkspaceCase{"ErrorWithoutDetail", {"--no-error-message", "1/0", "2"}, {"ERROR", "2"}, {}, 1},
        WorkspaceCase{"Currency", {"--currency", "1/3, 2.5*2, 1e1, y, eq(1,1)"},
                      {"0.3333", "5", "Not Currency", "Not Currency", "Not Currency"}, {}, 0},
        WorkspaceCase{"ReplacedDefinitions", {"-D", "a=2, g(t)~t*a", "g(3), a"}, {"6", "2"}, {}, 0},
        WorkspaceCase{"EmptyDefinitions", {"-D", "", "y"}, {"Null"}, {}, 0},
        WorkspaceCase{"FailingDefinitions", {"-D", "a=1 b=2", "2"}, {},
                      {"Unknown expression :  1'_'", "Please corect user definitions"}, 1},
        WorkspaceCase{"ConversionNotChecked", {"Conv(9,1,2,100)"},
                      {"Invalid value for CONV :  please check conversions : NONMATH"}, {}, 1}),
    [](const testing::TestParamInfo<WorkspaceCase>& info) { return std::string(info.param.name); });

// A test of its own data folder, the shared one back afterwards.
class NumoraCalcWorkspaceFiles : public testing::Test {
protected:
    // The test library calls this before the fixture's members are destroyed, so the variable
    // names the shared folder again before this test's own folder goes away.
    void TearDown() override { setenv("NUMORA_HOME", kSharedDataFolder.path().c_str(), 1); }
    numora::testing::ScratchFolder folder;
};

TEST_F(NumoraCalcWorkspaceFiles, LinesAndCommandsThenTheSavedFile) {
    const std::string file = (folder / "work.txt").string();
    // Two of these lines fail, the constant using the unknown h and the unknown command, and the
    // session goes on past both. With g = 9.81, w is 2*g = 19.62 and k(2) is 2*9.81 = 19.62. The
    // status is 1 at the end even though the save worked.
    const RunResult r = RunCalc({}, ":const g = 9.81 // gravity\n"
                                    ":const w = 2*g\n"
                                    "w\n"
                                    ":const bad = 2*h\n"
                                    ":const step = 0.5\n"
                                    ":def k(t)~t*g\n"
                                    "k(2), step\n"
                                    ":nonsense\n"
                                    ":save " + file + "\n");
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"19.62", "19.62", "0.5"}));
    ASSERT_EQ(ErrLines(r).size(), 2u) << r.err;
    EXPECT_EQ(ErrLines(r)[0], "Invalid expression : 2*h");
    EXPECT_EQ(ErrLines(r)[1].rfind("numora-calc: unknown command ':nonsense'", 0), 0u) << r.err;
    EXPECT_EQ(r.exitStatus, 1);

    // The file must keep w as the formula 2*g rather than its value 19.62, and the comment typed
    // after g. The changed step is written in capitals and marked as an internal constant.
    const std::string saved = numora::testing::ReadBytes(file);
    EXPECT_NE(saved.find("STEP = 0.5 //Internal constant;\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("g = 9.81 //gravity;\r\nw = 2*g;\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("User definitions\r\n{\r\nk(t)~t*g\r\n}"), std::string::npos) << saved;

    // The file's expressions, or the arguments against its definitions and constants.
    RunResult again = RunCalc({"-w", file});
    // Only the last expression text, "k(2), step", comes back from the file, so the earlier "w" is
    // not evaluated again.
    EXPECT_EQ(Lines(again.out), (std::vector<std::string>{"19.62", "0.5"}));
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.exitStatus, 0);
    again = RunCalc({"-w", file, "w/2", "k(1)"});
    EXPECT_EQ(Lines(again.out), (std::vector<std::string>{"9.81", "9.81"}));
    // Definitions from -D take the place of the file's, while its constants remain: k(1) is now 1,
    // times g gives 9.81.
    again = RunCalc({"-w", file, "-D", "k(t)~t", "k(1)*g"});
    EXPECT_EQ(Lines(again.out), (std::vector<std::string>{"9.81"}));

    // Loading wrote its snapshot to the log in the data folder; the window's
    // settings file is left alone.
    EXPECT_TRUE(std::filesystem::exists(folder / "numora.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "numora.ini"));
}

TEST_F(NumoraCalcWorkspaceFiles, OpenAndHelpCommands) {
    const std::string file = (folder / "w.txt").string();
    // Four braced blocks: constants, the function variable, definitions and expressions. Opening
    // the file prints its expressions, z = 4*2 = 8 and k = 4, and its definitions then serve the
    // typed z+1, which gives 9.
    numora::testing::WriteBytes(file, "Constants\r\n{\r\nk = 4;\r\n}\r\n{\r\nx\r\n}\r\n{\r\nz=k*2\r\n}\r\n{\r\nz, k\r\n}\r\n");
    const RunResult r = RunCalc({}, ":open " + file + "\nz+1\n:help\n");
    const std::vector<std::string> out = Lines(r.out);
    // The size is asserted first because the next check takes the first four lines, which must
    // exist.
    ASSERT_GE(out.size(), 6u) << r.out;
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4),
              (std::vector<std::string>{"8", "4", "9", "COMMAND SHORTCUTS"}));
    EXPECT_NE(r.out.find("\n217.  CONSTANT '_FROM' IS DEFINED BY USER\n"), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitStatus, 0);
}

TEST_F(NumoraCalcWorkspaceFiles, FilesThatDoNotLoad) {
    const std::string missing = (folder / "missing.txt").string();
    RunResult r = RunCalc({"-w", missing, "1"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ErrLines(r), std::vector<std::string>{"numora-calc: " + missing + ": no such workspace file"});
    EXPECT_EQ(r.exitStatus, 1);

    const std::string bad = (folder / "bad.txt").string();
    // This text has three braced blocks where the files that load have four, so it is refused as a
    // whole with nothing evaluated.
    numora::testing::WriteBytes(bad, "Constants\r\n{\r\n}\r\n{\r\nx\r\n}\r\n{\r\n}\r\n");
    r = RunCalc({"-w", bad});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ErrLines(r), std::vector<std::string>{bad + ": Bad file format"});
    EXPECT_EQ(r.exitStatus, 1);
}

TEST_F(NumoraCalcWorkspaceFiles, ConstantsMessagesWhileLoadingGoToStandardError) {
    const std::string file = (folder / "w.txt").string();
    // The refused step = 0 leaves the built-in 0.1 in force. COLWIDTH counts as a repeat of
    // colwidth despite its case, and the first value, 20, stands. Both are only messages: the
    // expressions are still printed and the status is 0.
    numora::testing::WriteBytes(
        file, "{\r\nstep = 0; colwidth = 20; COLWIDTH = 30;\r\n}\r\n{\r\nx\r\n}\r\n{\r\n}\r\n{\r\nstep, colwidth\r\n}\r\n");
    const RunResult r = RunCalc({"-w", file});
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"0.1", "20"}));
    EXPECT_EQ(ErrLines(r),
              (std::vector<std::string>{"Invalid value : step = 0", file + ", line 2: Doublecating variable name : COLWIDTH"}));
    EXPECT_EQ(r.exitStatus, 0);
}

// The function table's example: -c sets the range as constants, the table
// comes out as its data file's bytes.
TEST(NumoraCalcTable, PrintsTheDataFileOfTheRangeSetByConstants) {
    // From -1 to 1 by 0.5 gives (1 + 1) / 0.5 + 1 = 5 rows, numbered from 0. The function g has y
    // as its argument, not x, so it gets no column. At x = 0 the value 1/x cannot be computed and
    // shows as Null without failing the run.
    const RunResult r = RunCalc({"-D", "f(x)~sin(x),g(y)~y^2,h(x)~1/x", "-c", "from=-1", "-c", "to=1", "-c",
                                 "step=0.5", "--table"});
    EXPECT_EQ(r.out,
              "#,x,f(x),h(x)\r\n"
              "0,-1,-0.841470984807897,-1\r\n"
              "1,-0.5,-0.479425538604203,-2\r\n"
              "2,0,0,Null\r\n"
              "3,0.5,0.479425538604203,2\r\n"
              "4,1,0.841470984807897,1\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitStatus, 0);

    // The start is not set, so the default -100 applies and the range would need over a thousand
    // million rows, far above the limit of 1000000 named in the message. The table is refused
    // before any row is printed.
    const RunResult refused = RunCalc({"-c", "to=1e9", "-c", "step=1", "--table"});
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(ErrLines(refused), std::vector<std::string>{"The table from -100 to 1000000000 by 1 would need more "
                                                          "than 1000000 rows; choose a narrower range or a larger step"});
    EXPECT_EQ(refused.exitStatus, 1);
}

// --sheet: the files are sheets 1, 2, ... for Lagrange and CubicSpline.
TEST_F(NumoraCalcWorkspaceFiles, InterpolationSheets) {
    const std::string square = (folder / "square.dat").string();
    const std::string wave = (folder / "wave.dat").string();
    // Each row holds a row number, x and y; spaces and commas both work as separators. The points
    // lie on y = x^2, so the curve through all three gives 1.5^2 = 2.25.
    numora::testing::WriteBytes(square, "1  0  0\r\n2  1  1\r\n3  2  4\r\n");
    numora::testing::WriteBytes(wave, "1,0,0\n2,1,1\n3,2,0\n4,3,1\n5,4,0\n");
    // The second argument of each function picks the sheet by its position on the command line.
    // The spline is asked for x = 2, one of the wave's own points, so it must return that point's
    // 0.
    RunResult r = RunCalc({"--sheet", square, "--sheet", wave + ":periodic", "Lagrange(1.5, 1), CubicSpline(2, 2)"});
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"2.25", "0"}));
    EXPECT_EQ(r.exitStatus, 0);

    // The same three points that serve Lagrange are too few for a spline, which needs four.
    r = RunCalc({"--sheet", square, "CubicSpline(1, 1)"});
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{
                                "Invalid value for CUBICSPLINE :  sheet1: number of interpolating points must be >=4 : NONMATH"});
    EXPECT_EQ(r.exitStatus, 1);

    const std::string missing = (folder / "none.dat").string();
    r = RunCalc({"--sheet", missing, "1"});
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(ErrLines(r).size(), 1u) << r.err;
    EXPECT_EQ(ErrLines(r)[0].rfind("numora-calc: Cannot open", 0), 0u) << r.err;
}

// Unit conversion from the command line: the built-in table and a user's.
TEST_F(NumoraCalcWorkspaceFiles, ConversionOptions) {
    RunResult r = RunCalc({"--cnv", "default", "--convert", "temperature", "kelvin", "RANKINE", "0"});
    const auto lines = Lines(r.out);
    // One line for the chain, one for each of its three steps and one for the result. Zero kelvin
    // passes through Celsius as -273.15; unit names are accepted in any letter case.
    ASSERT_EQ(lines.size(), 5u) << r.err;
    EXPECT_EQ(lines[0], "chain F2 E1 E3");
    EXPECT_EQ(lines[1], "step F2 Kelvin ---> Celcius -273.15");
    EXPECT_EQ(r.exitStatus, 0);
    // 100 degrees Celsius is 212 Fahrenheit. Without --cnv the same call is refused, as the
    // ConversionNotChecked case expects.
    EXPECT_EQ(Lines(RunCalc({"--cnv", "default", "Conv(9,1,2,100)"}).out), std::vector<std::string>{"212"});

    const std::string mine = (folder / "mine.cnv").string();
    numora::testing::WriteBytes(mine, "[Money]\r\n1=euro : cent : x*100 : x/100 : 0 : 0 : 0 : 0\r\n");
    // Units sorted by name: cent 1, euro 2.
    r = RunCalc({"--cnv", mine, "--convert", "1", "1", "2", "250"});
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"chain F1", "step F1 cent ---> euro 2.5", "result 2.5"}));
    EXPECT_EQ(r.exitStatus, 0);

    // The first formula is now x*x, which is not linear. The table is refused with the category
    // and row named, and the expression gives no output.
    numora::testing::WriteBytes(mine, "[Money]\r\n1=euro : cent : x*x : x/100 : 0 : 0 : 0 : 0\r\n");
    r = RunCalc({"--cnv", mine, "Conv(1,2,1,250)"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ErrLines(r), std::vector<std::string>{"Error in category : Money : Row# 1 A => B :  Expression must be linear"});
}

// --image draws the category as the graph window does, into a 16-colour bitmap.
TEST_F(NumoraCalcWorkspaceFiles, GraphImageIsASixteenColourBitmap) {
    const std::string image = (folder / "temperature.bmp").string();
    RunResult r = RunCalc({"--cnv", "default", "--graph", "Temperature", "--image", image, "--size", "320x240"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    const std::string bytes = numora::testing::ReadBytes(image);
    ASSERT_GE(bytes.size(), 54u);
    // Reads a little-endian number of up to four bytes: 320 is stored as 0x40 0x01, which gives 64
    // + 256. Each byte goes through an unsigned type first, because a negative char would
    // otherwise fill the higher bits with ones.
    const auto word = [&bytes](std::size_t at, std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(word(18, 4), 320u);  // width
    EXPECT_EQ(word(22, 4), 240u);  // height
    EXPECT_EQ(word(28, 2), 4u);    // bits per pixel
    // A size is needed, and a file that cannot be written is reported.
    EXPECT_EQ(RunCalc({"--cnv", "default", "--graph", "Temperature", "--image", image}).exitStatus, 2);
    // The folder "no" was never created, so the image cannot be written. That is a failure while
    // running, with status 1, unlike the missing size above, which is a usage error with status 2.
    r = RunCalc({"--cnv", "default", "--graph", "Temperature", "--image", (folder / "no" / "x.bmp").string(),
                 "--size", "320x240"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("Cannot write the image"), std::string::npos) << r.err;
}

// --layout measures the vertices' texts in the default font: the ring keeps
// its angles, with room between the vertices for " 2. FAHRENHEIT ".
TEST_F(NumoraCalcWorkspaceFiles, GraphLayoutRingHasRoomForTheTexts) {
    const RunResult r = RunCalc({"--cnv", "default", "--graph", "Temperature", "--layout", "640x430"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    std::vector<std::pair<int, int>> p;
    for (const std::string& line : Lines(r.out)) {
        int n = 0, x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "vertex %d %d %d", &n, &x, &y), 3) << line;
        p.emplace_back(x, y);
    }
    ASSERT_EQ(p.size(), 4u);
    // The distance between the first two vertices, which lie on one horizontal line, sets the
    // scale for the others. A spacing of 101, for example, puts the third vertex 50 to the right
    // of the first and 87 below it.
    const int spacing = p[1].first - p[0].first;
    EXPECT_GT(spacing, 50);
    EXPECT_EQ(p[1].second, p[0].second);
    // 60 and 120 degrees clockwise on screen, truncated towards zero.
    const double root3 = std::sqrt(3.0);
    EXPECT_EQ(p[2].first - p[0].first, static_cast<int>(std::trunc(0.5 * spacing)));
    EXPECT_EQ(p[2].second - p[0].second, static_cast<int>(std::trunc(root3 / 2 * spacing)));
    EXPECT_EQ(p[3].second, p[2].second);
    // Every vertex must lie strictly inside the requested picture, not on its edge.
    for (const auto& [x, y] : p) EXPECT_TRUE(x > 0 && x < 640 && y > 0 && y < 430) << x << "," << y;
}

TEST_F(NumoraCalcWorkspaceFiles, LinearSystemFromItsFileOrItsTexts) {
    const std::string file = (folder / "s.sle").string();
    numora::testing::WriteBytes(file, "List of variables\r\n{\r\nx, y\r\n}\r\n\r\nSystem of linear equatins\r\n{\r\n"
                                      "x+2 y-5,\r\n3 x+4 y-6\r\n}\r\n");
    // The determinant is 1*4 - 2*3 = -2. That gives x = (5*4 - 2*6) / -2 = -4 and y = (1*6 - 3*5)
    // / -2 = 4.5. Equations are written as expressions equal to zero, with the right-hand side
    // moved over as -5 and -6.
    RunResult r = RunCalc({"--solve", file});
    // x + 2y = 5, 3x + 4y = 6; the inverse of [[1,2],[3,4]] column by column.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"Solution:", "x = -4", "y = 4.5", "Determinant = -2",
                                                      "Inverse  matrix :", "-2.00000000000000E+0   1.50000000000000E+0   ",
                                                      "1.00000000000000E+0   -5.00000000000000E-1   "}));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitStatus, 0);

    // The session's dettolerance, set by -c, is the smallest determinant accepted.
    r = RunCalc({"-c", "dettolerance = 5", "--vars", "x,y", "--equations", "x+2 y-5, 3 x+4 y-6"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ErrLines(r), std::vector<std::string>{"System is ill conditioned: Determinat is -2"});
}

// The constants library options reach the binary: write, list, add, refuse.
TEST_F(NumoraCalcWorkspaceFiles, ConstantsLibraryWrittenListedAndAdded) {
    const std::string library = (folder / "lib.con").string();
    RunResult r = RunCalc({"--con-default", library});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(numora::testing::ReadBytes(library).rfind("[Physical constants]\r\nSpeed_of_light_in_vacuum = ", 0), 0u);

    r = RunCalc({"--con", library, "--con-list"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    ASSERT_EQ(Lines(r.out).size(), 24u) << r.out;
    // The listing starts with a different constant from the first one in the file, so it does not
    // follow the file's order. Category, name, value and unit are separated by tabs.
    EXPECT_EQ(Lines(r.out)[0], "Physical constants\tAvogadro_constant\t6.0221367E+023\t(1/mol)");

    // The target is written as category/name and the value as an expression that may use existing
    // constants: half of 299792458 is 149896229.
    r = RunCalc({"--con", library, "--add-const", "Physical constants/Speed_of_light_in_vacuum",
                 "Speed_of_light_in_vacuum/2"});
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{"149896229"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;

    const std::string twice = (folder / "twice.con").string();
    numora::testing::WriteBytes(twice, "[A]\r\nx = 1\r\n[a]\r\n");
    r = RunCalc({"--con", twice, "--con-list"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ErrLines(r), std::vector<std::string>{twice + ", line 3: Duplicate name : a"});
    EXPECT_EQ(r.exitStatus, 1);
}

}  // namespace
