// Conversions along the checked chains: the converter's steps, `Conv` in
// the workspace's expressions, and the locking of both by every change.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "conversion/conversion_calculation.h"
#include "conversion/conversion_messages.h"
#include "conversion/converter_registration.h"
#include "common/ascii_text.h"
#include "engine/value_text.h"
#include "tests/conversion/conversion_rig.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::conversion_test {
namespace {

using conversion::ConversionLines;

// Puts a workspace beside the rig's converter session and joins the two, so a test can evaluate
// `Conv` as the workspace would. The base class is built before the members, so `folder` and
// `session` already exist when the initialisers below use them.
struct WorkspaceRig : ConversionRig {
    // Must stay declared above `workspace`: the callback given to the workspace appends here, so
    // the list has to be built before it and destroyed after it.
    std::vector<std::string> workspaceMessages;
    workspace::WorkspaceSession workspace{workspace::CalculatorFilesIn(folder.path()),
                                          [this](std::string_view m) { workspaceMessages.emplace_back(m); }};
    // Declared last so that it is destroyed first, while the workspace and the session it was
    // given are still alive.
    conversion::ConverterRegistration registration{workspace, session};

    // Replaces the workspace's whole expression text, evaluates it and returns the results pane,
    // one line per expression: "Conv(1,1,2,1), Conv(1,1,2,1)" gives two.
    std::vector<std::string> Evaluate(std::string text) {
        workspace.SetExpressions(std::move(text));
        workspace.EvaluateExpressions();
        return workspace.ResultLines();
    }
    // The one line of the results pane, letter case folded: the workspace
    // shows a host function's text inside its own message.
    std::string EvaluateOne(std::string text) {
        const auto lines = Evaluate(std::move(text));
        // Any count but one comes back as text such as "(2 lines)", so a comparison fails with the
        // count in view instead of indexing a missing line.
        return lines.size() == 1 ? common::ToLowerAscii(lines[0]) : "(" + std::to_string(lines.size()) + " lines)";
    }
};

TEST(Converter, DefaultTableConversionsStepByStep) {
    ConversionRig rig;
    rig.StartChecked();
    struct Case {
        const char* category;
        const char* from;
        const char* to;
        double value;
        std::vector<std::string> lines;
    };
    // E<n> is row n used forwards, F<n> the same row's inverse. The expected values follow the
    // chain: 1.8 * 100 + 32 = 212; 1 kilometer grows by 10 in each of three steps; 5 hours / 24 =
    // 0.2083... days, and times 24 is 5 again.
    const Case cases[] = {
        {"Temperature", "Celcius", "Fahrenheit", 100,
         {"chain E1", "step E1 Celcius ---> Fahrenheit 212", "result 212"}},
        {"Length", "kilometers", "meters", 1,
         {"chain E2 E3 E4", "step E2 kilometers ---> hectometers 10", "step E3 hectometers ---> dekameters 100",
          "step E4 dekameters ---> meters 1000", "result 1000"}},
        // To itself: there and back along the inverse pair.
        {"Time", "hours", "hours", 5,
         {"chain F2 E2", "step F2 hours ---> days 0.208333333333333", "step E2 days ---> hours 5", "result 5"}},
    };
    for (const auto& c : cases) {
        // Ids are looked up by name, so the cases do not depend on where a category or unit stands
        // in the default table.
        const auto run = rig.session.ConvertSteps(rig.CategoryId(c.category), rig.UnitId(c.category, c.from),
                                                  rig.UnitId(c.category, c.to), EvalValue::Real(c.value));
        EXPECT_TRUE(run.ok) << c.from;
        EXPECT_EQ(ConversionLines(run), c.lines) << c.from;
    }
    EXPECT_TRUE(rig.messages.empty());
}

TEST(Converter, AbsoluteZeroKelvinIsZeroRankine) {
    ConversionRig rig;
    rig.StartChecked();
    // No row joins these two units directly, so the chain goes back along row 2 to Celcius, then
    // forward through Fahrenheit.
    const auto run = rig.session.ConvertSteps(rig.CategoryId("Temperature"), rig.UnitId("Temperature", "Kelvin"),
                                              rig.UnitId("Temperature", "Rankine"), EvalValue::Real(0));
    ASSERT_TRUE(run.ok);
    const auto lines = ConversionLines(run);
    // Chain line, three steps and the result: the count must hold before the lines are indexed.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "chain F2 E1 E3");
    EXPECT_EQ(lines[1], "step F2 Kelvin ---> Celcius -273.15");
    EXPECT_EQ(lines[2], "step E1 Celcius ---> Fahrenheit -459.67");
    // `rfind` with position 0 can match only at the very start, so this checks the prefix and
    // leaves the printed number open.
    EXPECT_EQ(lines[3].rfind("step E3 Fahrenheit ---> Rankine ", 0), 0u);
    // 1.8 * -273.15 + 32 + 459.67 is 0 exactly, but not in binary doubles:
    // the last step leaves a rounding residue of a few 1e-14.
    EXPECT_NEAR(AsDouble(run.result), 0.0, 1e-12);
}

TEST(Converter, CategoryWithoutDefinitionsSaysSo) {
    ConversionRig rig;
    rig.StartChecked();
    const int empty = rig.session.AddCategory("Empty").value();
    // The new category changed the table after `StartChecked`, so it has to be checked again
    // before converting. A category with no rows passes that check.
    ASSERT_TRUE(rig.session.CheckConversions());
    // Empties the list, so the comparison below sees only what the conversion itself reports.
    rig.TakeMessages();
    const auto run = rig.session.ConvertSteps(empty, -1, -1, EvalValue::Real(1));
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{"No unit converion definition"});
}

