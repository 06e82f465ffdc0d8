// numora-calc's periodic table: --element SYMBOL|NUMBER [--pte FILE] prints
// what the element window shows for it; --pte-default prints the default
// periodic table file.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "periodic/element_view.h"
#include "periodic/periodic_messages.h"
#include "periodic/pte_file.h"
#include "periodic_command.h"
#include "workspace/workspace_session.h"

namespace numora::calc {

namespace {

class PeriodicCommand final : public ToolCommand {
public:
    // The option objects are members, so the ones handed to the parser are also the ones Run looks
    // up; a name is spelled only where the member is declared.
    QList<QCommandLineOption> Options() const override { return {element_, pte_, pteDefault_}; }

    bool Requested(const QCommandLineParser& parser) const override {
        // --pte only modifies --element, so given alone it does not make this tool run.
        return parser.isSet(element_) || parser.isSet(pteDefault_);
    }

    int Run(ToolContext& context) override {
        // Tested first, so --pte-default wins when --element is given too, and no table file is
        // read.
        if (context.parser.isSet(pteDefault_)) {
            // CR LF as in the file itself, so the output can be saved as it is.
            for (const std::string& line : periodic::DefaultPteLines()) context.out << line << "\r\n";
            return 0;
        }
        return PrintElement(context, context.parser.value(element_).toStdString());
    }

private:
    int PrintElement(ToolContext& context, const std::string& wanted) {
        periodic::PeriodicTable table;
        std::string path = context.parser.value(pte_).toStdString();
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing, so a path
        // that cannot be examined ends here as well. An empty path means --pte was not given and
        // leaves the choice to the reader below.
        if (!path.empty() && !std::filesystem::exists(path, ec)) {
            context.err << "numora-calc: " << path << ": no such periodic table file\n";
            return 1;
        }
        const auto defaultFile = periodic::DefaultPteFile(context.session.Files().folder);
        // The reader takes path as a modifiable variable, so the user's own text is copied first
        // for the folder message.
        const std::string given = path;
        const periodic::PteReading reading = periodic::ReadFromPTEFile(table, path, defaultFile);
        if (reading.folderReplaced) {
            // An empty file name here means that no file was used, and the message then names the
            // built-in content.
            const std::string used = reading.fileName.empty() ? std::string(periodic::kBuiltinPteContent)
                                                              : reading.fileName;
            context.err << "numora-calc: " << periodic::PteFolderMessage(given, used) << '\n';
        }
        // Comes after the folder message, so a run that fails can still tell first that the folder
        // was replaced.
        if (!reading.error.empty()) {
            context.err << reading.error << '\n';
            return 1;
        }
        if (!reading.loaded) {
            // No file anywhere: the window would write the default file and
            // read it; here the same content is read without writing.
            auto content = periodic::ParsePteLines(periodic::DefaultPteLines(), table, defaultFile.string());
            if (content.ok()) table.Apply(std::move(content).value());
        }
        const periodic::TPerElem* element = table.Find(wanted);
        // The pointer is null when the table has no match for the text. Otherwise it is used only
        // while the local table is alive, which is why the report is printed before returning.
        if (element == nullptr) {
            context.err << periodic::UnknownElementMessage(wanted) << '\n';
            return 1;
        }
        for (const std::string& line : periodic::ElementReport(table, *element)) context.out << line << '\n';
        return 0;
    }

    QCommandLineOption element_{"element", "Print what the element window shows for an element.",
                                "SYMBOL|NUMBER"};
    QCommandLineOption pte_{"pte", "The periodic table file for --element (default: numora.pte in the data folder).",
                            "FILE"};
    QCommandLineOption pteDefault_{"pte-default", "Print the default periodic table file."};
};

}  // namespace

std::unique_ptr<ToolCommand> MakePeriodicCommand() { return std::make_unique<PeriodicCommand>(); }

}  // namespace numora::calc
