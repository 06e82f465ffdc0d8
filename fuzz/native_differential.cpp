// Long differential run of machine code against the interpreter:
//
//     native_differential [EVALUATIONS] [SEED] [ARGUMENTS_PER_TEXT] [POWER_ARGUMENTS]
//
// Random texts in x and y, each evaluated on ARGUMENTS_PER_TEXT random argument
// pairs (default 1000) by an engine with machine code and one without, until
// EVALUATIONS (default 10000000) are done; then "x^2, x^3" on POWER_ARGUMENTS
// (default 0) arguments from every binade. Prints the counts and the first
// difference; exit status 1 when any result, error code, text or kind differed.

#include <cstdio>
#include <cstdlib>

#include "fuzz/native_differential.h"

int main(int argc, char** argv) {
    using namespace numora::differential;
    const std::uint64_t wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000ULL;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1ULL;
    const int arguments = argc > 3 ? std::atoi(argv[3]) : 1000;
    const std::uint64_t powers = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 0ULL;
    if (!numora::NativeCodeAvailable()) std::puts("note: this build makes no machine code");
    ExpressionGenerator gen(seed);
    Tally tally;
    std::uint64_t texts = 0;
    std::uint64_t report = 1000000;
    while (tally.evaluations < wanted) {
        Compare(gen.Text(), gen, arguments, tally);
        ++texts;
        if (tally.evaluations >= report) {
            std::printf("%llu evaluations, %llu differences\n", static_cast<unsigned long long>(tally.evaluations),
                        static_cast<unsigned long long>(tally.differences));
            std::fflush(stdout);
            report += 1000000;
        }
    }
    std::printf("%llu evaluations of %llu texts (%llu run as machine code): %llu differences\n",
                static_cast<unsigned long long>(tally.evaluations), static_cast<unsigned long long>(texts),
                static_cast<unsigned long long>(tally.nativeTexts), static_cast<unsigned long long>(tally.differences));
    if (powers > 0) {
        Tally sweep;
        ComparePowers(powers, seed, sweep);
        std::printf("x^2, x^3 on %llu arguments: %llu differences\n", static_cast<unsigned long long>(sweep.evaluations),
                    static_cast<unsigned long long>(sweep.differences));
        if (sweep.differences) std::printf("first: %s\n", sweep.firstDifference.c_str());
        tally.differences += sweep.differences;
    }
    if (tally.differences) std::printf("first: %s\n", tally.firstDifference.c_str());
    return tally.differences ? 1 : 0;
}
