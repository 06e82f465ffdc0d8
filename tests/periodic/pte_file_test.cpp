// The periodic table file: the default file byte for byte, its round trip,
// and the reader's rules (fallback to the default file, built-in names for
// properties 1 to 4, values completed, a refused file changing nothing).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "periodic/element_view.h"
#include "periodic/periodic_messages.h"
#include "periodic/pte_file.h"
#include "tests/common/scratch_folder.h"

namespace numora::periodic {
namespace {

using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

class PteFile : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path defaultFile = DefaultPteFile(folder.path());
    PeriodicTable table;

    // Writes `text` (LF line ends turned into CR LF) and reads it.
    PteReading Read(const std::string& text, const std::string& name = "user.pte") {
        std::string bytes;
        for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteBytes(folder / name, bytes);
        path = (folder / name).string();
        return ReadFromPTEFile(table, path, defaultFile);
    }

    std::vector<PropertyRow> Grid(const char* symbol) { return PropertyGrid(table, *table.Find(symbol)); }

    std::string path;
};

TEST_F(PteFile, DefaultFileByteForByte) {
    std::string path;
    ASSERT_TRUE(WriteToDefPTEFile(path, defaultFile).ok());
    EXPECT_EQ(path, defaultFile.string());
    EXPECT_EQ(defaultFile.filename(), "numora.pte");
    const std::string bytes = ReadBytes(defaultFile);
    const std::string head =
        "[Properties]\r\n1=Atomic Weight\r\n2=Melting Point\r\n3=Boiling Point\r\n4=Density\r\n\r\n"
        "[Units]\r\n1=amu\r\n2=C\r\n3=C\r\n4=kg/cu.m\r\n\r\n"
        "[H]\r\n1=1.00794\r\n2=-259.2\r\n3=-252.7\r\n4=8.988E-2\r\n\r\n"
        "[He]\r\n1=4.002602\r\n2=-272.2\r\n3=-268.935\r\n4=0.1785\r\n\r\n"
        "[Li]\r\n";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_NE(bytes.find("[Ba]\r\n1=137.327\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n\r\n[Ce]\r\n1=140.115\r\n2=797.85\r\n3=3425.85\r\n4=6780\r\n\r\n[Pr]\r\n"),
              std::string::npos);
    const std::string tail = "[Lr]\r\n1=262\r\n2=1626.85\r\n3=\r\n4=\r\n\r\n";
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    // Sections in grid order: H, He, Li, ..., La after Ba, then Hf; the
    // lanthanoid row, then the actinoid row last.
    std::vector<std::string> sections;
    for (const std::string& line : DefaultPteLines()) {
        if (!line.empty() && line.front() == '[') sections.push_back(line);
    }
    ASSERT_EQ(sections.size(), 111u);
    EXPECT_EQ(sections[2], "[H]");
    EXPECT_EQ(sections[3], "[He]");
    EXPECT_EQ(sections[57], "[Ba]");
    EXPECT_EQ(sections[58], "[La]");
    EXPECT_EQ(sections[59], "[Hf]");
    EXPECT_EQ(sections[76], "[Ac]");
    EXPECT_EQ(sections[77], "[Rf]");
    EXPECT_EQ(sections[82], "[Mt]");
    EXPECT_EQ(sections[83], "[Ce]");
    EXPECT_EQ(sections[96], "[Lu]");
    EXPECT_EQ(sections[97], "[Th]");
    EXPECT_EQ(sections[110], "[Lr]");
    // Six lines per section: header, four values (or names/units), the empty line.
    EXPECT_EQ(DefaultPteLines().size(), 111u * 6);
}

TEST_F(PteFile, DefaultFileRoundTrip) {
    std::string path;
    ASSERT_TRUE(WriteToDefPTEFile(path, defaultFile).ok());
    PeriodicTable read;
    const PteReading reading = ReadFromPTEFile(read, path, defaultFile);
    ASSERT_TRUE(reading.loaded) << reading.error;
    EXPECT_EQ(reading.fileName, defaultFile.string());
    EXPECT_EQ(read.PropertyNames(), (PropertyList{{1, "Atomic Weight"}, {2, "Melting Point"},
                                                  {3, "Boiling Point"}, {4, "Density"}}));
    EXPECT_EQ(read.Units(), (PropertyList{{1, "amu"}, {2, "C"}, {3, "C"}, {4, "kg/cu.m"}}));
    read.ForEachElement([&](const TPerElem& e, int) {
        ASSERT_EQ(e.PropertyValues.size(), 4u) << e.Symbol;
        for (int id = 1; id <= 4; ++id) {
            EXPECT_EQ(e.PropertyValues[static_cast<std::size_t>(id - 1)], (TElProperty{id, std::string(e.BuiltinValue(id))}));
        }
    });
    // Writing it again gives the same bytes.
    const std::string first = ReadBytes(defaultFile);
    ASSERT_TRUE(WriteToDefPTEFile(path, defaultFile).ok());
    EXPECT_EQ(ReadBytes(defaultFile), first);
}

TEST_F(PteFile, AddedPropertyAndRenamedFirstOne) {
    const PteReading reading = Read(
        "[Properties]\n1=Mass\n5=Electronegativity\n\n[Units]\n5=\n\n[H]\n5=2.2\n");
    ASSERT_TRUE(reading.loaded) << reading.error;
    const auto grid = Grid("H");
    ASSERT_EQ(grid.size(), 6u);
    // Property 1 keeps its built-in name; 2 to 4 come back with the built-in values.
    EXPECT_EQ(grid[1], (PropertyRow{"Atomic Weight", "1.00794", ""}));
    EXPECT_EQ(grid[4], (PropertyRow{"Density", "8.988E-2", ""}));
    EXPECT_EQ(grid[5], (PropertyRow{"Electronegativity", "2.2", ""}));
    // Units come from the file only.
    EXPECT_EQ(table.Units(), (PropertyList{{5, ""}}));
    EXPECT_EQ(Grid("He")[5], (PropertyRow{"Electronegativity", "", ""}));
}

TEST_F(PteFile, FileValuesWinAndNamesAreOrdered) {
    const PteReading reading = Read("[Units]\n1=g/mol\n[h]\n1=1.008\n");
    ASSERT_TRUE(reading.loaded) << reading.error;
    // Missing names 1 to 4 appended; H's own value 1 kept, 2 to 4 built in.
    EXPECT_EQ(table.PropertyNames().size(), 4u);
    EXPECT_EQ(Grid("H")[1], (PropertyRow{"Atomic Weight", "1.008", "g/mol"}));
    EXPECT_EQ(Grid("H")[2], (PropertyRow{"Melting Point", "-259.2", ""}));
}

TEST_F(PteFile, IdsOutsideTheGridAreNotShown) {
    // Five names: rows 1 to 5; id 10 and id -1 have no row (-1 would be the header).
    const PteReading reading = Read(
        "[Properties]\n10=Hardness\n-1=Header\n\n[Units]\n10=Mohs\n-1=X\n\n[H]\n10=0\n-1=Y\n");
    ASSERT_TRUE(reading.loaded) << reading.error;
    const auto grid = Grid("H");
    ASSERT_EQ(grid.size(), 7u);
    EXPECT_EQ(grid[0], (PropertyRow{"Property", "Value", "Unit"}));
    for (const PropertyRow& row : grid) {
        EXPECT_NE(row.property, "Hardness");
        EXPECT_NE(row.property, "Header");
        EXPECT_NE(row.unit, "X");
        EXPECT_NE(row.value, "Y");
    }
    EXPECT_EQ(grid[5], PropertyRow{});
}

TEST_F(PteFile, RefusedFileLeavesTheTableAsItWas) {
    ASSERT_TRUE(Read("[Properties]\n5=Electronegativity\n[H]\n5=2.2\n").loaded);
    const auto before = Grid("H");
    const PteReading reading = Read("[Properties]\n6=Radius\n[He]\n6=1\n[H]\nx=3\n", "bad.pte");
    EXPECT_FALSE(reading.loaded);
    EXPECT_EQ(reading.error, (folder / "bad.pte").string() + ", line 6: [H] 'x' is not a valid integer value");
    EXPECT_EQ(Grid("H"), before);
    EXPECT_EQ(table.PropertyNames().size(), 5u);
    // The path names the refused file, as the open dialog chose it.
    EXPECT_EQ(path, (folder / "bad.pte").string());
}

// Of several bad keys the one named is the first of the properties, then of
// the units, then of the elements in table order, wherever each stands in
// the file; a header met again continues its section under its first spelling.
TEST_F(PteFile, TheBadKeyNamedIsTheFirstInReadingOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"[He]\na=1\n[Properties]\n5=R\nb=2\nc=3\n", ", line 5: [Properties] 'b' is not a valid integer value"},
        {"[He]\na=1\n[units]\n5=m\n[H]\nb=2\n[UNITS]\nc=3\n", ", line 8: [units] 'c' is not a valid integer value"},
        {"[He]\na=1\n[h]\n5=2\n[Other]\nz=0\n[H]\nb=2\n", ", line 8: [h] 'b' is not a valid integer value"},
        {"[Other]\nz=0\n[He]\n5=1\nno equals\n", ", line 5: [He] 'no equals' is not a valid integer value"},
    };
    for (const auto& [text, message] : cases) {
        const PteReading reading = Read(text, "bad.pte");
        EXPECT_FALSE(reading.loaded) << text;
        EXPECT_EQ(reading.error, (folder / "bad.pte").string() + message) << text;
    }
}

