// numora-calc's --sheet: the files become the sheets that Lagrange and
// CubicSpline read in the expressions evaluated afterwards.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/session/session_fixture.h"
#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeInterpolationCommand();

namespace {

class InterpolationCommandTest : public session_test::SessionTest {
protected:
    // Parses `args` with the command's options and prepares it.
    int Prepare(ToolCommand& command, const QStringList& args) {
        parser.addOptions(command.Options());
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("numora-calc")} + args)) << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        ToolContext context{session, constants, parser, positional, out, err};
        return command.Prepare(context);
    }

    QString File(const std::string& name, std::string_view content) {
        numora::testing::WriteBytes(folder / name, content);
        return QString::fromStdString((folder / name).string());
    }

    QCommandLineParser parser;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(InterpolationCommandTest, SheetsServeTheExpressions) {
    const auto command = MakeInterpolationCommand();
    const QString square = File("square.dat", "1  0  0\r\n2  1  1\r\n3  2  4\r\n");
    const QString wave = File("wave.dat", "1  0  0\r\n2  1  1\r\n3  2  0\r\n4  3  1\r\n");
    ASSERT_EQ(Prepare(*command, {"--sheet", square, "--sheet", wave}), 0) << err.str();
    EXPECT_FALSE(command->Requested(parser));
    EXPECT_EQ(Evaluate("Lagrange(1.5, 1), CubicSpline(0.5, 2), Lagrange(1, 3)"),
              (session_test::Lines{"Invalid value for LAGRANGE :  sheet number must be between 1 and 2 : NONMATH"}));
    EXPECT_EQ(Evaluate("Lagrange(1.5, 1), CubicSpline(0.5, 2)"), (session_test::Lines{"2.25", "0.75"}));
    session.SetInterpolationSheets(nullptr);
}

TEST_F(InterpolationCommandTest, AnUnreadableFileIsAMessage) {
    const auto command = MakeInterpolationCommand();
    EXPECT_EQ(Prepare(*command, {"--sheet", QString::fromStdString((folder / "none.dat").string())}), 1);
    EXPECT_NE(err.str().find("numora-calc: Cannot open"), std::string::npos) << err.str();
}

TEST_F(InterpolationCommandTest, WithoutSheetsNothingChanges) {
    const auto command = MakeInterpolationCommand();
    EXPECT_EQ(Prepare(*command, {}), 0);
    EXPECT_EQ(Evaluate("Lagrange(1, 1)"),
              (session_test::Lines{"Invalid value for LAGRANGE :  sheet1: number of interpolating points must be >=2 : NONMATH"}));
}

}  // namespace
}  // namespace numora::calc