TEST(Conv, ChecksStateIdsAndChain) {
    WorkspaceRig rig;
    rig.session.StartUp();
    // Before the check every call is refused, whatever the ids.
    EXPECT_NE(rig.EvaluateOne("Conv(9,1,2,100)").find("please check conversions"), std::string::npos);
    ASSERT_TRUE(rig.session.CheckConversions());
    // `Conv` counts categories and units from 1, while `UnitId` counts from 0, hence the + 1. The
    // string is a named local because the case table keeps only its `c_str()` pointer.
    const std::string kilometersToMeters = "Conv(6," + std::to_string(rig.UnitId("Length", "kilometers") + 1) + "," +
                                           std::to_string(rig.UnitId("Length", "meters") + 1) + ",1)";
    struct Case {
        const char* expression;
        const char* result;
    };
    // The refusals cover a fraction in the category and in a unit id, a category out of range, and
    // unit ids on either side of Temperature's valid 1 to 4.
    const Case cases[] = {
        // Category 9 is Temperature; its unit 1 Celcius, unit 2 Fahrenheit.
        {"Conv(9,1,2,100)", "212"},
        {"Conv(9,3,4,0)", "0"},
        {kilometersToMeters.c_str(), "1000"},
        {"Conv(1.5,1,2,1)", "Id of unit category must be un integer : 1.5"},
        {"Conv(9,1,2.25,1)", "Id of convert to unit must be un integer : 2.25"},
        {"Conv(12,1,2,1)", "Incorrect id of unit category  : 12"},
        {"Conv(9,0,2,1)", "Incorrect id of convert from unit : 0"},
        {"Conv(9,1,5,1)", "Incorrect id of convert to unit : 5"},
    };
    for (const auto& c : cases) {
        const std::string line = rig.EvaluateOne(c.expression);
        // The expected text is folded to lower case as well, since `EvaluateOne` returns its line
        // folded.
        EXPECT_NE(line.find(common::ToLowerAscii(c.result)), std::string::npos) << c.expression << " gave " << line;
    }
    // A refused `Conv` call shows up only in its result line: neither the workspace's nor the
    // converter's message callback is used.
    EXPECT_TRUE(rig.workspaceMessages.empty());
    EXPECT_TRUE(rig.messages.empty());
}

