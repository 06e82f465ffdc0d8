// numora-calc --table [--num] [--out FILE.dat] [--xlsx FILE.xlsx]: the
// function table as Functions > Table builds it, written as its data file.

#include <ostream>
#include <string>

#include "table_command.h"
#include "tools/function_table_builder.h"
#include "tools/table_data_file.h"
#include "tools/table_workbook.h"
#include "workspace/workspace_session.h"

namespace numora::calc {

namespace {

// Shared by Options, Requested and Run, so each option's spelling is kept in one place.
const QString kTable = QStringLiteral("table");
const QString kNum = QStringLiteral("num");
const QString kOut = QStringLiteral("out");
const QString kXlsx = QStringLiteral("xlsx");

// Run builds the table once and both outputs are written from that same build, so the data file
// and the workbook cannot differ in their source.
class TableCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kTable, QStringLiteral("tabulate the functions of the function variable from 'from' "
                                                      "to 'to' by 'step' and print the table's data file (CR LF).")),
            QCommandLineOption(kNum, QStringLiteral("with --table: show failed and NAN cells as #NUM!.")),
            QCommandLineOption(kOut, QStringLiteral("with --table: write the data file to FILE instead."),
                               QStringLiteral("FILE.dat")),
            QCommandLineOption(kXlsx, QStringLiteral("with --table: also write the table and its chart as a workbook."),
                               QStringLiteral("FILE.xlsx")),
        };
    }

    // The other three options only shape the output; without --table they do not start this tool.
    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kTable); }

    int Run(ToolContext& context) override {
        const tools::TableBuild build = tools::BuildFunctionTable(context.session, context.parser.isSet(kNum));
        // No table means nothing is written to the output stream or to a file; everything that
        // explains the failure goes to the error stream.
        if (!build.table) {
            // The definitions' own message says what is wrong with them.
            if (context.session.DefinitionsError()) {
                for (const std::string& line : context.session.ResultLines()) context.err << line << '\n';
            }
            // Printed in addition to the definitions' lines when both exist, and left out when
            // empty to avoid a blank line.
            if (!build.message.empty()) context.err << build.message << '\n';
            return 1;
        }
        const tools::FunctionTable& table = *build.table;
        // --out replaces the printed data, so the output stream then stays empty. A failed save
        // returns at once, before the workbook is tried.
        if (context.parser.isSet(kOut)) {
            const common::Status saved = tools::SaveDatFile(context.parser.value(kOut).toStdString(), table);
            if (!saved.ok()) return Fail(context, saved.message());
        } else {
            // The bytes go out as they are, with no line end added, so redirected output matches
            // the data file's content.
            context.out << tools::DatBytes(table);
            context.out.flush();
        }
        // Independent of --out and done last: if the workbook fails, the status is 1 although the
        // data has already been printed or saved.
        if (context.parser.isSet(kXlsx)) {
            const common::Status written = tools::WriteTableWorkbook(context.parser.value(kXlsx).toStdString(), table);
            if (!written.ok()) return Fail(context, written.message());
        }
        return 0;
    }

private:
    // Returns the exit status so that a caller can print the message and leave Run in one
    // statement.
    static int Fail(ToolContext& context, const std::string& message) {
        context.err << message << '\n';
        return 1;
    }
};

}  // namespace

std::unique_ptr<ToolCommand> MakeTableCommand() { return std::make_unique<TableCommand>(); }

}  // namespace numora::calc
