// The session's files: loading a workspace through the constants list, the
// File menu, the history with undo and redo, settings and first activation.

#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "common/text_file.h"
#include "session_fixture.h"

namespace numora::session_test {
namespace {

using numora::testing::ReadBytes;
using numora::testing::WriteBytes;

std::string WorkspaceText(std::string_view constants, std::string_view definitions, std::string_view expressions,
                          std::string_view functionVariable = "x") {
    return "Constants\r\n{\r\n" + std::string(constants) + "\r\n}\r\n\r\nFunction variable\r\n{\r\n" +
           std::string(functionVariable) + "\r\n}\r\n\r\nUser definitions\r\n{\r\n" + std::string(definitions) +
           "\r\n}\r\n\r\nMathematical expressions\r\n{\r\n" + std::string(expressions) + "\r\n}\r\n";
}

using SessionFiles = SessionTest;

// Constants are worked out in file order, so B can use A and becomes 2. Then k(2) is 2*2 = 4, q is
// 3 and B is 2. A description stands between the value and the closing semicolon.
TEST_F(SessionFiles, OpeningLoadsConstantsDefinitionsAndExpressions) {
    const auto file = folder / "work.txt";
    WriteBytes(file, WorkspaceText("A = 1; B = A+1 //twice a;", "k(t)~t*B,\r\n\r\nq=3", "k(2), q, B", "t"));
    ASSERT_TRUE(session.Open(file));
    EXPECT_TRUE(messages.empty()) << messages.front();
    // Seven rows are there even when a file brings no constants, so A takes row 7 and B row 8.
    ASSERT_EQ(constants.RowCount(), 9);
    EXPECT_EQ(constants.Row(8).name, "B");
    EXPECT_EQ(constants.Row(8).value, "2");
    EXPECT_EQ(constants.Row(8).description, "twice a");
    EXPECT_EQ(session.FunctionVariable(), "t");
    EXPECT_EQ(session.ResultLines(), (Lines{"4", "3", "2"}));
    EXPECT_EQ(session.Caption(), file.string());
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 1/1");
    EXPECT_TRUE(session.HasFile());
}

// A bad entry is reported and skipped, and Open still succeeds. Names match without regard to
// case, so "step" repeats "STEP" and the first value, 0.5, stays. The value 300 is refused for
// colwidth, h is unknown in 2*h, and the last entry lacks its semicolon.
TEST_F(SessionFiles, ConstantsSectionMessagesInOrder) {
    const auto file = folder / "work.txt";
    WriteBytes(file, WorkspaceText("STEP = 0.5; step = 1; colwidth = 300; w = 2*h; nothing; v = 5", "", "step, colwidth"));
    ASSERT_TRUE(session.Open(file));
    // The section's own messages name the file and line; the constant editor's do not.
    const std::string at = file.string() + ", line 3: ";
    EXPECT_EQ(messages, (Lines{at + "Doublecating variable name : step", "Invalid value : colwidth = 300",
                               "Invalid expression :  2*h", at + "Bad constants section : missing '=' :  nothing",
                               at + "Bad constants section : missing ';' :  v = 5"}));
    EXPECT_EQ(session.ControlVariable(3), 0.5);
    EXPECT_EQ(session.ControlVariable(4), 150);
    EXPECT_EQ(session.ResultLines(), (Lines{"0.5", "150"}));
    // STEP sets a row that exists already and the other entries are refused, so no row is added to
    // the seven.
    EXPECT_EQ(constants.RowCount(), 7);
}

// Loading starts from the defaults rather than merging: the added row goes, and STEP returns to
// 0.1 although the file does not mention it.
TEST_F(SessionFiles, LoadingReplacesEarlierConstantsAndControlValues) {
    ASSERT_TRUE(Add("old", "1").stored);
    ASSERT_TRUE(constants.AddConst(3, "STEP", "0.5", "").stored);
    const auto file = folder / "work.txt";
    WriteBytes(file, WorkspaceText("", "", "step"));
    ASSERT_TRUE(session.Open(file));
    EXPECT_EQ(constants.RowCount(), 7);
    EXPECT_EQ(session.ControlVariable(3), 0.1);
    EXPECT_EQ(session.ResultLines(), Lines{"0.1"});
}

// The whole file must be accepted before anything is replaced, so the added constant, the
// expressions and the caption all outlive a refused file.
TEST_F(SessionFiles, BadFileLeavesTheSessionAsItWas) {
    ASSERT_TRUE(Add("g", "9.81").stored);
    session.SetExpressions("g");
    const auto file = folder / "bad.txt";
    WriteBytes(file, "Constants\r\n{\r\nh = 1;\r\n}\r\n{\r\n}\r\n{\r\n}\r\n");  // three sections
    EXPECT_FALSE(session.Open(file));
    // Taking the messages also empties the list, so the count after the second Open covers that
    // call alone.
    EXPECT_EQ(TakeMessages(), Lines{file.string() + ": Bad file format"});
    EXPECT_FALSE(session.HasFile());
    EXPECT_EQ(constants.RowCount(), 8);
    EXPECT_EQ(session.Expressions(), "g");
    EXPECT_EQ(session.Caption(), "Calculator");

    // Binary content: refused with the reader's message, nothing loaded.
    WriteBytes(file, std::string("Constants{\0}{}{}{}", 19));
    // The string was built with an explicit length because the literal alone would end at its zero
    // byte and the file would hold no binary content.
    EXPECT_FALSE(session.Open(file));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bad.txt"), std::string::npos) << messages[0];
    EXPECT_EQ(constants.RowCount(), 8);
}

// A missing file gives no message, unlike a malformed one. Save then returns false, as the session
// has no file to write to.
TEST_F(SessionFiles, OpeningAMissingFileClearsHasFileQuietly) {
    EXPECT_FALSE(session.Open(folder / "missing.txt"));
    EXPECT_FALSE(session.HasFile());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(session.Save());
}

// Saves a changed session and loads it into a second one. There k(m) is 2*9.81 = 19.62 and step is
// 0.5, so the constants, the function variable, the definitions and the expressions must all have
// come through the file.
TEST_F(SessionFiles, SaveWritesWhatOpenReadsBack) {
    ASSERT_TRUE(Add("g", "9.81", "gravity").stored);
    ASSERT_TRUE(constants.AddConst(3, "STEP", "0.5", "Internal constant").stored);
    session.CheckFunctionVariable("t");
    session.SetDefinitions("k(t)~t*g,\r\nm=2");
    session.SetExpressions("k(m), step");
    const auto file = folder / "saved.txt";
    ASSERT_TRUE(session.SaveAs(file));
    EXPECT_EQ(session.Caption(), file.string());
    const std::string text = ReadBytes(file);
    EXPECT_NE(text.find("FROM = _from //Internal constant;\r\n"), std::string::npos);
    EXPECT_NE(text.find("STEP = 0.5 //Internal constant;\r\n"), std::string::npos);
    EXPECT_NE(text.find("g = 9.81 //gravity;\r\n"), std::string::npos);

    SessionRig other(folder.path());  // a second program start
    // Set to something other than "t" first, so that the "t" found later can only come from the
    // file.
    other.session.SetFunctionVariableField("x");
    ASSERT_TRUE(other.session.Open(file));
    EXPECT_EQ(other.session.ResultLines(), (Lines{"19.62", "0.5"}));
    EXPECT_EQ(other.session.FunctionVariable(), "t");
    EXPECT_EQ(other.constants.Rows(), constants.Rows());
}

// Definitions that do not evaluate stop the save before a file is created, and the caption does
// not take the new name.
TEST_F(SessionFiles, FailingDefinitionsAreNeverWritten) {
    session.SetDefinitions("1+");
    EXPECT_FALSE(session.SaveAs(folder / "never.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "never.txt"));
    EXPECT_EQ(session.Caption(), "Calculator");
    EXPECT_EQ(session.ResultLines().size(), 1u);  // the definitions' message
}

// The bytes are compared, not just the file's existence, because a save that emptied or half wrote
// the file before failing would lose the user's work.
TEST_F(SessionFiles, AFailedSaveKeepsThePreviousFile) {
    const auto file = folder / "keep.txt";
    ASSERT_TRUE(session.SaveAs(file));
    const std::string before = ReadBytes(file);
    session.SetExpressions("{");  // a brace would break the file
    EXPECT_FALSE(session.Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadBytes(file), before);
}

// After an undo the index reads one below the snapshot on show. The first undo goes from 3/3 to
// 2/3 and brings back "3", and the second goes to 1/3 and brings back "2". Redo returns to 2/3
// with "3", the last snapshot, so no further redo is offered.
TEST_F(SessionFiles, UndoAndRedoWalkTheSnapshots) {
    const auto file = folder / "h.txt";
    for (const char* expressions : {"1", "2", "3"}) {
        session.SetExpressions(expressions);
        ASSERT_TRUE(session.SaveAs(file));
    }
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 3/3");
    session.Undo();
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 2/3");
    EXPECT_EQ(session.Expressions(), "3");
    EXPECT_EQ(session.ResultLines(), Lines{"3"});
    session.Undo();
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 1/3");
    EXPECT_EQ(session.Expressions(), "2");
    session.Redo();
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 2/3");
    EXPECT_EQ(session.Expressions(), "3");
    EXPECT_FALSE(session.GetHistory().RedoEnabled());
    // An edit that was not saved is dropped by ReloadCurrent, which puts back the snapshot on
    // show.
    session.SetExpressions("changed");
    session.ReloadCurrent();
    EXPECT_EQ(session.Expressions(), "3");
    session.ClearHistory();
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 0/0");
}

// No save comes first, yet the state before Clear can be restored. The row count alone could not
// tell g from h, since seven rows and either one make eight, so the result 9.81 decides.
TEST_F(SessionFiles, UndoRestoresConstantsToo) {
    ASSERT_TRUE(Add("g", "9.81").stored);
    session.SetExpressions("g");
    session.Clear();
    EXPECT_EQ(session.Expressions(), "");
    ASSERT_TRUE(Add("h", "1").stored);
    session.Undo();
    EXPECT_EQ(session.Expressions(), "g");
    EXPECT_EQ(constants.RowCount(), 8);
    EXPECT_EQ(session.ResultLines(), Lines{"9.81"});
}

// The second save finds nothing changed and adds neither a snapshot nor a log entry.
TEST_F(SessionFiles, SavingTwiceUnchangedLogsOnce) {
    const auto file = folder / "twice.txt";
    ASSERT_TRUE(session.SaveAs(file));
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 1/1");
    const std::string log = ReadBytes(session.Files().log);
    EXPECT_EQ(log.find(std::string(65, '=')), 0u);
    // Searching from position 1 finds a second entry's rule, and would also find a first rule
    // longer than 65 characters.
    EXPECT_EQ(log.find(std::string(65, '='), 1), std::string::npos);
}

// With no default workspace on disk, activation writes one and then opens it, which gives the
// caption and the first history entry.
TEST_F(SessionFiles, FirstActivationWritesAndReadsTheDefaultWorkspace) {
    session.Show();
    session.FirstActivation();
    const auto file = session.Files().defaultWorkspace;
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(session.Caption(), file.string());
    EXPECT_EQ(session.Definitions(), "f(x)~Sin(x),\r\nFact(n)~if(eq(n,0),1,n*Fact(n-1)),\r\ny=1/3\r\n");
    EXPECT_EQ(session.HistoryStatusText(), "History Index: 1/1");
    // An existing default file is the user's: it is read, not replaced.
    WriteBytes(file, WorkspaceText("k = 4;", "z=k*2", "z"));
    SessionRig other(folder.path());
    other.session.Show();
    other.session.FirstActivation();
    // z is k*2 with k = 4, so 8 shows that the second start used the replaced file.
    EXPECT_EQ(other.session.ResultLines(), Lines{"8"});
}

// Reading the settings creates the file when there is none. The later steps edit it, start a
// second session on the same folder and check what that session reads and writes back.
TEST_F(SessionFiles, SettingsWrittenAtStartReadAndSealed) {
    session.ReadStartupSettings();
    ASSERT_TRUE(std::filesystem::exists(session.Files().settings));
    EXPECT_EQ(session.Format(), workspace::FormatMode::Scientific);

    auto lines = common::ReadTextFile(session.Files().settings);
    ASSERT_TRUE(lines.ok());
    auto ini = common::IniFile::Parse(lines.value());
    ASSERT_TRUE(ini.Value("Firebird", "Password").has_value());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ini.Value("Firebird", "Password")->rfind("sodium-secretbox:", 0), 0u);

    // CurrencyType=1 and ErrorMessage=0, as a user left them.
    std::string text = ReadBytes(session.Files().settings);
    // Both texts are 14 characters long. If a default were not in the file, find would return npos
    // and replace would throw, so these lines check the written defaults too.
    text.replace(text.find("CurrencyType=0"), 14, "CurrencyType=1");
    text.replace(text.find("ErrorMessage=1"), 14, "ErrorMessage=0");
    WriteBytes(session.Files().settings, text);
    SessionRig other(folder.path());
    other.session.ReadStartupSettings();
    EXPECT_EQ(other.session.Format(), workspace::FormatMode::Currency);
    EXPECT_EQ(other.session.FormatStatusText(), "TYPE: Currency");
    // With ErrorMessage=0 a failure shows as the plain word ERROR, and the good 1/3 before it
    // leaves no line of its own.
    EXPECT_EQ(other.Evaluate("1/3, (1"), Lines{"ERROR"});
    EXPECT_EQ(other.Evaluate("1/3"), Lines{"0.3333"});

    // Closing writes the workspace file name and keeps the choices.
    ASSERT_TRUE(other.session.SaveAs(folder / "last.txt"));
    other.session.WriteSettings();
    auto again = common::ReadTextFile(session.Files().settings);
    ASSERT_TRUE(again.ok());
    ini = common::IniFile::Parse(again.value());
    EXPECT_EQ(ini.Value("Paths", "FilePath"), (folder / "last.txt").string());
    EXPECT_EQ(ini.Value("View", "CurrencyType"), "1");
    EXPECT_EQ(ini.Value("View", "ErrorMessage"), "0");
}

TEST_F(SessionFiles, HelpListsShortcutsAndEveryFunction) {
    // Puts the default user functions into the definitions engine, where they take the last two
    // numbers of the list.
    session.EvaluateDefinitions();
    const auto lines = session.HelpLines();
    const std::string rule(52, '=');
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[0], "COMMAND SHORTCUTS");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], "Clear -> [Esc]");
    EXPECT_EQ(lines[8], "Form Zoom Out ->  [Ctrl+Shift+'Gray -']");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "BUILT-IN FUNCTIONS");
    EXPECT_EQ(lines.back(), rule);
    // 0 .. 104 + 177 host functions + the two default user functions.
    const int helpCount = 104 + 177 + 2;
    // Entries run from 0 to 283, which makes 284, and with 12 heading lines and the closing rule
    // the total is 297. This must hold before the high indexes below are read.
    ASSERT_EQ(lines.size(), 12u + helpCount + 1 + 1);
    EXPECT_EQ(lines[12], "0.  " + session.DefinitionsEngine().HelpText(0));
    // Host functions start at 105, after the last built-in at 104, so entry 217 is the host
    // function with index 112.
    EXPECT_EQ(lines[12 + 105 + 112], "217.  CONSTANT '_FROM' IS DEFINED BY USER");
    EXPECT_EQ(lines[12 + helpCount], std::to_string(helpCount) + ".  " + session.DefinitionsEngine().HelpText(helpCount));
}

}  // namespace
}  // namespace numora::session_test