TEST(Conv, StepErrorNamesTheStepAndLeavesTheEventInPlace) {
    WorkspaceRig rig;
    const auto path = rig.folder / "t.cnv";
    numora::testing::WriteBytes(path, "[T]\r\n1=a : b : x/0 : x : 0 : 0 : 0 : 0\r\n");
    rig.session.OpenConvFile(path.string());
    // The check accepts `x/0`, because the division fails only when a value is put through the
    // step.
    ASSERT_TRUE(rig.session.CheckConversions());
    const std::string line = rig.EvaluateOne("Conv(1,1,2,1)");
    EXPECT_NE(line.find("a ---> b : "), std::string::npos) << line;
    // No message box from inside the expression...
    EXPECT_TRUE(rig.messages.empty());
    // ... and the converter's own run still reports through the event.
    const auto run = rig.session.ConvertSteps(0, 0, 1, EvalValue::Real(1));
    // Same row and value as the `Conv` call above, but with ids from 0: category 0, units 0 and 1.
    EXPECT_FALSE(run.ok);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].rfind("a ---> b ", 0), 0u) << rig.messages[0];
}

TEST(Converter, StepFailureOfAnEditorMadeRowIsShownToo) {
    // Rows made in the editor route only their compile errors to the
    // reporter; a failing step must still say why the conversion stopped.
    ConversionRig rig;
    ASSERT_TRUE(rig.session.AddCategory("T").ok());
    ASSERT_TRUE(rig.session.AddUnit(0, "a").ok());
    ASSERT_TRUE(rig.session.AddUnit(0, "b").ok());
    auto editor = rig.session.MakeEditorEngine();
    // Row -1 adds a new definition, here from unit 0 to unit 1; an existing row's index would
    // overwrite that row. The two texts are the forward and the inverse expression.
    ASSERT_TRUE(rig.session.StoreDefinition(0, -1, 0, 1, "x/0", "x", *editor));
    ASSERT_TRUE(rig.session.CheckConversions());
    EXPECT_FALSE(rig.session.ConvertSteps(0, 0, 1, EvalValue::Real(1)).ok);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].rfind("a ---> b ", 0), 0u) << rig.messages[0];
    // The inverse is plain `x`, so b to a still works: a failing direction blocks neither the
    // other one nor the checked state.
    EXPECT_TRUE(rig.session.ConvertSteps(0, 1, 0, EvalValue::Real(1)).ok);
}

TEST(Conv, EveryChangeLocksTheConverterAgain) {
    WorkspaceRig rig;
    rig.session.StartUp();
    int locks = 0;
    // Added after `StartUp`, so loading the table is not counted. The check below does not count
    // either, which is why one stored row leaves exactly 1.
    rig.session.AddLockListener([&] { ++locks; });
    ASSERT_TRUE(rig.session.CheckConversions());
    auto engine = rig.session.MakeEditorEngine();
    const int time = rig.CategoryId("Time");
    // Years to hours is 365 * 24 = 8760. The row has nothing to do with Temperature, yet storing
    // it locks `Conv` for every category.
    ASSERT_TRUE(rig.session.StoreDefinition(time, -1, rig.UnitId("Time", "years"), rig.UnitId("Time", "hours"),
                                            "x*8760", "x/8760", *engine));
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(rig.session.Checked());
    EXPECT_NE(rig.EvaluateOne("Conv(9,1,2,100)").find("please check conversions"), std::string::npos);
    ASSERT_TRUE(rig.session.CheckConversions());
    EXPECT_EQ(rig.EvaluateOne("Conv(9,1,2,100)"), "212");
}

