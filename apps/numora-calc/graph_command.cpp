// numora-calc's conversion graph: --graph CATEGORY prints the category's
// caption and vertices; with --paths FROM TO every shortest path, with
// --tree the minimal spanning tree, with --flow FROM TO the maximal flow,
// with --layout WxH the automatic layout for a drawing area of that size
// (spaced for the vertices' texts in the default font).
// The table is the one --cnv names (or the calculator's own).

#include <QFont>
#include <QSize>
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
#include "conversion/conversion_graph.h"
#include "conversion/conversion_session.h"
#include "conversion/default_cnv.h"
#include "conversion/graph_algorithms.h"
#include "conversion/graph_captions.h"
#include "conversion/graph_image.h"
#include "conversion/graph_layout.h"
#include "graph_command.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

const QString kCnv = QStringLiteral("cnv");
const QString kGraph = QStringLiteral("graph");
const QString kPaths = QStringLiteral("paths");
const QString kTree = QStringLiteral("tree");
const QString kFlow = QStringLiteral("flow");
const QString kLayout = QStringLiteral("layout");
const QString kImage = QStringLiteral("image");
const QString kSize = QStringLiteral("size");
// Compared exactly, case included. A table file that is itself called "default" has to be given
// with a path, such as ./default.
constexpr std::string_view kDefaultTable = "default";

// An id from 1, or a name compared without case: the position from 0.
std::optional<int> Pick(const std::string& text, int count, const std::function<std::string(int)>& name) {
    const std::string trimmed(common::TrimBlanks(text));
    // Blank text must not count as a number, since std::stoi throws on it.
    bool numeric = !trimmed.empty();
    for (const char c : trimmed) numeric = numeric && c >= '0' && c <= '9';
    // At most nine digits keeps std::stoi in range, as 999999999 still fits a 32-bit int. Longer
    // digit strings can only match as names.
    if (numeric && trimmed.size() < 10) {
        const int id = std::stoi(trimmed);
        // With 5 entries "3" gives position 2, even if another entry is named "3". "0" or "6" is
        // no valid id and goes on to the name search.
        if (id >= 1 && id <= count) return id - 1;
    }
    for (int i = 0; i < count; ++i) {
        // The first match wins when names differ only in case.
        if (common::EqualsIgnoreCase(name(i), trimmed)) return i;
    }
    return std::nullopt;
}

// "WxH" with both at least 1.
std::optional<std::pair<int, int>> ParseSize(const QString& text) {
    // Lowering the case first makes "640X480" work like "640x480". Both split into "640" and
    // "480", while "640" and "1x2x3" give the wrong number of parts and are refused.
    const auto parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2) return std::nullopt;
    bool okW = false;
    bool okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 1 || h < 1) return std::nullopt;
    return std::pair{w, h};
}

