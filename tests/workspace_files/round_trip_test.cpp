// Generated workspaces full of the characters the file format gives meaning
// to: whatever the writer accepts must read back as it was, and no input may
// upset the readers.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/ascii_text.h"
#include "workspace/workspace_file.h"
#include "workspace/workspace_loading.h"

namespace numora::workspace {
namespace {

// The length runs from 0 to maxLength inclusive, so empty text is a normal result. The alphabet
// must not be empty, because size() - 1 would wrap around to a huge index.
std::string RandomText(std::mt19937& rng, std::string_view alphabet, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = length(rng); i > 0; --i) text.push_back(alphabet[pick(rng)]);
    return text;
}

TEST(WorkspaceRoundTrip, WhatTheWriterAcceptsReadsBack) {
    // The fixed seed repeats the same sequence on each run with the same standard library, so the
    // trial number in a failure message is enough to find the case again.
    std::mt19937 rng(20240307);
    constexpr std::string_view kTricky = "ab1 =;//{}\r\n\t.";
    int accepted = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        WorkspaceContent content;
        const int rows = std::uniform_int_distribution<int>(0, 4)(rng);
        for (int r = 0; r < rows; ++r) {
            // A numbered name part keeps clear of the control variables' names.
            content.constants.push_back({RandomText(rng, kTricky, 3) + "k" + std::to_string(r),
                                         "e" + RandomText(rng, kTricky, 6), RandomText(rng, kTricky, 6)});
        }
        content.functionVariable = "x";
        content.definitions = RandomText(rng, kTricky, 12);
        content.expressions = RandomText(rng, kTricky, 12);
        // Content the writer refuses carries no promise of reading back, so it is skipped. The
        // accepted ones are counted for the check at the end.
        if (!CheckWorkspaceContent(content).ok()) continue;
        ++accepted;

        const auto scan = ScanWorkspaceFileLines(WorkspaceFileLines(content));
        ASSERT_TRUE(scan.wellFormed) << "trial " << trial;
        // The second argument is random text full of separators and line ends; it must not disturb
        // the reading of the sections.
        const auto snapshot = ScanSnapshotText(ScrieString(content, RandomText(rng, "1;= \r\n", 8)));
        ASSERT_TRUE(snapshot.wellFormed) << "trial " << trial;

        // The expected steps are worked out from the rows themselves, one Store per row in the
        // same order, without using the reader under test.
        std::vector<ConstantsStep> expected;
        for (const auto& row : content.constants) {
            ConstantsStep step;
            step.kind = ConstantsStep::Kind::Store;
            step.constant.name = std::string(common::TrimBlanks(row.name));
            const std::string expression(common::TrimBlanks(row.expression));
            // A blank description changes how the expression reads back. For "e1" without a
            // description the result is " e1", while with one it is "e1". The description keeps
            // its own blanks, unlike the trimmed name and expression.
            if (common::IsBlank(row.description)) {
                step.constant.expression = " " + expression;  // the blank after " = "
            } else {
                step.constant.expression = expression;
                step.constant.description = row.description;
            }
            expected.push_back(step);
        }
        // Comparing whole lists also catches steps that are missing, added or out of order, and
        // holds the file and the snapshot to the same result.
        EXPECT_EQ(SplitConstantsSection(scan.sections.constants), expected) << "trial " << trial;
        EXPECT_EQ(SplitConstantsSection(snapshot.sections.constants), expected) << "trial " << trial;
        for (const auto& [pane, fromFile, fromSnapshot] :
             {std::tuple{&content.definitions, &scan.sections.definitions, &snapshot.sections.definitions},
              std::tuple{&content.expressions, &scan.sections.expressions, &snapshot.sections.expressions}}) {
            // The snapshot keeps every line; the file drops blank lines (their
            // blanks, without a line end, join the next line).
            std::string inFile;
            std::string inSnapshot;
            // For a pane with the lines "a", " " and "b", the file form is "a\r\n b\r\n", since
            // the blank line loses its line end and runs into the next. The snapshot form is
            // "a\r\n \r\nb", with line ends between the lines and none at the end.
            for (const auto& line : common::SplitTextLines(common::TrimBlanks(*pane))) {
                inFile += common::IsBlank(line) ? line : line + "\r\n";
                inSnapshot += (inSnapshot.empty() ? "" : "\r\n") + line;
            }
            EXPECT_EQ(*fromFile, inFile) << "trial " << trial;
            EXPECT_EQ(*fromSnapshot, inSnapshot) << "trial " << trial;
        }
    }
    // Guards against a test that passes because nearly all of the 20000 trials were skipped.
    EXPECT_GT(accepted, 500) << "the generator should produce enough writable workspaces";
}

TEST(WorkspaceRoundTrip, ArbitraryTextNeverUpsetsTheReaders) {
    std::mt19937 rng(7);
    // Besides the format's own signs, this holds a control character and a byte outside ASCII.
    constexpr std::string_view kAlphabet = "{};=/ a\r\n\x01\xE9";
    for (int trial = 0; trial < 5000; ++trial) {
        const std::string text = RandomText(rng, kAlphabet, 40);
        // Random text may be well formed or not, so that flag is not looked at here; the test asks
        // what the sections contain in either case.
        const auto snapshot = ScanSnapshotText(text);
        const auto file = ScanWorkspaceFileLines(common::SplitTextLines(text));
        for (const auto* scan : {&snapshot.sections, &file.sections}) {
            for (const auto* section :
                 {&scan->constants, &scan->functionVariable, &scan->definitions, &scan->expressions}) {
                EXPECT_EQ(section->find_first_of("{}"), std::string::npos) << "a section never holds a brace";
            }
        }
        // The raw text goes in without being scanned first, so the splitter also meets braces and
        // broken rows that a scanned section would not hold.
        for (const auto& step : SplitConstantsSection(text)) {
            if (step.kind != ConstantsStep::Kind::Store) continue;
            EXPECT_EQ(step.constant.name.find_first_of("=;"), std::string::npos) << text;
            EXPECT_EQ(step.constant.description.find_first_of("=;"), std::string::npos) << text;
            // An equals sign is not ruled out in the expression, unlike in the name and the
            // description. Line ends, on the other hand, are checked for the expression alone.
            EXPECT_EQ(step.constant.expression.find_first_of(";\r\n"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace numora::workspace