TEST(Conv, ValueFollowsTheRowAfterAnEditOrAReload) {
    // Each step's engine is kept once a conversion has used it: after an
    // edit or a reload the next check and conversion must use the new text.
    WorkspaceRig rig;
    const auto path = rig.folder / "t.cnv";
    // Only the a to b expression varies between versions of the file, so converting 1 gives the
    // factor itself.
    const auto table = [](const char* aToB) {
        return std::string("[T]\r\n1=a : b : ") + aToB + " : x : 0 : 0 : 0 : 0\r\n";
    };
    numora::testing::WriteBytes(path, table("x*2"));
    rig.session.OpenConvFile(path.string());
    auto editor = rig.session.MakeEditorEngine();
    struct Case {
        const char* change;
        // Returns void because `ASSERT_` macros leave the enclosing function with a plain
        // `return`; they end the lambda, not the test.
        std::function<void()> apply;
        const char* result;
    };
    // The cases run in order and build on each other: the edit to x*3 is never saved, so reverting
    // brings back x*2 from the file.
    const Case cases[] = {
        {"read", [] {}, "2"},
        {"stored edit", [&] { ASSERT_TRUE(rig.session.StoreDefinition(0, 0, 0, 1, "x*3", "x/3", *editor)); }, "3"},
        {"reverted", [&] { rig.session.RevertToSaved(); }, "2"},
        {"file rewritten and opened",
         [&] {
             // The same path with new contents: opening it again must read the file anew, giving 5
             // and not 2.
             numora::testing::WriteBytes(path, table("x*5"));
             rig.session.OpenConvFile(path.string());
         },
         "5"},
    };
    for (const auto& c : cases) {
        c.apply();
        ASSERT_TRUE(rig.session.CheckConversions()) << c.change;
        // Twice: the second call runs the engine the first one made.
        EXPECT_EQ(rig.Evaluate("Conv(1,1,2,1), Conv(1,1,2,1)"), (std::vector<std::string>{c.result, c.result}))
            << c.change;
        // The converter's own route to the same row, so both users of the kept engines are held to
        // the new text.
        const auto run = rig.session.ConvertSteps(0, 0, 1, EvalValue::Real(1));
        ASSERT_TRUE(run.ok) << c.change;
        EXPECT_EQ(ValueToText(run.result), c.result) << c.change;
    }
    EXPECT_TRUE(rig.messages.empty());
}

TEST(Converter, ChainsFollowTheTableAfterEachChangeAndCheck) {
    // A conversion keeps its start's chains for the next one: a change that
    // adds a shorter chain, renumbers the units or moves the category must
    // not leave the converter on the old ones.
    ConversionRig rig;
    ASSERT_TRUE(rig.session.ReadLines(std::vector<std::string>{"[T]", "1=a : b : x*2 : x/2", "2=b : c : x*3 : x/3"},
                                      "t"));
    auto editor = rig.session.MakeEditorEngine();
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* chain;  // from a to c
    };
    // Each case starts from the table the last one left. From a to c, 1 * 2 * 3 gives 6 over two
    // rows, while the added direct row gives 7 in a single step and so wins as the shorter chain.
    const Case cases[] = {
        {"read", [] {}, "chain E1 E2"},
        {"row a : c added",
         [&] { ASSERT_TRUE(rig.session.StoreDefinition(0, -1, 0, 2, "x*7", "x/7", *editor)); }, "chain E3"},
        {"rows deleted",
         [&] { ASSERT_TRUE(rig.session.DeleteDefinitions(0, "3", "1", [](std::string_view) { return true; }).closed); },
         "chain E1 E2"},
        // Units now: b 0, c 1, z 2 (was a).
        {"a renamed z", [&] { ASSERT_TRUE(rig.session.EditUnit(0, 0, "z").ok()); }, "chain E1 E2"},
        {"category sorted before it", [&] { ASSERT_TRUE(rig.session.AddCategory("A").ok()); }, "chain E1 E2"},
    };
    for (const auto& c : cases) {
        c.apply();
        ASSERT_TRUE(rig.session.CheckConversions()) << c.change;
        // Looked up anew in each round, since adding category A moves T from index 0 to 1.
        const int t = rig.CategoryId("T");
        const auto& list = rig.session.Table().Category(t).list;
        // `FindUnit` gives a negative index for a name that is absent, so the start is `a` until
        // the rename and `z` after it.
        const int from = list.FindUnit(list.FindUnit("a") >= 0 ? "a" : "z");
        const auto run = rig.session.ConvertSteps(t, from, list.FindUnit("c"), EvalValue::Real(1));
        ASSERT_TRUE(run.ok) << c.change;
        EXPECT_EQ(ConversionLines(run).front(), c.chain) << c.change;
        // One side is made a `std::string` so that the texts are compared; two `const char*` would
        // compare addresses.
        EXPECT_EQ(ValueToText(run.result), c.chain == std::string("chain E3") ? "7" : "6") << c.change;
    }
    EXPECT_TRUE(rig.messages.empty());
}

