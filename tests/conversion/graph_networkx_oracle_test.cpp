// networkx as an oracle on generated categories: the set of shortest paths,
// the maximal flow's value and the spanning forest's arc count.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "conversion/graph_algorithms.h"
#include "tests/common/scratch_folder.h"
#include "tests/conversion/graph_fixture.h"

// Builds 60 random conversion graphs, writes them all to one scratch file, runs a python3 script
// once over it and checks the conversion algorithms against its answers. Generate makes each graph
// with a source and a sink, RunOracle returns the script's output as text, and ParseAnswers cuts
// that text into one OracleAnswer per graph. Answers carry no identifier, so they are matched to
// graphs by position alone. A failed run yields empty text, which shows up as a wrong number of
// answers before any graph is compared.
extern char** environ;

namespace numora::conversion_test {
namespace {

std::string RunOracle(const std::string& input) {
    int out[2];
    // Failure of the pipe, the spawn or the script gives the same empty string, so the caller
    // needs only one check.
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end; its copy of the read end is closed
    // because only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {"python3", NUMORA_GRAPH_ORACLE, input};
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so args must stay unchanged until the spawn
    // call has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    // Reading ends when no write end remains open, which is why the parent closes its own copy
    // first. Draining the pipe before waiting also matters: a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Output of a script that crashed or returned an error is dropped, even if part of it was
    // readable.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string{};
}

// Vertices u01, u02, ... so that sorted order is number order.
std::string Unit(int v) { return (v < 10 ? "u0" : "u") + std::to_string(v); }

struct Generated {
    std::unique_ptr<GraphFixture> fixture;
    int source = 0;
    int sink = 0;
};

Generated Generate(std::mt19937& random) {
    // n lies in 4 to 12 and m in n-2 to 3n-3, so 4 vertices get 2 to 9 extra draws.
    const int n = 4 + static_cast<int>(random() % 9);
    const int m = n - 2 + static_cast<int>(random() % static_cast<unsigned>(2 * n));
    std::vector<std::pair<std::string, std::string>> pairs;
    // Every unit appears in some definition, so that it is a vertex.
    for (int v = 1; v <= n; ++v) {
        int w = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        // A draw of v itself moves to the next number, wrapping from n to 1, so no pair joins a
        // unit to itself.
        if (w == v) w = v % n + 1;
        pairs.emplace_back(Unit(v), Unit(w));
    }
    for (int k = 0; k < m; ++k) {
        const int v = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        const int w = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        // Self-pairs are skipped without a new draw, so fewer than m pairs may be added; the same
        // pair can also be drawn twice.
        if (v != w) pairs.emplace_back(Unit(v), Unit(w));
    }
    Generated g;
    g.fixture = std::make_unique<GraphFixture>(CategoryLines(pairs));
    g.source = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    // The sink is the source's successor, wrapping from n to 1, and so always differs from it.
    g.sink = g.source % n + 1;
    return g;
}

struct OracleAnswer {
    std::string distance;
    std::set<std::vector<int>> paths;
    int flow = -1;
    // Stays -1 when the output has no such line; a tree size cannot equal it, so the gap fails the
    // comparison.
    int forest = -1;
};

std::vector<OracleAnswer> ParseAnswers(const std::string& text) {
    std::vector<OracleAnswer> answers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "graph") answers.emplace_back();
        // Lines ahead of the first "graph" line have no answer to belong to and are ignored.
        if (answers.empty()) continue;
        auto& a = answers.back();
        if (key == "distance") words >> a.distance;
        if (key == "flow") words >> a.flow;
        if (key == "forest") words >> a.forest;
        if (key == "path") {
            std::vector<int> path;
            for (int v; words >> v;) path.push_back(v);
            a.paths.insert(path);
        }
    }
    return answers;
}

TEST(GraphNetworkxOracle, GeneratedCategoriesAgree) {
    numora::testing::ScratchFolder folder;
    // The fixed seed, used with plain remainders and no library distribution, gives the same
    // graphs on each run and platform.
    std::mt19937 random(20);
    std::vector<Generated> graphs;
    const std::string input = (folder.path() / "graphs.txt").string();
    {
        // The enclosing block closes the stream, so the file is completely written before the
        // script opens it.
        std::ofstream file(input);
        for (int round = 0; round < 60; ++round) {
            auto g = Generate(random);
            const auto& graph = g.fixture->graph;
            file << "graph " << graph.Vertices().size() << ' ' << g.source << ' ' << g.sink << '\n';
            for (const auto& arc : graph.Arcs()) file << arc.start << ' ' << arc.end << '\n';
            graphs.push_back(std::move(g));
        }
    }
    const auto answers = ParseAnswers(RunOracle(input));
    ASSERT_EQ(answers.size(), graphs.size()) << "python3 with networkx (Debian package python3-networkx) is needed";
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        auto& f = *graphs[i].fixture;
        const int source = graphs[i].source;
        const int sink = graphs[i].sink;
        const auto& expected = answers[i];
        SCOPED_TRACE("graph " + std::to_string(i) + ": " + std::to_string(source) + " -> " + std::to_string(sink));

        const auto paths = conversion::AllShortestPaths(f.graph, source, sink);
        std::set<std::vector<int>> found;
        for (const auto& row : paths.rows) {
            // Rows hold arc numbers while the oracle lists vertices: arcs 1->2 and 2->5 become 1,
            // 2, 5.
            std::vector<int> vertices{f.graph.Arc(row.front()).start};
            for (const int arc : row) vertices.push_back(f.graph.Arc(arc).end);
            found.insert(vertices);
        }
        EXPECT_EQ(found.size(), paths.rows.size()) << "a path listed twice";
        EXPECT_EQ(found, expected.paths);
        // With "none" there is no number to parse, and the empty path sets have already been
        // compared.
        if (expected.distance != "none") {
            EXPECT_EQ(paths.distance, std::stod(expected.distance));
        }
        if (!paths.rows.empty()) {
            EXPECT_EQ(paths.rows.front(), f.graph.AllDrumMin(source, sink));
        }

        // The graph is defined again from the fixture's list before the flow and once more before
        // the forest, so neither result rests on what earlier calls left in it.
        f.graph.DefineGraph(f.List(), false);
        EXPECT_EQ(conversion::MaxFlow(f.graph, source, sink).value, expected.flow);
        f.graph.DefineGraph(f.List(), false);
        EXPECT_EQ(static_cast<int>(conversion::MinimalTree(f.graph).size()), expected.forest);
    }
}

}  // namespace
}  // namespace numora::conversion_test
