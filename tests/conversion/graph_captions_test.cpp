// The graph window's captions, its size check and its memory line.

#include <gtest/gtest.h>

#include "conversion/graph_captions.h"
#include "tests/conversion/graph_fixture.h"

namespace numora::conversion_test {
namespace {

TEST(GraphCaptions, CaptionsAndMemoryLine) {
    EXPECT_EQ(conversion::CategoryCaption(-1, ""), "Category = NIL");
    EXPECT_EQ(conversion::CategoryCaption(9, "Temperature"), "Category = 10. Temperature");
    EXPECT_EQ(conversion::PathCaption(2, 6), "Path 2 : 6");
    EXPECT_EQ(conversion::MemoryLine(1234), "Total allocated memory= 1234 bytes");
    EXPECT_GT(conversion::AllocatedBytes(), 0u);
}

TEST(GraphCaptions, SizeLimitsCountUnitsAndDefinitions) {
    const auto chain = [](int definitions) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int k = 0; k < definitions; ++k) pairs.emplace_back("u" + std::to_string(k), "u" + std::to_string(k + 1));
        return CategoryLines(pairs);
    };
    GraphFixture inside(chain(150));
    EXPECT_EQ(conversion::GraphSizeMessage(inside.List()), std::nullopt);
    GraphFixture tooMany(chain(151));
    EXPECT_EQ(conversion::GraphSizeMessage(tooMany.List()), "VERTEX COUNT MUST BE <= 150");
    // 400 units are drawn, 401 are not (only units without definitions can
    // reach so many within the definition limit).
    for (int k = 151; k < 400; ++k) inside.List().InsertUnitOnly("w" + std::to_string(k), 0, 0);
    ASSERT_EQ(inside.List().UnitCount(), 400);
    EXPECT_EQ(conversion::GraphSizeMessage(inside.List()), std::nullopt);
    inside.List().InsertUnitOnly("w400", 0, 0);
    EXPECT_EQ(conversion::GraphSizeMessage(inside.List()), "ARC COUNT MUST BE <= 400");
}

}  // namespace
}  // namespace numora::conversion_test