TEST_F(PteFile, FolderOrMissingFileFallsBackToTheDefault) {
    std::string path = folder.path().string() + "/";
    PteReading reading = ReadFromPTEFile(table, path, defaultFile);
    // No default file either: nothing read, the path emptied.
    EXPECT_FALSE(reading.loaded);
    EXPECT_TRUE(reading.error.empty());
    EXPECT_TRUE(path.empty());

    ASSERT_TRUE(WriteToDefPTEFile(path, defaultFile).ok());
    for (std::string candidate : {folder.path().string() + "/", folder.path().string(),
                                  (folder / "gone.pte").string(), std::string()}) {
        const bool folderGiven = candidate.starts_with(folder.path().string()) && !candidate.ends_with(".pte");
        reading = ReadFromPTEFile(table, candidate, defaultFile);
        EXPECT_TRUE(reading.loaded) << candidate;
        // A folder is worth a word to whoever named it; an empty or vanished path is the usual start.
        EXPECT_EQ(reading.folderReplaced, folderGiven) << candidate;
        EXPECT_EQ(candidate, defaultFile.string());
        EXPECT_EQ(Grid("Be")[4], (PropertyRow{"Density", "1850", "kg/cu.m"}));
    }
}

TEST_F(PteFile, AFifoOrAnotherKindOfFileIsRefusedAndChangesNothing) {
    std::string path;
    ASSERT_TRUE(WriteToDefPTEFile(path, defaultFile).ok());
    ASSERT_TRUE(ReadFromPTEFile(table, path, defaultFile).loaded);
    const auto before = Grid("H");
    const std::string fifo = (folder / "pipe.pte").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    path = fifo;
    PteReading reading = ReadFromPTEFile(table, path, defaultFile);
    EXPECT_FALSE(reading.loaded);
    EXPECT_EQ(reading.error, "Cannot read \"" + fifo + "\": not a regular file");

    reading = Read("These are my notes.\nNothing periodic here.\n", "notes.txt");
    EXPECT_FALSE(reading.loaded);
    EXPECT_EQ(reading.error, NotAPteFileMessage((folder / "notes.txt").string()));
    EXPECT_EQ(Grid("H"), before);
    EXPECT_EQ(table.Units().size(), 4u);
}

}  // namespace
}  // namespace numora::periodic