TEST(Conv, UnregisteredWhenTheConverterGoesAway) {
    ConversionRig rig;
    workspace::WorkspaceSession workspace{workspace::CalculatorFilesIn(rig.folder.path()), [](std::string_view) {}};
    {
        // The inner block ends the registration's life while the workspace and the session live
        // on.
        conversion::ConverterRegistration registration{workspace, rig.session};
        rig.StartChecked();
        workspace.SetExpressions("Conv(9,1,2,100)");
        workspace.EvaluateExpressions();
        EXPECT_EQ(workspace.ResultLines(), std::vector<std::string>{"212"});
    }
    // The expression text is still set, so the same call is evaluated again. It is refused
    // although the session passed its check, because no converter is registered now.
    workspace.EvaluateExpressions();
    ASSERT_EQ(workspace.ResultLines().size(), 1u);
    EXPECT_NE(common::ToLowerAscii(workspace.ResultLines()[0]).find("please check conversions"), std::string::npos);
}

TEST(Calculate, ExpressionCaptionValueAndMessages) {
    WorkspaceRig rig;
    rig.StartChecked();
    // Built with the workspace's host functions, which is what lets a typed expression call
    // `Conv`.
    TKestroComplexEval engine(rig.workspace.HostFunctions());
    // Sends the engine's errors to the session's reporter, so the empty `messages` below covers
    // the typed expression as well as the conversion steps.
    rig.session.Reporter().BindBothErrors(engine);
    const int temperature = rig.CategoryId("Temperature");
    // The line break inside the typed text does not split it: 50*2 is evaluated as one expression,
    // and its value 100 is both captioned and converted.
    auto calculation = conversion::Calculate(rig.workspace, engine, rig.session, "50*\r\n2", temperature,
                                             rig.UnitId("Temperature", "Celcius"),
                                             rig.UnitId("Temperature", "Fahrenheit"));
    EXPECT_EQ(calculation.caption, "Expression: 100");
    EXPECT_EQ(calculation.valueText, "212");
    // Conv inside the typed expression, the result converted back.
    calculation = conversion::Calculate(rig.workspace, engine, rig.session, "Conv(9,1,2,100)", temperature,
                                        rig.UnitId("Temperature", "Fahrenheit"),
                                        rig.UnitId("Temperature", "Celcius"));
    EXPECT_EQ(calculation.valueText, "100");
    EXPECT_TRUE(rig.messages.empty());

    // With no category chosen the caption carries no value, and the request for a category is the
    // only message.
    calculation = conversion::Calculate(rig.workspace, engine, rig.session, "1", -1, -1, -1);
    EXPECT_EQ(calculation.caption, "Expression:");
    EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{"Please enter an unit category"});
    // The function variable is NaN while the converter evaluates.
    calculation = conversion::Calculate(rig.workspace, engine, rig.session, "x", temperature, 0, 1);
    EXPECT_EQ(calculation.caption, "Expression: NAN");
    EXPECT_EQ(calculation.valueText, "NAN");
}

}  // namespace
}  // namespace numora::conversion_test
