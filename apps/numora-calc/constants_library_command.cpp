// The constants library from the command line: write the default library,
// load a library, list it as the library window holds it, and add library
// constants to the workspace's constants before any expression is evaluated.

#include "constants_library_command.h"

#include <ostream>
#include <string>

#include "constants/con_file.h"
#include "constants/constants_list.h"
#include "constants/library_constants.h"
#include "constants/library_document.h"
#include "workspace/workspace_session.h"

namespace numora::calc {

namespace {

const QString kConDefault = QStringLiteral("con-default");
const QString kCon = QStringLiteral("con");
const QString kConList = QStringLiteral("con-list");
const QString kAddConst = QStringLiteral("add-const");

std::string Utf8(const QString& text) { return text.toStdString(); }

class ConstantsLibraryCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kConDefault, QStringLiteral("write the default constants library to FILE"),
                               QStringLiteral("FILE")),
            QCommandLineOption(kCon, QStringLiteral("use the constants library FILE (.con) for --con-list and --add-const"), QStringLiteral("FILE")),
            QCommandLineOption(kConList, QStringLiteral("list the constants library, one line per constant: "
                                                        "category, name, value, description, tab-separated")),
            QCommandLineOption(kAddConst,
                               QStringLiteral("add the library constant NAME of CATEGORY to the workspace's "
                                              "constants before evaluating (repeatable)"),
                               QStringLiteral("CATEGORY/NAME")),
        };
    }

    int Prepare(ToolContext& context) override {
        const QCommandLineParser& parser = context.parser;
        for (const QString& file : parser.values(kConDefault)) {
            if (auto written = constants::WriteConFile(Utf8(file), constants::DefaultLibraryLines()); !written.ok()) {
                context.err << written.message() << '\n';
                return 1;
            }
        }
        if (!parser.isSet(kConList) && !parser.isSet(kAddConst)) return 0;
        if (int status = LoadLibrary(context); status != 0) return status;
        for (const QString& choice : parser.values(kAddConst)) {
            // A library name never holds "/" once it is a workspace constant
            // (an identifier), so the last "/" ends the category.
            const qsizetype slash = choice.lastIndexOf(QLatin1Char('/'));
            const std::string category = slash < 0 ? std::string() : Utf8(choice.left(slash));
            const std::string name = Utf8(slash < 0 ? choice : choice.mid(slash + 1));
            const constants::ConstantChange change =
                constants::AddToConstants(context.constants, library_, category, name);
            for (const std::string& message : change.messages) context.err << message << '\n';
            if (!change.stored) return 1;
        }
        return 0;
    }

    bool Requested(const QCommandLineParser& parser) const override {
        return parser.isSet(kConList) || parser.isSet(kConDefault);
    }

    int Run(ToolContext& context) override {
        if (context.parser.isSet(kConList)) {
            for (const std::string& line : constants::LibraryListing(library_)) context.out << line << '\n';
        }
        return 0;
    }

private:
    // --con FILE, else the library the window would read (ConstFilePath or
    // the default file), else the built-in default library.
    int LoadLibrary(ToolContext& context) {
        const QStringList files = context.parser.values(kCon);
        if (!files.isEmpty()) {
            auto read = constants::ReadConFile(Utf8(files.back()));
            if (!read.ok()) {
                context.err << read.error() << '\n';
                return 1;
            }
            library_ = std::move(read).value();
            return 0;
        }
        // A copy of the path: listing must not change the user's settings.
        std::string constFilePath = context.session.WindowSettings().paths.constFilePath;
        constants::LibraryDocument document(constFilePath, constants::DefaultLibraryFile(context.session.Files()));
        if (auto read = document.ReadFromConstFile(); !read.ok()) {
            context.err << read.message() << '\n';
            return 1;
        }
        library_ = document.Loaded() ? document.Library() : constants::DefaultLibrary();
        return 0;
    }

    constants::ConstantsLibrary library_;
};

}  // namespace

std::unique_ptr<ToolCommand> MakeConstantsLibraryCommand() { return std::make_unique<ConstantsLibraryCommand>(); }

}  // namespace numora::calc
