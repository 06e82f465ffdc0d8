// The constants list: AddConst step by step, the control-variable rows,
// deletion with its dependency check, and the engines kept in step.

#include <gtest/gtest.h>

#include <array>

#include "common/ascii_text.h"
#include "session_fixture.h"
#include "workspace/workspace_loading.h"

namespace numora::session_test {
namespace {

using Constants = SessionTest;

// Agrees to whatever DeleteConstants asks, so the tests that pass it get as far as the deletion
// itself. The wording of the question and the effect of a "no" are checked in NothingIsDeleted
// with a callback of its own.
const auto Yes = [](std::string_view) { return true; };

// Starts at row 1 because row 0 holds the column headings. A new list with a RowCount() of 7
// therefore gives six names.
std::vector<std::string> Names(const constants::ConstantsList& list) {
    std::vector<std::string> names;
    for (int r = 1; r < list.RowCount(); ++r) names.push_back(list.Row(r).name);
    return names;
}

// The constants engine's variables must always be the list's rows.
void ExpectEngineMatchesList(workspace::WorkspaceSession& session, const constants::ConstantsList& list) {
    // Engine variables and list rows are both numbered from 1, so the same r reads both. The
    // engine may spell a name in another letter case than the list, hence the comparison ignoring
    // case.
    TKestroDateTimeEval& engine = session.ConstantsEngine();
    // Fatal on purpose: the loop below reads VarName(r) up to the list's count, which is only
    // meaningful when the counts agree. It leaves this helper alone; the calling test carries on
    // after it.
    ASSERT_EQ(engine.VarCount(), list.ConstantCount());
    for (int r = 1; r <= list.ConstantCount(); ++r) {
        EXPECT_TRUE(common::EqualsIgnoreCase(engine.VarName(r), list.Row(r).name)) << r << " " << engine.VarName(r);
    }
}

// RowCount() includes the heading row, so six control variables make 7. The columns run number,
// name, value, expression, description, which is the order that Cell(row, column) uses.
TEST_F(Constants, StartsWithTheSixControlVariableRows) {
    ASSERT_EQ(constants.RowCount(), 7);
    EXPECT_EQ(constants.Cell(0, 0), "#");
    EXPECT_EQ(constants.Cell(0, 4), "Description");
    EXPECT_EQ(Names(constants), (Lines{"FROM", "TO", "STEP", "COLWIDTH", "DETTOLERANCE", "INTEGRTOLERANCE"}));
    EXPECT_EQ(constants.Cell(3, 0), "3");
    EXPECT_EQ(constants.Cell(3, 2), "0.1");
    // The row's expression is the host function _step, which yields the control variable's current
    // value. The 0.1 in the value column is thus the result of that expression.
    EXPECT_EQ(constants.Cell(3, 3), "_step");
    EXPECT_EQ(constants.Cell(3, 4), "Internal constant");
    ExpectEngineMatchesList(session, constants);
}

// Each new constant goes to the next free row, here 7 for g and 8 for w, and its expression is
// computed from the rows above it: 2*9.81 gives 19.62.
TEST_F(Constants, AddedConstantsUseTheOnesBefore) {
    ASSERT_TRUE(Add("g", "9.81", "gravity").stored);
    ASSERT_TRUE(Add("w", "2*g").stored);
    EXPECT_EQ(constants.Row(8).value, "19.62");
    EXPECT_EQ(constants.Row(8).number, "8");
    EXPECT_EQ(constants.Row(7).description, "gravity");
    ExpectEngineMatchesList(session, constants);
    // The definitions and expressions see them once the pending definitions are evaluated.
    EXPECT_TRUE(session.DefinitionsPending());
    // The pending definitions have to be evaluated before the new names are known here. w/2 is
    // 19.62/2, which brings back g's own 9.81.
    EXPECT_EQ(Evaluate("w/2, g"), (Lines{"9.81", "9.81"}));
    // Expression lines are joined.
    ASSERT_TRUE(Add("v", "g+\r\n1").stored);
    // The line break is dropped with nothing put in its place, so the stored text is one line that
    // still reads as one expression.
    EXPECT_EQ(constants.Row(9).expression, "g+1");
}

// One refused AddConst call. The name field becomes the last part of the generated test's name, so
// it must be unique within the list and consist of letters and digits.
struct RefusalCase {
    const char* name;
    const char* constantName;
    const char* expression;
    std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ConstantRefusals : public SessionTest, public ::testing::WithParamInterface<RefusalCase> {};

// g is stored first so that there is a user constant to collide with and something that could be
// damaged. After the refusal the list, the engine and their agreement must be what they were with
// g alone.
TEST_P(ConstantRefusals, RefusedWithItsMessageAndNothingChanges) {
    ASSERT_TRUE(Add("g", "9.81").stored);
    const RefusalCase& c = GetParam();
    // A row equal to RowCount() means append. With the heading, six control variables and g the
    // count is 8, so the call aims at row 8, and the unchanged count below shows that nothing was
    // put there.
    const auto change = constants.AddConst(constants.RowCount(), c.constantName, c.expression, "");
    EXPECT_FALSE(change.stored);
    EXPECT_EQ(change.messages, c.messages);
    EXPECT_EQ(constants.RowCount(), 8);
    ExpectEngineMatchesList(session, constants);
}

// The first five cases fail on the expression, the others on the name. Names are compared ignoring
// case and reported in lower case: "G" collides with g, and "Gamma" comes back as gamma. An
// expression must give one ordinary value, so Null and the two-element "1,2" are refused although
// both can be parsed.
INSTANTIATE_TEST_SUITE_P(
    AddConst, ConstantRefusals,
    ::testing::Values(
        RefusalCase{"UnknownName", "w", "2*h", {"Invalid expression : 2*h"}},
        RefusalCase{"DateTimeFunction", "d", "DaysInYear(2024)", {"Invalid expression : DaysInYear(2024)"}},
        RefusalCase{"NullValue", "n", "Null", {"Invalid expression : Null"}},
        RefusalCase{"Vector", "v", "1,2", {"Invalid expression : 1,2"}},
        RefusalCase{"SyntaxError", "s", "1+", {"Invalid expression : 1+"}},
        RefusalCase{"ExistingName", "G", "1", {"IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : g"}},
        RefusalCase{"ControlVariableName", "step", "1", {"IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : step"}},
        RefusalCase{"ReservedName", "sin", "1", {"IsValidIdentName-> IDENTIFIER CANNOT BE A RESERVED NAME: sin"}},
        RefusalCase{"HostFunctionName", "Gamma", "1", {"IsValidIdentName-> DUBLICATING USER IDENTIFIER NAME: gamma"}},
        RefusalCase{"NotAnIdentifier", "1x", "1", {"IsValidIdentName-> IDENTIFIER IS NOT A VALID NAME : 1x"}},
        // The editor's engine knows no date/time functions, so only the
        // constants engine refuses this name; the list stays as it was.
        RefusalCase{"DateTimeFunctionName", "now", "1", {"Programing error"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(Constants, ReplacingARowRecomputesTheOnesAfter) {
    ASSERT_TRUE(Add("g", "9.81").stored);
    ASSERT_TRUE(Add("w", "2*g").stored);
    // A row below RowCount() replaces that row instead of appending. Here row 7 is g, and w in row
    // 8 depends on it.
    auto change = constants.AddConst(7, "g", "10", "round");
    // The streamed part is evaluated only if the assertion fails, so front() is not called on the
    // empty message list of a stored change.
    ASSERT_TRUE(change.stored) << change.messages.front();
    constants.Refresh();
    // Read after Refresh(), which follows the replacement: w is still 2*g, and with g at 10 it
    // goes from 19.62 to 20.
    EXPECT_EQ(constants.Row(8).value, "20");
    // A constant may use only the ones before it.
    change = constants.AddConst(7, "g", "2*w", "");
    EXPECT_FALSE(change.stored);
    // When an existing row is replaced, the message shows name=expression; for an appended
    // constant it shows the expression alone. The refused text is not kept, so row 7 still holds
    // "10".
    EXPECT_EQ(change.messages, Lines{"Invalid expression : g=2*w"});
    EXPECT_EQ(constants.Row(7).expression, "10");
    // A rename keeps the row, unless a later constant still uses the old name.
    EXPECT_EQ(constants.AddConst(7, "g2", "10", "").messages, Lines{"Invalid expression : g2=10"});
    // This rename succeeds because w is the last row and no later expression mentions it. The new
    // expression 3*g gives 30 with g at 10.
    ASSERT_TRUE(constants.AddConst(8, "w2", "3*g", "").stored);
    constants.Refresh();
    EXPECT_EQ(constants.Row(8).name, "w2");
    EXPECT_EQ(constants.Row(8).value, "30");
    ExpectEngineMatchesList(session, constants);
}

// One new expression for a control-variable row. An empty message list doubles as the expectation
// that the change is stored, so there is no separate flag for it.
struct ControlCase {
    int row;
    const char* expression;
    std::vector<std::string> messages;  // empty: stored
    double value;                       // the control variable afterwards
};

class ControlVariableRows : public SessionTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlVariableRows, SetterCheckDecides) {
    const ControlCase& c = GetParam();
    // The row's own name is passed back unchanged, so a refusal can only come from the expression
    // or its value, not from a rename.
    const std::string name = constants.Row(c.row).name;
    const auto change = constants.AddConst(c.row, name, c.expression, "Internal constant");
    EXPECT_EQ(change.stored, c.messages.empty());
    EXPECT_EQ(change.messages, c.messages);
    // Rows 1 to 6 have the same numbers as the control variables, so c.row serves as both. After a
    // refusal the expected value is the default the variable had before.
    EXPECT_EQ(session.ControlVariable(c.row), c.value);
    // The other five are untouched.
    for (int i = 1; i <= 6; ++i) {
        if (i != c.row) {
            // The defaults array counts from 0 and the control variables from 1, hence i - 1.
            EXPECT_EQ(session.ControlVariable(i), workspace::kControlVariableDefaults[i - 1]) << i;
        }
    }
    ExpectEngineMatchesList(session, constants);
}

// Two kinds of refusal appear here. A value of the wrong type, such as complex(1,1) or the truth
// value of eq(1,1), is an invalid expression; a real number out of bounds is an invalid value.
// COLWIDTH takes 12 but refuses 12.9, although the setter by itself would truncate that to 12: the
// row keeps 150 and no rounded width is stored unasked.
INSTANTIATE_TEST_SUITE_P(
    AddConst, ControlVariableRows,
    ::testing::Values(ControlCase{3, "0.5", {}, 0.5}, ControlCase{3, "0", {"Invalid value : STEP = 0"}, 0.1},
                      ControlCase{4, "300", {"Invalid value : COLWIDTH = 300"}, 150},
                      ControlCase{4, "12.9", {"Invalid value : COLWIDTH = 12.9"}, 150},
                      ControlCase{4, "12", {}, 12},
                      ControlCase{5, "-1", {"Invalid value : DETTOLERANCE = -1"}, 1e-14},
                      ControlCase{1, "-5*2", {}, -10},
                      ControlCase{2, "complex(1,1)", {"Invalid expression : TO=complex(1,1)"}, 100},
                      ControlCase{6, "eq(1,1)", {"Invalid expression : INTEGRTOLERANCE=eq(1,1)"}, 1e-14}));

// The row is written as STEP and read back as step, so this also shows that the name is found
// ignoring case.
TEST_F(Constants, ControlVariableValueReachesTheExpressions) {
    ASSERT_TRUE(constants.AddConst(3, "STEP", "0.25", "").stored);
    EXPECT_EQ(Evaluate("step"), Lines{"0.25"});
}

// The function variable starts as x. Once a constant takes that name, x can no longer stand for
// the variable, so the variable is emptied and evaluation stays blocked until another name is
// given.
TEST_F(Constants, ConstantNamedAsTheFunctionVariableEmptiesIt) {
    ASSERT_TRUE(Add("x", "2").stored);
    EXPECT_EQ(session.FunctionVariable(), "");
    // The pending definitions refuse first, then the expressions.
    EXPECT_EQ(session.EvaluateExpressions(), workspace::EvaluationOutcome::Refused);
    EXPECT_EQ(TakeMessages(), (Lines{"Please correct function varable name", "Please correct function varable name"}));
    // Another name in the function variable window; entering the pane evaluates the definitions.
    session.SetFunctionVariableField("t");
    // Must come after the new name is set, because the definitions check the function variable.
    // From then on x is the constant 2, not the variable's NaN, and x+1 gives 3.
    session.EvaluateDefinitions();
    EXPECT_EQ(Evaluate("x+1"), Lines{"3"});
}

// ---- Deletion.

class Deletion : public SessionTest {
protected:
    // Two independent pairs: b needs a, and d needs c. The tests rely on these row numbers, and a
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(Add("a", "2").stored);       // row 7
        ASSERT_TRUE(Add("b", "3*a").stored);     // row 8
        ASSERT_TRUE(Add("c", "5").stored);       // row 9
        ASSERT_TRUE(Add("d", "c+1").stored);     // row 10
    }
    // Both arguments are text, as typed into a dialog: the number of the first row and how many
    // rows to delete.
    constants::ConstantsDeletion Delete(std::string_view from, std::string_view count) {
        return constants.DeleteConstants(from, count, Yes);
    }
};

// Row 7 is a, and b = 3*a stays outside the block, so the whole deletion is refused and the
// message names b. All ten names remain, and b still has its value 3*2 = 6.
TEST_F(Deletion, RefusedWhenAConstantAfterTheBlockDependsOnIt) {
    const auto deletion = Delete("7", "1");
    EXPECT_FALSE(deletion.deleted);
    EXPECT_EQ(deletion.message, "Cannot delete variable dependece : b");
    EXPECT_EQ(Names(constants).size(), 10u);
    ExpectEngineMatchesList(session, constants);
    EXPECT_EQ(constants.Row(8).value, "6");
}

// A dependence inside the block does not count, since a and b go together and neither c nor d uses
// them. The rows behind move up: d goes from row 10 to row 8, is renumbered, and keeps c+1 = 6.
TEST_F(Deletion, TheDependentTogetherWithItsSource) {
    const auto deletion = Delete("7", "2");
    EXPECT_TRUE(deletion.deleted);
    EXPECT_EQ(deletion.message, "");
    EXPECT_EQ(Names(constants), (Lines{"FROM", "TO", "STEP", "COLWIDTH", "DETTOLERANCE", "INTEGRTOLERANCE", "c", "d"}));
    EXPECT_EQ(constants.Row(8).number, "8");
    EXPECT_EQ(constants.Row(8).value, "6");
    ExpectEngineMatchesList(session, constants);
    // The definitions see the change at the next evaluation.
    EXPECT_TRUE(session.DefinitionsPending());
    EXPECT_EQ(Evaluate("d"), Lines{"6"});
    // The count includes the control variables: six of them plus c and d.
    EXPECT_EQ(session.ConstantsCount(), 8);
}

// A count past the end is cut off at the last row: from row 9 only c and d exist, so 11 rows
// become 9. The second call ends exactly on the last row and leaves the heading and the control
// variables.
TEST_F(Deletion, ABlockReachingTheEndTakesEverythingFromItsStart) {
    EXPECT_TRUE(Delete("9", "100").deleted);
    EXPECT_EQ(constants.RowCount(), 9);
    EXPECT_TRUE(Delete("7", "2").deleted);
    EXPECT_EQ(constants.RowCount(), 7);
    ExpectEngineMatchesList(session, constants);
}

// The dependency check sets the deleted constants to nan for a trial and looks at what happens to
// the later ones. A constant that was nan beforehand must not be taken for a dependent, so c and d
// can go while n stays.
TEST_F(Deletion, ALegitimateNaNConstantDoesNotBlockOthers) {
    ASSERT_TRUE(Add("n", "nan").stored);  // row 11
    ASSERT_TRUE(Add("k", "1").stored);    // row 12
    EXPECT_TRUE(Delete("9", "2").deleted);
    EXPECT_EQ(Names(constants).back(), "k");
}

// confirm is the answer given to the question, and asked tells whether the question is expected at
// all. Together they fix which checks run before the user is bothered.
struct DeletionMessageCase {
    const char* from;
    const char* count;
    bool confirm;
    bool asked;
    std::string message;
};

class DeletionMessages : public Deletion, public ::testing::WithParamInterface<DeletionMessageCase> {};

TEST_P(DeletionMessages, NothingIsDeleted) {
    const DeletionMessageCase& c = GetParam();
    // Set only inside the callback, so it stays false when the input is refused before the
    // question.
    bool asked = false;
    const auto deletion = constants.DeleteConstants(c.from, c.count, [&](std::string_view question) {
        EXPECT_EQ(question, "ARE YOU SURE ?");
        asked = true;
        return c.confirm;
    });
    EXPECT_FALSE(deletion.deleted);
    EXPECT_EQ(deletion.message, c.message);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(constants.RowCount(), 11);
}

// The cases pin down the order of the checks. "1" with count "0" reports the internal constant, so
// the row is checked before the count. Row 11 is one past the last row and is refused only after
// the question was confirmed. Answering no gives no message. 99999999999 does not fit a 32-bit
// integer and is reported like text that is no number.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DeletionMessages,
    ::testing::Values(DeletionMessageCase{"6", "1", true, false, "Cannot delete internal constants"},
                      DeletionMessageCase{"1", "0", true, false, "Cannot delete internal constants"},
                      DeletionMessageCase{"7", "0", true, false, "Invalid count"},
                      DeletionMessageCase{"7", "-2", true, false, "Invalid count"},
                      DeletionMessageCase{"11", "1", true, true, "Invalid #"},
                      DeletionMessageCase{"9", "1", false, true, ""},
                      DeletionMessageCase{"abc", "1", true, false, "'abc' is not a valid integer value"},
                      DeletionMessageCase{"7", "1.5", true, false, "'1.5' is not a valid integer value"},
                      DeletionMessageCase{"99999999999", "1", true, false,
                                          "'99999999999' is not a valid integer value"}));

TEST_F(Deletion, AnUndetectedDependenceLeavesListAndEngineAsTheyWere) {
    // The trial sets c to nan, which if() does not pass on, so the check
    // misses that k needs c; rebuilding without c then fails.
    ASSERT_TRUE(Add("k", "if(gr(c,1),1,2)").stored);
    const auto deletion = Delete("9", "1");
    EXPECT_FALSE(deletion.deleted);
    EXPECT_EQ(deletion.message, "Programing error!");
    EXPECT_EQ(Names(constants).size(), 11u);
    ExpectEngineMatchesList(session, constants);
    EXPECT_EQ(Evaluate("k"), Lines{"1"});
}

}  // namespace
}  // namespace numora::session_test

namespace numora::session_test {
namespace {

// Loading appends the constants it can prove AddConst would take without
// rebuilding the engine for each; the list, the values and the messages
// must be those of AddConst applied entry by entry.
TEST(ConstantsLoading, GivesWhatAddConstEntryByEntryGives) {
    // With a = 2, b is 2*3+1 = 7 and c is sqrt(7)/2. The text after // becomes the description, so
    // the comparison covers that column too.
    std::string section = "STEP = 0.5; a = 2 //two; b = a*3+1; c = sqrt(b)/max(a, 1) // root;";
    const char* refused[] = {"self = self+1", "u = nowhere*2", "year = 1", "r = random(1)", "d = (a=3)",
                             "l = 1, 2", "A = 5", "sin = 1", "n = nan", "z = 1/0", "gamma = 2", "step = 9",
                             "t = 12:30", "h = Gamma(3)", "q = b b"};
    for (int i = 0; i < 40; ++i) {
        // Each k adds a to the one before it, starting from c, so a single lost or wrong entry
        // shows in all that follow. The troublesome entries are mixed in between to interrupt the
        // run of plain ones again and again.
        section += " k" + std::to_string(i) + " = " + (i == 0 ? "c" : "k" + std::to_string(i - 1)) + "+a;";
        if (i % 3 == 0) section += std::string(" ") + refused[i / 3] + ";";
    }
    section += " no equals here; tail = 1";

    numora::testing::ScratchFolder loadedFolder, addedFolder;
    SessionRig loaded(loadedFolder.path());
    const auto file = loadedFolder / "w.txt";
    numora::testing::WriteBytes(file, "Constants\r\n{\r\n" + section + "\r\n}\r\n{\r\nx\r\n}\r\n{\r\ny=1\r\n}\r\n{\r\n1\r\n}\r\n");
    ASSERT_TRUE(loaded.session.Open(file));

    SessionRig added(addedFolder.path());
    // The whole section is the file's third line.
    for (const workspace::ConstantsStep& step : workspace::SplitConstantsSection(section, file.string(), {{0, 3}})) {
        // Such a step carries only a message and no constant. Pushing it right here keeps it in
        // sequence with the messages of AddConst, since the two message lists are compared in
        // order.
        if (step.kind == workspace::ConstantsStep::Kind::Message) {
            added.messages.push_back(step.message);
            continue;
        }
        // Row 0 marks a new constant, which goes behind the last row; another number names the
        // existing row to replace.
        const int row = step.row == 0 ? added.constants.RowCount() : step.row;
        const auto change = added.constants.AddConst(row, step.constant.name, step.constant.expression,
                                                     step.constant.description);
        for (const std::string& m : change.messages) added.messages.push_back(m);
    }
    added.constants.RefreshAfterLoading();

    ASSERT_EQ(loaded.constants.RowCount(), added.constants.RowCount());
    // Keeps the comparison from passing on two nearly empty lists. The heading, six control
    // variables, a, b, c, the forty k rows and tail alone make 51.
    EXPECT_GT(loaded.constants.RowCount(), 45);
    for (int r = 1; r < loaded.constants.RowCount(); ++r) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(loaded.constants.Cell(r, column), added.constants.Cell(r, column)) << r << " " << column;
        }
    }
    EXPECT_EQ(loaded.TakeMessages(), added.TakeMessages());
    // The section's STEP = 0.5 must still hold at the end, although a later entry says step = 9.
    EXPECT_EQ(loaded.session.ControlVariable(3), 0.5);
    ExpectEngineMatchesList(loaded.session, loaded.constants);
    // k39 is c plus forty times a, that is c+80, and reaches through the whole chain.
    EXPECT_EQ(loaded.Evaluate("k39"), added.Evaluate("k39"));
}


// An added constant is compiled after the others in the constants engine, not
// with all of them again; everything that reads the engine later must find
// it as after a whole rebuild (a workspace loaded with the same constants).
TEST(ConstantsAppending, ReadsAsAfterARebuild) {
    // The entries use earlier constants in several ways, and v and u share the subexpression
    // (g+1)*w, so a constant is also appended when part of its expression has occurred before.
    const std::vector<std::array<const char*, 3>> added = {
        {"g", "9.81", "gravity"}, {"w", "2*g", ""}, {"v", "(g+1)*w", "shared text"}, {"s", "sqrt(w)^3-g/7", ""},
        {"cx", "complex(g,w)*2", "complex"}, {"big", "1.5E+3*s", ""}, {"u", "(g+1)*w+cx", ""}};
    numora::testing::ScratchFolder appendedFolder, loadedFolder;
    SessionRig appended(appendedFolder.path()), loaded(loadedFolder.path());

    std::string section;
    for (const auto& [name, expression, description] : added) {
        // Copied before Add, because the engine's own list grows with the addition and could not
        // serve for the comparison afterwards.
        const std::vector<TRecord3> before = *appended.session.ConstantsEngine().Vars();
        ASSERT_TRUE(appended.Add(name, expression, description).stored) << name;
        // The earlier constants keep their cells: the engine was extended, not
        // rebuilt (the first addition rebuilds the engine made at start, whose
        // text names the control variables in lower case).
        const std::vector<TRecord3>& after = *appended.session.ConstantsEngine().Vars();
        ASSERT_EQ(after.size(), before.size() + 1);
        // section is still empty during the first addition only, which skips the comparison for
        // that one rebuild.
        for (std::size_t i = 0; i < before.size() && section != ""; ++i) {
            EXPECT_EQ(after[i].Value, before[i].Value) << name << " " << i;
        }
        section += std::string(name) + "=" + expression + (*description ? std::string(" //") + description : "") + ";";
    }
    const auto file = loadedFolder / "w.txt";
    numora::testing::WriteBytes(file, "Constants\r\n{\r\n" + section + "\r\n}\r\n{\r\nx\r\n}\r\n{\r\ny=1\r\n}\r\n{\r\n1\r\n}\r\n");
    ASSERT_TRUE(loaded.session.Open(file));

    // Compares rows, engine text, results and messages of the two sessions after each step. Both
    // get the same definitions first, so that user functions and expressions read the constants as
    // well. An assertion that fails in here ends only this call.
    const auto expectSame = [&](const char* step) {
        ASSERT_EQ(appended.constants.RowCount(), loaded.constants.RowCount()) << step;
        for (int r = 1; r < loaded.constants.RowCount(); ++r) {
            for (int column = 0; column < 5; ++column) {
                EXPECT_EQ(appended.constants.Cell(r, column), loaded.constants.Cell(r, column)) << step << " " << r;
            }
        }
        EXPECT_EQ(appended.session.ConstantsEngine().MathExpressionString(),
                  loaded.session.ConstantsEngine().MathExpressionString()) << step;
        for (SessionRig* rig : {&appended, &loaded}) ASSERT_TRUE(rig->Define("y=v/w+x, h(t)~t*g+u")) << step;
        // Once big has been deleted this expression can no longer be evaluated as before; the two
        // sessions must then agree on that outcome too.
        EXPECT_EQ(appended.Evaluate("y, h(2), big-s, cx*u, from"), loaded.Evaluate("y, h(2), big-s, cx*u, from")) << step;
        EXPECT_EQ(appended.TakeMessages(), loaded.TakeMessages()) << step;
        ExpectEngineMatchesList(appended.session, appended.constants);
    };
    expectSame("added");
    // A refresh, a deletion (refused and done), another addition, a replacement.
    appended.constants.Refresh();
    expectSame("refreshed");
    for (SessionRig* rig : {&appended, &loaded}) {
        EXPECT_EQ(rig->constants.DeleteConstants("7", "1", Yes).message, "Cannot delete variable dependece : w");
    }
    expectSame("deletion refused");
    // Row 12 is big, which u in the row behind it does not use, so the deletion goes through and u
    // moves up.
    for (SessionRig* rig : {&appended, &loaded}) EXPECT_TRUE(rig->constants.DeleteConstants("12", "1", Yes).deleted);
    expectSame("deleted");
    for (SessionRig* rig : {&appended, &loaded}) ASSERT_TRUE(rig->Add("last", "u*2+s").stored);
    expectSame("added after a deletion");
    for (SessionRig* rig : {&appended, &loaded}) ASSERT_TRUE(rig->Add("more", "last-1").stored);
    // g is at the start of the dependencies, so changing it from 9.81 to 10 reaches w and, through
    // it, the rows that build on w.
    for (SessionRig* rig : {&appended, &loaded}) ASSERT_TRUE(rig->constants.AddConst(7, "g", "10", "").stored);
    appended.constants.Refresh();
    loaded.constants.Refresh();
    expectSame("replaced");
    // The saved workspaces are the same bytes.
    ASSERT_TRUE(appended.session.SaveAs(appendedFolder / "saved.txt"));
    ASSERT_TRUE(loaded.session.SaveAs(loadedFolder / "saved.txt"));
    EXPECT_EQ(numora::testing::ReadBytes(appendedFolder / "saved.txt"), numora::testing::ReadBytes(loadedFolder / "saved.txt"));
}

}  // namespace
}  // namespace numora::session_test
