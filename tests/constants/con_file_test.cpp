// The .con file: the default library byte for byte, the split of a constant
// line, the written form, and what makes a file fail to read.

#include "constants/con_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/library_messages.h"
#include "tests/common/scratch_folder.h"

namespace numora::constants {
namespace {

using Lines = std::vector<std::string>;
using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;

// The default library file exactly as it must appear on disk.
constexpr char kDefaultFileBytes[] =
    "[Physical constants]\r\n"
    "Speed_of_light_in_vacuum = 299792458 //(m/s)\r\n"
    "Elementary_charge = 1.60217738E-019 //(C)\r\n"
    "Electron_mass = 9.1093897E-031 //(kg)\r\n"
    "Proton_mass = 1.672623E-027 //(kg)\r\n"
    "Neutron_mass = 1.6749286E-027 //(kg)\r\n"
    "Muon_mass = 1.8835326E-028 //(kg)\r\n"
    "Electron_charge_to_mass_ratio = 175881961000 //(C/kg)\r\n"
    "Permittivity_constant = 8.85418781762E-012 //(F/m)\r\n"
    "Permeability_constant = 1.25663706143E-006 //(H/m)\r\n"
    "Planck_constant = 6.6260754E-034 //(J*s)\r\n"
    "Electron_Compton_wavelength = 2.42631058E-012 //(m)\r\n"
    "Universal_gas_constant = 8.31451 //(J/mol*K)\r\n"
    "Avogadro_constant = 6.0221367E+023 //(1/mol)\r\n"
    "Boltzmann_constant = 1.380657E-023 //(J/K)\r\n"
    "Molar_volume_of_ideal_gas_at_STP = 0.02241409 //(m^3/mol)\r\n"
    "Faraday_constant = 96485.309 //(C/mol)\r\n"
    "Stefan_Boltzmann_constant = 5.6705E-008 //(W/m^2*K^4)\r\n"
    "Rydberg_constant = 10973731.534 // (1/m)\r\n"
    "Gravitational_constant = 6.6726E-011 // (m^3/s^2*kg)\r\n"
    "Bohr_radius = 5.29177249E-011 // (m)\r\n"
    "Electron_magnetic_moment = 9.28477E-024 //(J/T)\r\n"
    "Proton_magnetic_moment = 1.41060761E-026 //(J/T)\r\n"
    "Bohr_magneton = 9.2740154E-024 //(J/T)\r\n"
    "Nuclear_magneton = 5.0507865E-027 //(J/T)\r\n"
    "\r\n";

// Writes the default lines to disk and compares the raw bytes, so blanks, the CRLF line ends and
// the closing empty line all count. The lines go straight to WriteConFile and not through
// ConFileLines, which would sort the constants and drop the blanks around "=".
TEST(ConFile, DefaultFileByteForByte) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteConFile(folder / kDefaultLibraryFileName, DefaultLibraryLines()).ok());
    EXPECT_EQ(ReadBytes(folder / kDefaultLibraryFileName), kDefaultFileBytes);
}

// Parsing the default lines reorders them: the file opens with the speed of light, while the
// library opens with Avogadro_constant.
TEST(ConFile, DefaultLibraryReadsSortedWithItsDescriptionsAsWritten) {
    const ConstantsLibrary library = DefaultLibrary();
    ASSERT_EQ(library.Categories().size(), 1u);
    const LibraryCategory& physical = library.Categories()[0];
    EXPECT_EQ(physical.name, "Physical constants");
    // The count is asserted, not just expected, because front() and back() below need a list that
    // isn't empty.
    ASSERT_EQ(physical.constants.size(), 24u);
    EXPECT_EQ(physical.constants.front().name, "Avogadro_constant");
    EXPECT_EQ(physical.constants.back().name, "Universal_gas_constant");
    // Tells folded order from byte order. Folded, both names run "electron_c" and then "h" comes
    // before "o", so charge is first. By bytes "C" (0x43) comes before "c" (0x63), which would put
    // Compton first.
    EXPECT_LT(library.ConstantIndex(0, "Electron_charge_to_mass_ratio"),
              library.ConstantIndex(0, "Electron_Compton_wavelength"));
    // The category is asked for in lower case and still found, and the stored value has lost the
    // blanks that stood between "=" and "//" in the file.
    EXPECT_EQ(library.Find("physical constants", "Speed_of_light_in_vacuum")->rec,
              (TConstRec{"299792458", "(m/s)"}));
    // Everything after "//" is the description, its leading blank too.
    EXPECT_EQ(library.Find("Physical constants", "Rydberg_constant")->rec, (TConstRec{"10973731.534", " (1/m)"}));
    EXPECT_EQ(library.Find("Physical constants", "Gravitational_constant")->rec.Description, " (m^3/s^2*kg)");
}

