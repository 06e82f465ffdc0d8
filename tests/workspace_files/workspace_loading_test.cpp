/*
 * Checks the loading steps behind the file and snapshot readers, without files: the constants text
 * is split into store and message steps, and ReadDatas passes them with the other three sections
 * to a loader. Bad entries do not stop the work; each gives a message in its place and the entries
 * after it are still stored. The order of the calls is part of what is checked.
 */
#include "workspace/workspace_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workspace_files/recording_loader.h"

namespace numora::workspace {
namespace {

// Builds an expected store step. Row 0 stands for a constant outside the six built-in names.
ConstantsStep Store(int row, std::string name, std::string expression, std::string description = "") {
    ConstantsStep step;
    step.kind = ConstantsStep::Kind::Store;
    step.row = row;
    step.constant = {std::move(name), std::move(expression), std::move(description)};
    return step;
}

// Sets no kind, so it relies on a new ConstantsStep being a message step by default.
ConstantsStep Message(std::string text) {
    ConstantsStep step;
    step.message = std::move(text);
    return step;
}

TEST(ConstantsSection, EntriesAndMessages) {
    struct Case {
        const char* text;
        std::vector<ConstantsStep> steps;
    };
    // Entries end at ';' and are split at the first '=', so "A = 1 B = 2;" is one constant with
    // the expression " 1 B = 2". Built-in names match in any letter case and keep the spelling of
    // the text: "step" goes to row 3 as "step".
    const std::vector<Case> cases = {
        {"A = 1; B = A+1 //twice a;", {Store(0, "A", " 1"), Store(0, "B", "A+1", "twice a")}},
        {"A = 1 B = 2;", {Store(0, "A", " 1 B = 2")}},
        {"", {}},
        {"  \r\n  ", {}},
        // Line ends are removed before the entries are cut, so one entry may span lines.
        {"\r\n g = 9.81 // gravity\r\n (m/s^2);\r\nh\r\n= 2;",
         {Store(0, "g", "9.81", " gravity (m/s^2)"), Store(0, "h", " 2")}},
        {"step = 0;", {Store(3, "step", " 0")}},
        {"STEP = 0.5; step = 1;", {Store(3, "STEP", " 0.5"), Message("Doublecating variable name : step")}},
        {"FROM = _from //Internal constant;Integrtolerance=1e-10;",
         {Store(1, "FROM", "_from", "Internal constant"), Store(6, "Integrtolerance", "1e-10")}},
        {"novalue; b = 2;", {Message("Bad constants section : missing '=' : novalue"), Store(0, "b", " 2")}},
        {"a = 1 //x = 2; b = 2;",
         {Message("Bad constants section : missing ';' :  1 //x = 2"), Store(0, "b", " 2")}},
        {"a = 1; b = 2", {Store(0, "a", " 1"), Message("Bad constants section : missing ';' :  b = 2")}},
        {"a = 1;;", {Store(0, "a", " 1"), Message("Bad constants section : missing '=' : ")}},
        // A refused doubling does not mark the name again, and other names are unaffected.
        {"to=1;TO=2;To=3;from=4;",
         {Store(2, "to", "1"), Message("Doublecating variable name : TO"), Message("Doublecating variable name : To"),
          Store(1, "from", "4")}},
        {"c = 3 //;", {Store(0, "c", "3", "")}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitConstantsSection(c.text), c.steps) << c.text;
}

TEST(ReadDatas, StepsInOrderWithMessagesBetweenConstants) {
    RecordingLoader loader;
    WorkspaceSections sections;
    // STEP takes row 3, so the later "step" is refused as a double despite its other letter case.
    // "oops" fails between two good entries, and its message must appear between their stores.
    sections.constants = "STEP = 0.5;oops;g = 9.81 //g;step = 1;";
    // The blank and the line end around the name are trimmed before the loader gets it.
    sections.functionVariable = " t\r\n";
    sections.definitions = "y=1/3";
    sections.expressions = "y*3";
    ReadDatas(sections, loader);
    EXPECT_EQ(loader.calls, (std::vector<std::string>{
                                "reset",
                                "store 3 [STEP][ 0.5][]",
                                "message Bad constants section : missing '=' : oops",
                                "store 0 [g][9.81][g]",
                                "message Doublecating variable name : step",
                                "refresh",
                                "fv [t]",
                                "defs [y=1/3]",
                                "exprs [y*3]",
                            }));
}

}  // namespace
}  // namespace numora::workspace
