// numora-calc's unit conversion: --cnv loads and checks a table so that
// Conv works in the expressions, --convert converts as the converter window
// does and prints its chain, steps and result, --write-default-cnv writes
// the built-in table.

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "common/ascii_text.h"
#include "common/text_file.h"
#include "conversion/cnv_file.h"
#include "conversion/conversion_calculation.h"
#include "conversion/conversion_session.h"
#include "conversion/converter_registration.h"
#include "conversion/default_cnv.h"
#include "conversion_command.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

const QString kCnv = QStringLiteral("cnv");
const QString kConvert = QStringLiteral("convert");
const QString kWriteDefault = QStringLiteral("write-default-cnv");
// Compared exactly, with case, so a file that really is called "default" has to be given with a
// path, as in ./default.
constexpr std::string_view kDefaultTable = "default";

// An id from 1, or a name compared without case: the position from 0.
std::optional<int> Pick(const std::string& text, int count, const std::function<std::string(int)>& name) {
    const std::string trimmed(common::TrimBlanks(text));
    // An empty text has no digits to fail the loop below, so it is excluded here; otherwise stoi
    // would throw on it.
    bool numeric = !trimmed.empty();
    for (const char c : trimmed) numeric = numeric && c >= '0' && c <= '9';
    // Nine digits at most fit in an int, so stoi cannot overflow. A longer number is tried as a
    // name.
    if (numeric && trimmed.size() < 10) {
        const int id = std::stoi(trimmed);
        // With 5 entries "3" gives position 2. "0" or "9" is out of range and falls through to the
        // names, so an entry whose name consists of digits can still be found.
        if (id >= 1 && id <= count) return id - 1;
    }
    for (int i = 0; i < count; ++i) {
        // The first match wins when names differ only in case.
        if (common::EqualsIgnoreCase(name(i), trimmed)) return i;
    }
    return std::nullopt;
}

// Prepare builds the table that Run converts with, so for --convert it has to run first and return
// 0. The option names appear both here and in the reads from the parser, through the same
// constants.
class ConversionCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kCnv, QStringLiteral("Load the conversion table FILE ('default': the built-in one) "
                                                    "and check it, so that Conv works in the expressions."),
                               QStringLiteral("FILE")),
            QCommandLineOption(kConvert, QStringLiteral("Convert VALUE (an expression) in CATEGORY from unit FROM to "
                                                        "unit TO (ids or names); FROM TO VALUE follow as operands."),
                               QStringLiteral("CATEGORY")),
            QCommandLineOption(kWriteDefault, QStringLiteral("Write the built-in conversion table to FILE."),
                               QStringLiteral("FILE")),
        };
    }

    int Prepare(ToolContext& context) override {
        const bool table = context.parser.isSet(kCnv);
        // With --write-default-cnv alone no table is loaded and conversions_ stays null; Run then
        // returns before it would need one.
        if (!table && !context.parser.isSet(kConvert)) return 0;
        const auto& folder = context.session.Files().folder;
        conversions_ = std::make_unique<conversion::ConversionSession>(
            folder, [&out = context.err, this](std::string_view message) {
                // Prints the first message only, while failed_ stays set for the steps that
                // follow. The callback keeps references to the error stream and to this command,
                // so both have to outlive conversions_.
                if (!failed_) out << std::string(message) << '\n';
                failed_ = true;
            });
        // Needs the conversion session to exist already, and is made before the table is loaded.
        registration_ = std::make_unique<conversion::ConverterRegistration>(context.session, *conversions_);
        if (!Load(context)) return 1;
        if (!conversions_->CheckConversions()) return 1;
        return 0;
    }

    bool Requested(const QCommandLineParser& parser) const override {
        // --cnv is left out on purpose of the test: alone it only prepares the table, and the
        // expressions are then evaluated as usual.
        return parser.isSet(kConvert) || parser.isSet(kWriteDefault);
    }

    int Run(ToolContext& context) override {
        // With both options the file is written first, and a failed write ends the command with 1
        // before any conversion.
        if (context.parser.isSet(kWriteDefault)) {
            const std::string file = context.parser.value(kWriteDefault).toStdString();
            const auto written = common::WriteTextFileAtomically(file, conversion::DefaultCnvLines());
            if (!written.ok()) {
                context.err << written.message() << '\n';
                return 1;
            }
            // Also keeps Convert from running without a table, since Prepare skipped the loading
            // in this case.
            if (!context.parser.isSet(kConvert)) return 0;
        }
        return Convert(context);
    }

