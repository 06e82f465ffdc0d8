#pragma once
// A category's graph built from .cnv lines, and arc chains as labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/cnv_file.h"
#include "conversion/conversion_graph.h"

namespace numora::conversion_test {

struct GraphFixture {
    conversion::ConversionTable table;
    conversion::ConversionGraph graph;

    explicit GraphFixture(const std::vector<std::string>& lines) {
        EXPECT_TRUE(conversion::ReadCnvLines(lines, table).ok());
        graph.DefineGraph(List());
    }
    conversion::TRecList& List() { return table.Category(0).list; }
};

inline std::string Labels(const std::vector<int>& arcs) {
    std::string text;
    for (const int arc : arcs) text += (text.empty() ? "" : " ") + conversion::ArcLabel(arc);
    return text;
}

// Definitions "A : B : x : x" of one category named X.
inline std::vector<std::string> CategoryLines(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> lines{"[X]"};
    int row = 0;
    for (const auto& [a, b] : pairs) lines.push_back(std::to_string(++row) + "=" + a + " : " + b + " : x : x");
    return lines;
}

}  // namespace numora::conversion_test
