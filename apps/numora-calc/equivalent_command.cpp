// --equivalent [--seed N] [--counts] E1 E2: whether E1 and E2 are equivalent,
// as the window's message box says; the reporter's messages go to standard error.

#include <ostream>
#include <string_view>

#include "analysis_commands.h"
#include "tools/equivalence.h"

namespace numora::calc {

namespace {

const QString kOption = QStringLiteral("equivalent");
const QString kSeed = QStringLiteral("seed");
const QString kCounts = QStringLiteral("counts");

// Only --equivalent selects this command. --seed and --counts just modify it and on their own do
// not make Requested true.
class EquivalentCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kOption, QStringLiteral("Test whether the two EXPRs are equivalent (Yes, No, Indeterminate).")),
            QCommandLineOption(kSeed, QStringLiteral("With --equivalent: seed the sampler with N instead of the clock."),
                               QStringLiteral("N")),
            QCommandLineOption(kCounts, QStringLiteral("With --equivalent: also print the sample counts.")),
        };
    }

    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kOption); }

    int Run(ToolContext& context) override {
        if (context.positional.size() != 2) {
            context.err << "--equivalent takes exactly two EXPRs\n";
            return 2;
        }
        std::ostream& err = context.err;
        // The reporter writes straight to standard error, which keeps standard output down to the
        // verdict and the counts.
        tools::EquivalenceTest test([&err](std::string_view message) { err << message << '\n'; });
        if (context.parser.isSet(kSeed)) {
            bool ok = false;
            // toUInt clears ok for text that is no number, for a negative one and for one above 32
            // bits, so 4294967296 is refused instead of wrapping to 0.
            const uint seed = context.parser.value(kSeed).toUInt(&ok);
            if (!ok) {
                context.err << "--seed takes a whole number from 0 to 4294967295\n";
                return 2;
            }
            test.SetSeed(seed);
        }
        const auto outcome = test.Test(context.positional[0].toStdString(), context.positional[1].toStdString());
        // No outcome means that no verdict was reached, so nothing goes to standard output.
        if (!outcome) return 1;
        context.out << tools::VerdictText(outcome->verdict) << '\n';
        if (context.parser.isSet(kCounts)) context.out << tools::CountsText(outcome->counts) << '\n';
        // Any verdict ends with 0, "No" and "Indeterminate" included. A script has to read the
        // printed text to learn the answer.
        return 0;
    }
};

}  // namespace

std::unique_ptr<ToolCommand> MakeEquivalentCommand() { return std::make_unique<EquivalentCommand>(); }

}  // namespace numora::calc
