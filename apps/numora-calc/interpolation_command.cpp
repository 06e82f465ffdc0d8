// --sheet FILE.dat[:periodic]: interpolation sheets read from files, so that
// Lagrange and CubicSpline work in the expressions (sheets numbered in the
// order given). --sheet-sort K: the sheet window's "&Ordination" on sheet K,
// printing its grid as the window then shows it.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interpolation/interpolation_messages.h"
#include "interpolation/interpolation_table.h"
#include "interpolation/sheet_files_loading.h"
#include "tool_command.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

const QString kSheetSort = QStringLiteral("sheet-sort");

class InterpolationCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {QCommandLineOption(QStringLiteral("sheet"),
                                   QStringLiteral("Read an interpolation sheet for Lagrange and CubicSpline "
                                                  "(repeatable: sheets 1, 2, ... in order; :periodic for the "
                                                  "periodic spline)."),
                                   QStringLiteral("FILE.dat[:periodic]")),
                QCommandLineOption(kSheetSort,
                                   QStringLiteral("Sort sheet K by x as \"Ordination\" does and print its rows "
                                                  "(#, x, f(x)) as the sheet window then shows them."),
                                   QStringLiteral("K"))};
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

    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kSheetSort); }

    int Run(ToolContext& context) override {
        if (!context.positional.isEmpty()) {
            context.err << "numora-calc: --sheet-sort takes no expressions\n";
            return 2;
        }
        const int sheets = table_ ? table_->SheetCount() : 0;
        bool isNumber = false;
        const int k = context.parser.value(kSheetSort).toInt(&isNumber);
        if (!isNumber || k < 1 || k > sheets) {
            context.err << "numora-calc: --sheet-sort needs the number of a sheet given with --sheet (1 to "
                        << sheets << ")\n";
            return 2;
        }
        if (const std::string message = table_->Ordination(k); !message.empty()) {
            context.out << message << '\n';
            return 1;
        }
        // The grid: its header, then each row's number, x and f(x).
        std::ostream& out = context.out;
        out << interpolation::kNumberHeader << '\t' << interpolation::kXHeader << '\t' << interpolation::kFHeader
            << '\n';
        const interpolation::SheetRows& rows = table_->Rows(k);
        for (std::size_t r = 0; r < rows.size(); ++r) out << r + 1 << '\t' << rows.X(r) << '\t' << rows.F(r) << '\n';
        out.flush();
        return 0;
    }

private:
    std::unique_ptr<interpolation::InterpolationTable> table_;
};

}  // namespace

std::unique_ptr<ToolCommand> MakeInterpolationCommand() { return std::make_unique<InterpolationCommand>(); }

}  // namespace numora::calc
