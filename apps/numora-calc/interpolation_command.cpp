// --sheet FILE.dat[:periodic]: interpolation sheets read from files, so that
// Lagrange and CubicSpline work in the expressions (sheets numbered in the
// order given).

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interpolation/interpolation_table.h"
#include "interpolation/sheet_files_loading.h"
#include "tool_command.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

class InterpolationCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {QCommandLineOption(QStringLiteral("sheet"),
                                   QStringLiteral("Read an interpolation sheet for Lagrange and CubicSpline "
                                                  "(repeatable: sheets 1, 2, ... in order; :periodic for the "
                                                  "periodic spline)."),
                                   QStringLiteral("FILE.dat[:periodic]"))};
    }

    int Prepare(ToolContext& context) override {
        const QStringList values = context.parser.values(QStringLiteral("sheet"));
        if (values.isEmpty()) return 0;
        std::vector<std::string> arguments;
        for (const QString& value : values) arguments.push_back(value.toStdString());
        table_ = std::make_unique<interpolation::InterpolationTable>(context.session);
        if (const std::string message = interpolation::LoadSheetFiles(*table_, arguments); !message.empty()) {
            context.err << "numora-calc: " << message << '\n';
            return 1;
        }
        // The table stays plugged in for the whole run; the session only
        // calls it while evaluating.
        context.session.SetInterpolationSheets(table_.get());
        return 0;
    }

    bool Requested(const QCommandLineParser&) const override { return false; }
    int Run(ToolContext&) override { return 0; }

private:
    std::unique_ptr<interpolation::InterpolationTable> table_;
};

}  // namespace

std::unique_ptr<ToolCommand> MakeInterpolationCommand() { return std::make_unique<InterpolationCommand>(); }

}  // namespace numora::calc