// Run checks the options first, then loads the table, picks the category, builds its graph and
// collects the answer as text lines. Exit status 2 means wrong usage, 1 a table, name or graph
// that could not be used, or an image that could not be written.
class GraphCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kGraph, QStringLiteral("Show the conversion graph of CATEGORY (id or name) of the "
                                                      "--cnv table: its caption and vertices, or what the options "
                                                      "below ask for."),
                               QStringLiteral("CATEGORY")),
            QCommandLineOption(kPaths, QStringLiteral("With --graph: every shortest path from unit FROM to unit TO "
                                                      "(operands).")),
            QCommandLineOption(kTree, QStringLiteral("With --graph: the arcs of the minimal spanning tree.")),
            QCommandLineOption(kFlow, QStringLiteral("With --graph: the maximal flow from unit FROM to unit TO "
                                                     "(operands), one unit per arc.")),
            QCommandLineOption(kLayout, QStringLiteral("With --graph: the automatic vertex layout for a drawing "
                                                       "area of SIZE (WxH)."),
                               QStringLiteral("SIZE")),
            QCommandLineOption(kImage, QStringLiteral("With --graph and --size: save the graph as the window draws "
                                                      "it, as a 16-colour bitmap FILE (.bmp)."),
                               QStringLiteral("FILE")),
            QCommandLineOption(kSize, QStringLiteral("With --image: the drawing area's SIZE (WxH)."),
                               QStringLiteral("SIZE")),
        };
    }

    bool Requested(const QCommandLineParser& parser) const override { return parser.isSet(kGraph); }

    int Run(ToolContext& context) override {
        const auto& parser = context.parser;
        // Counts the options that choose an output, since each excludes the others. A count of 0
        // is allowed and gives the caption and vertices. --size is not counted, as it only
        // accompanies --image.
        const int asked = (parser.isSet(kPaths) ? 1 : 0) + (parser.isSet(kTree) ? 1 : 0) +
                          (parser.isSet(kFlow) ? 1 : 0) + (parser.isSet(kLayout) ? 1 : 0) +
                          (parser.isSet(kImage) ? 1 : 0);
        if (asked > 1) {
            context.err << "--graph takes one of --paths, --tree, --flow, --layout, --image\n";
            return 2;
        }
        std::optional<std::pair<int, int>> imageSize;
        if (parser.isSet(kImage) || parser.isSet(kSize)) {
            // --size without --image yields nullopt here on purpose and so ends in the same error.
            // A missing --size gives an empty text, which ParseSize refuses as well.
            imageSize = parser.isSet(kImage) ? ParseSize(parser.value(kSize)) : std::nullopt;
            if (!imageSize) {
                context.err << "--image FILE needs --size WxH\n";
                return 2;
            }
        }
        const bool ends = parser.isSet(kPaths) || parser.isSet(kFlow);
        // Operands are units and belong only to --paths and --flow, which need exactly two. A
        // stray operand elsewhere is an error rather than being ignored.
        if (context.positional.size() != (ends ? 2 : 0)) {
            context.err << (ends ? "--paths and --flow need FROM TO\n" : "--graph takes no operands\n");
            return 2;
        }
        std::optional<std::pair<int, int>> size;
        if (parser.isSet(kLayout)) {
            size = ParseSize(parser.value(kLayout));
            if (!size) {
                context.err << "--layout needs WxH\n";
                return 2;
            }
        }
        // Comes after the usage checks, so a mistyped command ends with 2 before any table is
        // read. Load reports its own failure.
        if (!Load(context)) return 1;
        // This reference, and the list taken from it below, point into the session held by
        // conversions_, which must not be replaced or reloaded before Run ends.
        const auto& table = conversions_->Table();
        const auto category = Pick(parser.value(kGraph).toStdString(), table.CategoryCount(),
                                   [&](int i) { return table.Category(i).name; });
        if (!category) {
            context.err << "Unknown category: " << parser.value(kGraph).toStdString() << '\n';
            return 1;
        }
        const auto& list = table.Category(*category).list;
        // The list's size has to be accepted before the graph is built from it.
        if (const auto refused = conversion::GraphSizeMessage(list)) {
            context.err << *refused << '\n';
            return 1;
        }
        conversion::ConversionGraph graph;
        graph.DefineGraph(list);
        std::vector<std::string> lines;
        // The image goes to its file and nothing is printed on success.
        if (imageSize) {
            const QString file = parser.value(kImage);
            if (!conversion::SaveGraphImage(file, QSize(imageSize->first, imageSize->second), graph, list)) {
                context.err << "Cannot write the image " << file.toStdString() << '\n';
                return 1;
            }
            return 0;
        }
        if (parser.isSet(kPaths) || parser.isSet(kFlow)) {
            const auto unit = [&](const QString& text) {
                // Units follow the same rule as categories: a number from 1 or a name without
                // regard to case.
                return Pick(text.toStdString(), list.UnitCount(), [&](int i) { return list.UnitName(i); });
            };
            const auto from = unit(context.positional[0]);
            const auto to = unit(context.positional[1]);
            if (!from || !to) {
                // Names the operand at fault: TO only if FROM was found, so with two unknown units
                // FROM is reported.
                context.err << "Unknown unit: " << (from ? context.positional[1] : context.positional[0]).toStdString()
                            << '\n';
                return 1;
            }
            // Pick counts from 0 but the graph algorithms take vertex numbers from 1, hence the +
            // 1. Unit "3" is picked as 2 and passed as vertex 3.
            lines = parser.isSet(kPaths)
                        ? conversion::ShortestPathLines(conversion::AllShortestPaths(graph, *from + 1, *to + 1))
                        : conversion::FlowLines(conversion::MaxFlow(graph, *from + 1, *to + 1));
        } else if (parser.isSet(kTree)) {
            lines.push_back(conversion::TreeLine(conversion::MinimalTree(graph)));
        } else {
            std::vector<conversion::GraphPoint> points;
            // --layout computes new positions for the given area and prints no caption. Without it
            // the caption comes first and the positions are those the vertices already hold in the
            // graph.
            if (size) {
                // Spaced for the texts as the window writes them, in the default font.
                points = conversion::RingLayout(conversion::VertexLabelSizes(QFont(), graph, list), size->first,
                                                size->second);
            } else {
                lines.push_back(conversion::CategoryCaption(*category, table.Category(*category).name));
                for (const auto& v : graph.Vertices()) points.push_back({v.X, v.Y});
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Numbered from 1 like the operands, so a printed vertex number can be used as
                // FROM or TO.
                lines.push_back("vertex " + std::to_string(i + 1) + " " + std::to_string(points[i].x) + " " +
                                std::to_string(points[i].y));
            }
        }
        for (const auto& line : lines) context.out << line << '\n';
        return 0;
    }

private:
    // Fills conversions_ from the calculator's own table, the built-in one or the file that --cnv
    // names. It returns false once something has been reported.
    bool Load(ToolContext& context) {
        conversions_ = std::make_unique<conversion::ConversionSession>(
            context.session.Files().folder, [&out = context.err, this](std::string_view message) {
                // Any message from the session counts as a failure, but only the first is printed.
                // The flag is read before it is set, so the order of these two lines matters.
                if (!failed_) out << std::string(message) << '\n';
                failed_ = true;
            });
        if (!context.parser.isSet(kCnv)) {
            conversions_->StartUp();
            return !failed_;
        }
        const std::string file = context.parser.value(kCnv).toStdString();
        if (file == kDefaultTable) {
            conversions_->ReadLines(conversion::DefaultCnvLines(), std::string(kDefaultTable));
            return !failed_;
        }
        std::error_code ec;
        // The error code overload keeps a bad path from throwing. For anything but a regular file,
        // the read below serves only to get an error text; if the read succeeds, the file's name
        // is printed instead.
        if (!std::filesystem::is_regular_file(file, ec)) {
            const auto read = common::ReadTextFile(file);
            context.err << (read.ok() ? file : read.error()) << '\n';
            return false;
        }
        conversions_->OpenConvFile(file);
        // Silence alone is not enough here: the session must also say that a table is loaded.
        return !failed_ && conversions_->Loaded();
    }

    // Kept as a member because Run goes on using references into its table after Load has
    // returned.
    std::unique_ptr<conversion::ConversionSession> conversions_;
    // Set by the message callback and not reset, so one command object is good for one Load.
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<ToolCommand> MakeGraphCommand() { return std::make_unique<GraphCommand>(); }

}  // namespace numora::calc
