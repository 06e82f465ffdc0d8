/*
 * Tests the workspace text format in both directions: content written to a file or to a snapshot
 * string, and text scanned back into four brace-delimited sections. Reads go through CitesteFisier
 * or CitesteString into a RecordingLoader, which notes each call as a line of text, so the tests
 * can compare the exact order of steps and messages. Sections are found by their braces and their
 * position, not by their titles, which is why stray braces matter so much here. Refused input must
 * produce one message and no loading step, and a refused or failed save must leave the earlier
 * file as it was.
 */
#include "workspace/workspace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"
#include "tests/workspace_files/recording_loader.h"
#include "workspace/workspace_loading.h"

namespace numora::workspace {
namespace {

using numora::testing::FolderNames;
using numora::testing::ReadBytes;
using numora::testing::RunningAsRoot;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

// The exact bytes of a saved default workspace, CR LF included. Other tests reuse it as a valid
// file to damage and as the earlier content that a refused save must not touch.
constexpr const char* kDefaultFileText =
    "Constants\r\n"
    "{\r\n"
    "FROM = _from //Internal constant;\r\n"
    "TO = _to //Internal constant;\r\n"
    "STEP = _step //Internal constant;\r\n"
    "COLWIDTH = _colwidth //Internal constant;\r\n"
    "DETTOLERANCE = _dettolerance //Internal constant;\r\n"
    "INTEGRTOLERANCE = _integrtolerance //Internal constant;\r\n"
    "}\r\n"
    "\r\n"
    "Function variable\r\n"
    "{\r\n"
    "x\r\n"
    "}\r\n"
    "\r\n"
    "User definitions\r\n"
    "{\r\n"
    "f(x)~Sin(x),\r\n"
    "Fact(n)~if(eq(n,0),1,n*Fact(n-1)),\r\n"
    "y=1/3\r\n"
    "}\r\n"
    "\r\n"
    "Mathematical expressions\r\n"
    "{\r\n"
    "\r\n"
    "}\r\n";

// Default content changed in the places where writing normalises text: blanks around an
// expression, a blank description, outer white space in the panes and bare LF line ends.
WorkspaceContent UserContent() {
    WorkspaceContent content = DefaultWorkspaceContent();
    // Index 2 is the third built-in constant, which the loader later reports as row 3, since rows
    // are counted from 1.
    content.constants[2].expression = "0.5";  // STEP
    content.constants.push_back({"g", "9.81", "gravity (m/s^2)"});
    // The blanks around the expression and the blank description are both left out of the file, so
    // this is written as "w = 2*g;".
    content.constants.push_back({"w", " 2*g ", "  "});
    // The outer white space goes, while the blank line in the middle is written out. The file
    // reader and the snapshot reader then treat that blank line differently.
    content.definitions = "  \r\nh(t)~g*t^2/2,\n\nz=h(2)\r\n  ";
    content.expressions = "z,\r\nw+1";
    return content;
}

TEST(WorkspaceFileWrite, DefaultWorkspaceExactly) {
    ScratchFolder folder;
    ASSERT_TRUE(ScrieFisier(folder / "numora.txt", DefaultWorkspaceContent()).ok());
    EXPECT_EQ(ReadBytes(folder / "numora.txt"), kDefaultFileText);
}

TEST(WorkspaceFileWrite, ConstantLines) {
    // Blanks are trimmed around an expression but kept at the start of a description, so " (m/s)"
    // is written as "// (m/s)".
    const std::vector<std::pair<ConstantRow, std::string>> cases = {
        {{"FROM", "_from", "Internal constant"}, "FROM = _from //Internal constant;"},
        {{"g", "9.81", ""}, "g = 9.81;"},
        {{"g", "9.81", " \t "}, "g = 9.81;"},  // a blank description is left out
        {{"A", " 1", ""}, "A = 1;"},            // outer blanks would grow on every save and load
        {{"c", "299792458", " (m/s)"}, "c = 299792458 // (m/s);"},
    };
    for (const auto& [row, line] : cases) EXPECT_EQ(ConstantLine(row), line);
}

TEST(WorkspaceFileWrite, SnapshotExactly) {
    WorkspaceContent content;
    content.constants = {{"FROM", "_from", "Internal constant"}};
    content.functionVariable = "x";
    content.definitions = "";
    // The outer blanks are trimmed and the bare LF becomes CR LF, so this is written as two clean
    // lines. The results text below loses its leading line end in the same way.
    content.expressions = " 1+1,\n2 ";
    EXPECT_EQ(ScrieString(content, "\r\n2\r\n2\r\n"),
              "Constants\r\n{\r\nFROM = _from //Internal constant;\r\n}\r\n\r\n"
              "Function variable\r\n{\r\nx\r\n}\r\n\r\n"
              "User definitions\r\n{\r\n}\r\n\r\n"  // an empty pane adds no line
              "Mathematical expressions\r\n{\r\n1+1,\r\n2\r\n}\r\n\r\n"
              "RESULTS\r\n{\r\n2\r\n2\r\n}\r\n");
}

TEST(WorkspaceFileRoundTrip, FileAndSnapshotLoadWhatWasWritten) {
    ScratchFolder folder;
    const auto content = UserContent();
    ASSERT_TRUE(ScrieFisier(folder / "w.txt", content).ok());

    // The calls both readers must make up to the function variable. Built-in names go to their
    // fixed rows 1 to 6 and other names to row 0. The expression of "w" returns with a leading
    // blank because, without a description, what follows '=' is taken as it stands; before a "//"
    // the expression is trimmed, as with g.
    const std::vector<std::string> constants = {
        "reset",
        "store 1 [FROM][_from][Internal constant]",
        "store 2 [TO][_to][Internal constant]",
        "store 3 [STEP][0.5][Internal constant]",
        "store 4 [COLWIDTH][_colwidth][Internal constant]",
        "store 5 [DETTOLERANCE][_dettolerance][Internal constant]",
        "store 6 [INTEGRTOLERANCE][_integrtolerance][Internal constant]",
        "store 0 [g][9.81][gravity (m/s^2)]",
        "store 0 [w][ 2*g][]",
        "refresh",
        "fv [x]",
    };

    RecordingLoader fromFile;
    EXPECT_EQ(CitesteFisier(folder / "w.txt", fromFile), WorkspaceFileRead::Result::Loaded);
    // Copied, because the same constants are expected again from the snapshot further down.
    auto expected = constants;
    // A file's sections keep their line ends; the blank line in the definitions is gone.
    expected.push_back("defs [h(t)~g*t^2/2,\r\nz=h(2)\r\n]");
    expected.push_back("exprs [z,\r\nw+1\r\n]");
    EXPECT_EQ(fromFile.calls, expected);

    RecordingLoader fromSnapshot;
    // The results passed here become a fifth section of the snapshot. The expected list has no
    // call for them, so reading must leave them out.
    EXPECT_TRUE(CitesteString(ScrieString(content, "4.905\r\n20.62"), fromSnapshot));
    expected = constants;
    // Unlike the file reader, the snapshot reader keeps the blank line inside the definitions and
    // gives the last line no line end.
    expected.push_back("defs [h(t)~g*t^2/2,\r\n\r\nz=h(2)]");
    expected.push_back("exprs [z,\r\nw+1]");
    EXPECT_EQ(fromSnapshot.calls, expected);
}

// One text, given as the lines a file reader would deliver, and the sections that must come out of
// it.
struct ScanCase {
    const char* what;
    std::vector<std::string> lines;
    bool wellFormed;
    WorkspaceSections sections;  // when well formed
};

TEST(WorkspaceFileRead, BraceCounting) {
    // Braces are matched in order, not just counted. The case starting with '}' has five of each
    // and is still refused, because its first '}' closes nothing. "f({1})" is balanced, so it is
    // accepted, but its inner '{' ends the expressions at "f(" and opens a fifth section. In the
    // blank-line case the line of three spaces loses its line end but not its spaces, which then
    // stand before "b=2".
    const std::vector<ScanCase> cases = {
        {"titles missing or misspelled",
         {"{", "A = 1;", "}", "Funktion", "{", "t", "}", "{", "d=1", "}", "Expresions", "{", "d+1", "}"},
         true,
         {"A = 1;\r\n", "t\r\n", "d=1\r\n", "d+1\r\n"}},
        {"only three sections", {"{", "}", "{", "x", "}", "{", "y=1", "}"}, false, {}},
        {"an unmatched brace inside an expression", {"{", "}", "{", "x", "}", "{", "}", "{", "f{1", "}"}, false, {}},
        {"matched braces inside an expression cut it: a fifth section",
         {"{", "}", "{", "x", "}", "{", "}", "{", "f({1})", "}"},
         true,
         {"", "x\r\n", "", "f("}},
        {"'}' before its '{'", {"}", "{", "}", "{", "x", "}", "{", "}", "{", "}", "{"}, false, {}},
        {"unclosed last section (truncated file)", {"{", "}", "{", "x", "}", "{", "y=1", "}", "{", "y+"}, false, {}},
        {"blank lines inside a section dropped, others keep their breaks",
         {"{", "}", "{", "x", "}", "{", "a=1,", "", "   ", "b=2", "}", "{", "}"},
         true,
         {"", "x\r\n", "a=1,\r\n   b=2\r\n", ""}},
        {"text after '{' joins the next line, text before '}' keeps it",
         {"{A = 1;", "B = 2;}", "{x}", "{", "}", "{", "}"},
         true,
         {"A = 1;B = 2;", "x", "", ""}},
        {"fifth section dropped",
         {"{", "}", "{", "x", "}", "{", "}", "{", "1", "}", "RESULTS", "{", "1", "}"},
         true,
         {"", "x\r\n", "", "1\r\n"}},
    };
    for (const auto& c : cases) {
        const auto scan = ScanWorkspaceFileLines(c.lines);
        EXPECT_EQ(scan.wellFormed, c.wellFormed) << c.what;
        // Sections are compared only if the text was expected to be well formed and was found so;
        // a mismatch has already been reported just above.
        if (!c.wellFormed || !scan.wellFormed) continue;
        EXPECT_EQ(scan.sections.constants, c.sections.constants) << c.what;
        EXPECT_EQ(scan.sections.functionVariable, c.sections.functionVariable) << c.what;
        EXPECT_EQ(scan.sections.definitions, c.sections.definitions) << c.what;
        EXPECT_EQ(scan.sections.expressions, c.sections.expressions) << c.what;
    }
}

TEST(WorkspaceFileRead, BadFilesShowAMessageAndLoadNothing) {
    ScratchFolder folder;
    const std::string good = kDefaultFileText;
    WriteBytes(folder / "three.txt", "{\r\n}\r\n{\r\nx\r\n}\r\n{\r\ny=1\r\n}\r\n");
    // The first half ends inside the constants, before any '}', so the first section is never
    // closed.
    WriteBytes(folder / "truncated.txt", good.substr(0, good.size() / 2));
    // Four complete sections followed by one '}' too many: the format is refused for the surplus
    // even though the part that matters is complete.
    WriteBytes(folder / "unbalanced.txt", good + "}\r\n");
    // The length of 11 keeps the bytes after the NUL. The braces form four balanced sections, so
    // this file can only be refused for its control bytes, which is why the result is Unreadable
    // and not BadFormat.
    WriteBytes(folder / "binary.txt", std::string("{\0}\x01\x02{}{}{}", 11));
    // Bytes above 0x7F do not make a file unreadable. This one gets as far as the brace scan and
    // fails there, with three '{' against one '}'.
    WriteBytes(folder / "random-bytes.txt", "\xFF\xFE{\x80\x9F}\xC3{{\xE9");
    std::filesystem::create_directory(folder / "folder.txt");

    struct Case {
        const char* file;
        WorkspaceFileRead::Result result;
        std::string message;  // exact, or a part of it for the platform's errors
    };
    // BadFormat means that the text was read but its braces do not fit; Unreadable means that no
    // text was obtained at all.
    const std::vector<Case> cases = {
        {"three.txt", WorkspaceFileRead::Result::BadFormat, "Bad file format"},
        {"truncated.txt", WorkspaceFileRead::Result::BadFormat, "Bad file format"},
        {"unbalanced.txt", WorkspaceFileRead::Result::BadFormat, "Bad file format"},
        {"random-bytes.txt", WorkspaceFileRead::Result::BadFormat, "Bad file format"},
        {"binary.txt", WorkspaceFileRead::Result::Unreadable, "not a text file"},
        {"missing.txt", WorkspaceFileRead::Result::Unreadable, "No such file"},
        {"folder.txt", WorkspaceFileRead::Result::Unreadable, "folder"},
    };
    for (const auto& c : cases) {
        RecordingLoader loader;
        EXPECT_EQ(CitesteFisier(folder / c.file, loader), c.result) << c.file;
        // Exactly one call, and no "reset" among the calls, means that the workspace on screen
        // stays as it was. The assertion also guards the calls[0] used below.
        ASSERT_EQ(loader.calls.size(), 1u) << c.file << ": nothing but the message";
        if (c.result == WorkspaceFileRead::Result::BadFormat) {
            EXPECT_EQ(loader.calls[0], "message " + (folder / c.file).string() + ": " + c.message);
        } else {
            EXPECT_NE(loader.calls[0].find(c.message), std::string::npos) << loader.calls[0];
            EXPECT_NE(loader.calls[0].find(c.file), std::string::npos) << loader.calls[0];
        }
    }
}

TEST(WorkspaceFileRead, UnreadableFile) {
    // Root can read the file whatever its mode, so the refusal this test waits for would not
    // happen.
    if (RunningAsRoot()) GTEST_SKIP() << "root reads files without read permission";
    ScratchFolder folder;
    WriteBytes(folder / "locked.txt", kDefaultFileText);
    ::chmod((folder / "locked.txt").c_str(), 0);
    RecordingLoader loader;
    EXPECT_EQ(CitesteFisier(folder / "locked.txt", loader), WorkspaceFileRead::Result::Unreadable);
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_NE(loader.calls[0].find("Permission denied"), std::string::npos) << loader.calls[0];
}

TEST(WorkspaceFileRead, HugeLinesAndOlderCodePage) {
    ScratchFolder folder;
    // Three megabytes on one line, which must arrive in one piece.
    const std::string longExpression(3 * 1024 * 1024, '1');
    // An older file: Windows-1252 bytes, CR LF, no titles needed.
    WriteBytes(folder / "old.txt", "{\r\nca = 1 //caf\xE9;\r\n}\r\n{\r\nx\r\n}\r\n{\r\n}\r\n{\r\n" + longExpression +
                                       "\r\n}\r\n");
    RecordingLoader loader;
    ASSERT_EQ(CitesteFisier(folder / "old.txt", loader), WorkspaceFileRead::Result::Loaded);
    // The six calls are reset, one store, refresh, the function variable, the definitions and the
    // expressions, so indexes 1 and 5 are the constant and the expressions.
    ASSERT_EQ(loader.calls.size(), 6u);
    // The single byte E9 is é in Windows-1252 and becomes C3 A9 in UTF-8, so text reaches the
    // loader converted.
    EXPECT_EQ(loader.calls[1], "store 0 [ca][1][caf\xC3\xA9]");
    EXPECT_EQ(loader.calls[5], "exprs [" + longExpression + "\r\n]");
}

// Read from a file, each constants message names the file and the line where
// its entry begins, though entries are cut only after the line ends are gone:
// text right after "{", blank lines the reader drops, an entry over two lines.
TEST(WorkspaceFileRead, ConstantsMessagesNameTheFileAndLine) {
    ScratchFolder folder;
    // Longer than the 80 characters a message quotes, so the expected text is cut and ends in
    // "...".
    const std::string longName(100, 'n');
    WriteBytes(folder / "w.txt", "Constants\r\n{  a = 1;\r\nnovalue;\r\n\r\nb = 2 //x = 2;\r\n  STEP = 1; step\r\n"
                                 "  = 2;\r\n\r\n" + longName + ";\r\ntail\r\n}\r\n{\r\nx\r\n}\r\n{\r\n}\r\n{\r\n}\r\n");
    RecordingLoader loader;
    ASSERT_EQ(CitesteFisier(folder / "w.txt", loader), WorkspaceFileRead::Result::Loaded);
    const std::string at = "message " + (folder / "w.txt").string() + ", line ";
    std::vector<std::string> messages;
    // Only the messages are compared. The store calls for a and STEP and the later sections are
    // left aside.
    for (const auto& call : loader.calls) {
        if (call.starts_with("message ")) messages.push_back(call);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            at + "3: Bad constants section : missing '=' : novalue",
                            at + "5: Bad constants section : missing ';' :  2 //x = 2",
                            at + "6: Doublecating variable name : step",
                            at + "9: Bad constants section : missing '=' : " + std::string(80, 'n') + "...",
                            at + "10: Bad constants section : missing ';' : tail",
                        }));
}