// The name ends at the first "=", the value at the first "//" after it, and the rest is
// description. Name and value are trimmed on both sides.
TEST(ConFile, SplitsAConstantLine) {
    // The first line stands before any section and is dropped without an error, because a section
    // does follow. A text with no section at all is refused when read as a file, see the "plain
    // text" case further down.
    const auto library = ParseConFile({
        "ignored = before any section",
        "  [ Mine ]  ",
        "; a comment",
        "Pi2 = 6.2832",
        "  e=2.718//Euler  ",
        "half = 1/2 // x // y",
        "eq = a=b // an = in the value",
        "",
    });
    // The error text is streamed so that a failed parse says why. The assert also keeps value()
    // below from being asked of a failed result.
    ASSERT_TRUE(library.ok()) << library.error();
    ASSERT_EQ(library.value().Categories().size(), 1u);
    EXPECT_EQ(library.value().Categories()[0].name, "Mine");
    EXPECT_EQ(library.value().Find("Mine", "Pi2")->rec, (TConstRec{"6.2832", ""}));
    // The blanks at both ends of the line are gone: the name is "e" and the description is "Euler"
    // without its two trailing blanks.
    EXPECT_EQ(library.value().Find("Mine", "e")->rec, (TConstRec{"2.718", "Euler"}));
    // A single "/" does not end the value. The line splits at the first "//", so the value is
    // "1/2" and the second "//" stays inside the description " x // y".
    EXPECT_EQ(library.value().Find("Mine", "half")->rec, (TConstRec{"1/2", " x // y"}));
    // The name stops at the first "=", giving "eq". The second "=" belongs to the value "a=b" and
    // the third, after "//", to the description.
    EXPECT_EQ(library.value().Find("Mine", "eq")->rec, (TConstRec{"a=b", " an = in the value"}));
    // Four constants: Pi2, e, half and eq. The line before the section, the comment and the empty
    // line add nothing.
    EXPECT_EQ(library.value().Categories()[0].constants.size(), 4u);
}

// The written form is name=value, one blank, "//" and the description, with an empty line closing
// each section. Pi2 has no description and still gets its " //". In " one" the blank after "//" is
// part of the description, so it comes back out unchanged.
TEST(ConFile, WritesTheExactFormSorted) {
    // Sections and constants are both given out of order here, so the expected lines check the two
    // sorts at once: "[A]" before "[b]", and Pi2 before z.
    const auto library = ParseConFile({"[b]", "z = 26 //last", "Pi2 = 6.2832", "[A]", "k = 1 // one"});
    ASSERT_TRUE(library.ok()) << library.error();
    EXPECT_EQ(ConFileLines(library.value()),
              (Lines{"[A]", "k=1 // one", "", "[b]", "Pi2=6.2832 //", "z=26 //last", ""}));
}

// One round trip must lose nothing, and a second write must repeat the first. The default library
// suits this because some descriptions, such as Rydberg's " (1/m)", start with a blank that a
// trimming reader or writer would lose.
TEST(ConFile, ReadWriteReadIsStable) {
    const ConstantsLibrary first = DefaultLibrary();
    const Lines written = ConFileLines(first);
    const auto second = ParseConFile(written);
    ASSERT_TRUE(second.ok()) << second.error();
    // Compares the whole content, so names, values, descriptions and order must all survive the
    // trip.
    EXPECT_EQ(second.value().Categories(), first.Categories());
    EXPECT_EQ(ConFileLines(second.value()), written);
}

// ParseConFile gets bare lines, so its messages carry no file name or line number; ReadConFile
// puts those in front, as the next test shows. A duplicate is quoted as its second occurrence
// spells it: "MINE", not "Mine".
TEST(ConFile, FailsOnDuplicatesAndLinesWithoutEquals) {
    struct Case {
        const char* what;
        Lines lines;
        std::string message;
    };
    // In the first case another section stands between the two spellings, so the check has to look
    // at all earlier sections and not just the previous one. The last case holds a blank between
    // the brackets, which trims to an empty name.
    const Case cases[] = {
        {"section twice", {"[Mine]", "a = 1", "[other]", "[MINE]", "b = 2"}, DuplicateMessage("MINE")},
        {"name twice", {"[Mine]", "Pi2 = 6.2832", "pI2 = 6.28"}, DuplicateMessage("pI2")},
        {"no =", {"[Mine]", "a = 1", "just text"}, std::string(kMissingEquals) + "just text"},
        {"empty name", {"[Mine]", " = 1"}, std::string(kEmptyConstantName)},
        {"empty section name", {"[ ]"}, std::string(kEmptyCategory)},
    };
    for (const auto& c : cases) {
        const auto library = ParseConFile(c.lines);
        // A case that parses ends the whole test here, since there would be no error to compare;
        // the streamed text names the case.
        ASSERT_FALSE(library.ok()) << c.what;
        EXPECT_EQ(library.error(), c.message) << c.what;
    }
}