private:
    bool Load(ToolContext& context) {
        if (!context.parser.isSet(kCnv)) {
            // The calculator's own table, as the window finds it at start.
            conversions_->StartUp();
            // StartUp's result is judged by failed_, which the message callback sets.
            return !failed_;
        }
        const std::string file = context.parser.value(kCnv).toStdString();
        if (file == kDefaultTable) {
            conversions_->ReadLines(conversion::DefaultCnvLines(), std::string(kDefaultTable));
            return !failed_;
        }
        std::error_code ec;
        // The error_code overload reports a missing file as false instead of throwing; a directory
        // gives false as well.
        if (!std::filesystem::is_regular_file(file, ec)) {
            // The reader's own message for a file that cannot be read.
            const auto read = common::ReadTextFile(file);
            // If the read succeeds although this is no regular file, there is no message to show
            // and the file name is printed instead.
            context.err << (read.ok() ? file : read.error()) << '\n';
            return false;
        }
        conversions_->OpenConvFile(file);
        return !failed_ && conversions_->Loaded();
    }

    int Convert(ToolContext& context) {
        // CATEGORY is the option's own value, so exactly FROM, TO and VALUE remain. A wrong count
        // is a usage error with status 2; the failures below give 1.
        if (context.positional.size() != 3) {
            context.err << "--convert needs CATEGORY FROM TO VALUE\n";
            return 2;
        }
        const auto& table = conversions_->Table();
        const auto category = Pick(context.parser.value(kConvert).toStdString(), table.CategoryCount(),
                                   [&](int i) { return table.Category(i).name; });
        if (!category) {
            context.err << "Unknown category: " << context.parser.value(kConvert).toStdString() << '\n';
            return 1;
        }
        const auto& list = table.Category(*category).list;
        const auto unit = [&](const QString& text) {
            // Ids and names are looked up within the chosen category, so id 1 is that category's
            // first unit.
            return Pick(text.toStdString(), list.UnitCount(), [&](int i) { return list.UnitName(i); });
        };
        const auto from = unit(context.positional[0]);
        const auto to = unit(context.positional[1]);
        // A category without definitions has no units to choose: the
        // converter then says that there is no definition.
        if (list.UnitCount() > 0 && (!from || !to)) {
            // When both units are unknown, FROM is the one named.
            context.err << "Unknown unit: " << (from ? context.positional[1] : context.positional[0]).toStdString()
                        << '\n';
            return 1;
        }
        TKestroComplexEval engine(context.session.HostFunctions());
        conversions_->Reporter().BindBothErrors(engine);
        // The -1 stands for no unit and gets here only with a category that has no units; the
        // check above has returned for any other missing one.
        const auto calculation =
            conversion::Calculate(context.session, engine, *conversions_, context.positional[2].toStdString(),
                                  *category, from.value_or(-1), to.value_or(-1));
        // Either sign of failure suppresses the output, so a message on the error stream is not
        // followed by result lines.
        if (failed_ || !calculation.run.ok) return 1;
        for (const auto& line : conversion::ConversionLines(calculation.run)) context.out << line << '\n';
        return 0;
    }

    // Members are destroyed in reverse order, so registration_, which was built on *conversions_,
    // goes before it. Keep this order.
    std::unique_ptr<conversion::ConversionSession> conversions_;
    std::unique_ptr<conversion::ConverterRegistration> registration_;
    // Set by the message callback and not reset in this class, so one failure holds for the rest
    // of the command's life.
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<ToolCommand> MakeConversionCommand() { return std::make_unique<ConversionCommand>(); }

}  // namespace numora::calc