TEST(SnapshotRead, BadSnapshotChangesNothing) {
    // Three sections, an unclosed fourth, a leading '}', a surplus '}' and an unclosed fifth are
    // each refused. The unclosed fifth fails although the first four sections are complete.
    for (const std::string text : {"", "{}{}{}", "{}{}{}{", "}{}{}{}{", "{}{}{}{}}", "{}{}{}{}{"}) {
        RecordingLoader loader;
        EXPECT_FALSE(CitesteString(text, loader)) << text;
        EXPECT_EQ(loader.calls, std::vector<std::string>{"message CitesteString -> Bad format"}) << text;
    }
}

TEST(WorkspaceFileWrite, RefusesContentThatWouldNotReadBack) {
    ScratchFolder folder;
    const auto file = folder / "w.txt";
    // Puts a valid file in place first, so each refusal can be checked against bytes that must not
    // change.
    ASSERT_TRUE(ScrieFisier(file, DefaultWorkspaceContent()).ok());

    struct Case {
        const char* what;
        WorkspaceContent content;
        std::string mentions;
    };
    // Applies one change to a fresh default content, so each case has a single reason to be
    // refused.
    auto with = [](auto change) {
        WorkspaceContent c = DefaultWorkspaceContent();
        change(c);
        return c;
    };
    // Each of these would be written without trouble but read back as something else. "f({1})"
    // would return as "f(", a ';' would end the entry inside its description, and since line ends
    // are removed before entries are cut, "9.8\n1" would turn into 9.81.
    const std::vector<Case> cases = {
        {"brace in expressions", with([](auto& c) { c.expressions = "f({1})"; }), "expressions"},
        {"brace in definitions", with([](auto& c) { c.definitions = "a={1}"; }), "definitions"},
        {"';' in a description", with([](auto& c) { c.constants.push_back({"g", "9.81", "a;b"}); }), "\"g\""},
        {"'=' in a description", with([](auto& c) { c.constants.push_back({"g", "9.81", "g=9.81"}); }), "\"g\""},
        {"'=' in a described expression",
         with([](auto& c) { c.constants.push_back({"t", "1=1", "true"}); }), "\"t\""},
        {"line break in an expression", with([](auto& c) { c.constants.push_back({"g", "9.8\n1", ""}); }), "\"g\""},
    };
    for (const auto& c : cases) {
        auto status = ScrieFisier(file, c.content);
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_NE(status.message().find(c.mentions), std::string::npos) << status.message();
        EXPECT_EQ(ReadBytes(file), kDefaultFileText) << c.what << ": the previous file stays";
    }
    // Undescribed, an '=' (the comparison operator) reads back fine.
    EXPECT_TRUE(ScrieFisier(file, with([](auto& c) { c.constants.push_back({"t", "1=1", ""}); })).ok());
}

TEST(WorkspaceFileWrite, FailedSaveKeepsPreviousFile) {
    ScratchFolder folder;
    // A directory under the target's name cannot be replaced by a file, so the save fails, and the
    // folder listing below shows that no temporary file remains.
    std::filesystem::create_directory(folder / "w.txt");
    EXPECT_FALSE(ScrieFisier(folder / "w.txt", DefaultWorkspaceContent()).ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "w.txt"));
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"w.txt"});

    if (RunningAsRoot()) return;  // root writes into read-only folders
    WriteBytes(folder / "ro.txt", "previous");
    const auto sub = folder / "ro";
    std::filesystem::create_directory(sub);
    // Has to be written before the folder is made read-only, because afterwards no file can be
    // created in it.
    WriteBytes(sub / "w.txt", "previous");
    ::chmod(sub.c_str(), 0555);
    // Mode 0555 forbids new names in the folder while w.txt itself stays writable, so the failure
    // comes from the folder's permission and not from the file's.
    EXPECT_FALSE(ScrieFisier(sub / "w.txt", DefaultWorkspaceContent()).ok());
    EXPECT_EQ(ReadBytes(sub / "w.txt"), "previous");
}

}  // namespace
}  // namespace numora::workspace
