// The table's data file: quoting, the exact bytes, and saving that never
// destroys the previous file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"
#include "tests/tools/table_session.h"
#include "tools/table_data_file.h"

namespace numora::tools_test {
namespace {

TEST(DatLine, QuotesCellsWithBlanksCommasQuotesAndControlCharacters) {
    struct Case {
        std::vector<std::string> cells;
        const char* line;
    };
    const Case cases[] = {
        {{"0", "-1", "Null"}, "0,-1,Null"},
        {{"1", "Complex(1, -2)"}, "1,\"Complex(1, -2)\""},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"f(x)", "#NUM!"}, "f(x),#NUM!"},
        {{"", "", ""}, ",,"},
        {{""}, "\"\""},  // a row of one empty cell
    };
    for (const Case& c : cases) EXPECT_EQ(tools::DatLine(c.cells), c.line);
}

TEST(DatBytes, OneCrLfLinePerGridRowHeaderFirst) {
    TableSession rig;
    const tools::TableBuild build = rig.Define("f(x)~sin(x),g(y)~y^2,h(x)~1/x").Range(-1, 1, 0.5).Build();
    ASSERT_TRUE(build.table.has_value());
    EXPECT_EQ(tools::DatBytes(*build.table),
              "#,x,f(x),h(x)\r\n"
              "0,-1,-0.841470984807897,-1\r\n"
              "1,-0.5,-0.479425538604203,-2\r\n"
              "2,0,0,Null\r\n"
              "3,0.5,0.479425538604203,2\r\n"
              "4,1,0.841470984807897,1\r\n");
}

TEST(SaveDatFile, WritesTheFileAndAFailedSaveKeepsTheOldOne) {
    numora::testing::ScratchFolder folder;
    tools::FunctionTable table("x", {"f(x)"});
    table.AppendDataRow({"0", "0", "Complex(1, -2)"});
    const auto file = folder / "table.dat";
    ASSERT_TRUE(tools::SaveDatFile(file, table).ok());
    EXPECT_EQ(numora::testing::ReadBytes(file), "#,x,f(x)\r\n0,0,\"Complex(1, -2)\"\r\n");

    // A file size limit below the new file's size makes the write fail even
    // for root; the file on disk must be the previous one.
    for (int i = 0; i < 100; ++i) table.AppendDataRow({std::to_string(i + 1), "1", "2"});
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const common::Status saved = tools::SaveDatFile(file, table);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);

    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find(file.string()), std::string::npos) << saved.message();
    EXPECT_EQ(numora::testing::ReadBytes(file), "#,x,f(x)\r\n0,0,\"Complex(1, -2)\"\r\n");
    EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"table.dat"});
}

}  // namespace
}  // namespace numora::tools_test