TEST(ConFile, AFileRefusalNamesTheFileAndLineAndQuotesEightyCharacters) {
    ScratchFolder folder;
    const std::string file = (folder / "lib.con").string();
    // 100000 characters, of which the message may show the first 80 followed by "...", so a huge
    // line can't flood the message.
    const std::string longLine(100000, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"no =", "[Mine]\r\na = 1\r\nfoo\r\n", file + ", line 3: " + std::string(kMissingEquals) + "foo"},
        {"long line", "[Mine]\n\n" + longLine + "\n",
         file + ", line 3: " + std::string(kMissingEquals) + std::string(80, 'x') + "..."},
        {"name twice", "[Mine]\nPi2 = 6.2832\npI2 = 6.28\n", file + ", line 3: " + DuplicateMessage("pI2")},
        // Text with no section at all is another kind of file, not an empty library.
        {"plain text", "Dear reader,\nthis is a letter.\n", file + ", line 1: " + std::string(kNotALibrary)},
    };
    for (const auto& c : cases) {
        // All cases reuse one file name, so the write has to replace the old bytes. Anything left
        // over would shift the line numbers expected above.
        numora::testing::WriteBytes(folder / "lib.con", c.bytes);
        const auto library = ReadConFile(folder / "lib.con");
        ASSERT_FALSE(library.ok()) << c.what;
        EXPECT_EQ(library.error(), c.message) << c.what;
    }
    // An empty file and one of comments are still an empty library.
    for (const char* bytes : {"", "\r\n\r\n", "; nothing yet\n"}) {
        numora::testing::WriteBytes(folder / "lib.con", bytes);
        const auto library = ReadConFile(folder / "lib.con");
        ASSERT_TRUE(library.ok()) << library.error();
        EXPECT_TRUE(library.value().Empty());
    }
}

// Reading sorts once at the end; the library must be the one that adding
// the constants one by one, each into its sorted place, gives.
TEST(ConFile, ReadingAnUnsortedFileGivesTheLibraryAddingOneByOneGives) {
    // Two headers in a row leave Zeta without constants, so an empty category is compared too.
    Lines lines = {"[Zeta]", "[alpha]"};
    for (int i = 0; i < 300; ++i) {
        // Multiplying by 7919 scatters the numbers, and because 7919 shares no factor with 1000
        // the 300 remainders all differ, so no name is refused as a duplicate. The first names are
        // Name_0, name919 and _N838: mixed case and underscores put the folded order to work.
        const std::string name = (i % 3 == 0 ? "Name_" : i % 3 == 1 ? "name" : "_N") + std::to_string((i * 7919) % 1000);
        lines.push_back(name + " = " + std::to_string(i) + " // d" + std::to_string(i));
    }
    // Position 150 lies after the two headers and 148 constants. Constants 0 to 147 therefore go
    // to alpha and 148 to 299 to Beta, which itself sorts between alpha and Zeta.
    lines.insert(lines.begin() + 150, "[Beta]");
    const auto read = ParseConFile(lines);
    ASSERT_TRUE(read.ok()) << read.error();

    ConstantsLibrary added;
    // Set before use, because the first line is a header.
    int category = -1;
    for (const std::string& line : lines) {
        if (line.front() == '[') {
            // Takes the text between the brackets and the index the category was given. The index
            // is taken anew at each header because sorted insertion moves categories: Zeta starts
            // at 0 and is pushed to 1 when alpha arrives.
            category = added.AddCategory(line.substr(1, line.size() - 2)).value();
            continue;
        }
        const auto eq = line.find('=');
        const auto mark = line.find("//");
        // The pieces keep their blanks. "Name_0 = 0 // d0" gives "Name_0 ", " 0 " and " d0";
        // AddConstant trims the first two and keeps the description's leading blank, as the parser
        // does.
        ASSERT_TRUE(added.AddConstant(category, line.substr(0, eq), line.substr(eq + 1, mark - eq - 1),
                                      line.substr(mark + 2))
                        .ok());
    }
    EXPECT_EQ(read.value().Categories(), added.Categories());
}

}  // namespace
}  // namespace numora::constants
