// --integrate FUNC FROM TO: FUNC of the function variable integrated from FROM
// to TO with the workspace's definitions, constants and integrtolerance.
// Prints the From label, the To label and the result box, one per line.

#include <ostream>

#include "analysis_commands.h"
#include "tools/numerical_integration.h"

namespace numora::calc {

namespace {

const QString kOption = QStringLiteral("integrate");

class IntegrateCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {QCommandLineOption(
            kOption, QStringLiteral("Integrate FUNC of the function variable from the first to the second EXPR."),
            QStringLiteral("FUNC"))};
    }

    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kOption); }

    int Run(ToolContext& context) override {
        if (context.positional.size() != 2) {
            context.err << "--integrate FUNC takes exactly two EXPRs: FROM and TO\n";
            return 2;
        }
        tools::NumericalIntegration tool(context.session);
        const tools::IntegrationDisplay shown =
            tool.Integrate(context.parser.value(kOption).toStdString(), context.positional[0].toStdString(),
                           context.positional[1].toStdString());
        // A refusal has been shown by the session, as a box would be.
        if (shown.outcome == tools::IntegrationDisplay::Outcome::Refused) return 1;
        context.out << shown.fromLabel << '\n' << shown.toLabel << '\n' << shown.result << '\n';
        return shown.outcome == tools::IntegrationDisplay::Outcome::Result ? 0 : 1;
    }
};

}  // namespace

std::unique_ptr<ToolCommand> MakeIntegrateCommand() { return std::make_unique<IntegrateCommand>(); }

void AddAnalysisCommands(std::vector<std::unique_ptr<ToolCommand>>& tools) {
    tools.push_back(MakeDifferentiateCommand());
    tools.push_back(MakeIntegrateCommand());
    tools.push_back(MakeEquivalentCommand());
}

}  // namespace numora::calc
