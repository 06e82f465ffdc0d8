// --differentiate VAR EXPR: the derivative of EXPR with respect to VAR, or the
// message that the window's result memo shows instead.

#include <ostream>

#include "analysis_commands.h"
#include "tools/differentiation.h"

namespace numora::calc {

namespace {

const QString kOption = QStringLiteral("differentiate");

// Exit status 2 means a wrong number of operands and 1 a failed differentiation; 0 means that the
// printed line is a derivative.
class DifferentiateCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {QCommandLineOption(kOption, QStringLiteral("Print the derivative of the one EXPR with respect to VAR."),
                                   QStringLiteral("VAR"))};
    }

    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kOption); }

    int Run(ToolContext& context) override {
        if (context.positional.size() != 1) {
            context.err << "--differentiate VAR takes exactly one EXPR\n";
            return 2;
        }
        tools::Differentiation tool;
        // The variable comes from the option's value and the expression from the only operand, so
        // for --differentiate x "x^2" the tool gets "x^2" first and "x" second.
        const std::string shown = tool.Differentiate(context.positional.front().toStdString(),
                                                     context.parser.value(kOption).toStdString());
        // Printed before the failure check, because on failure the returned text is the message to
        // show. Only the exit status tells the two apart.
        context.out << shown << '\n';
        return tool.Failed() ? 1 : 0;
    }
};

}  // namespace

std::unique_ptr<ToolCommand> MakeDifferentiateCommand() { return std::make_unique<DifferentiateCommand>(); }

}  // namespace numora::calc
