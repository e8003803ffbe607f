// The input's text form: wrong values and values that make no wall are refused with their line,
// and a file that cannot be made is refused in German.
#include "tovu/program/input_text.h"

#include "tovu/program/program_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tovu::test {
namespace {

TEST(TovuInputText, WrongValuesAreRefusedWithTheirLine) {
    struct Row {
        const char *text;
        const char *message;
    };
    const Row rows[] = {
        {.text = "EKW = 5\n", .message = "Zeile 1: Wert 5 außerhalb 1 bis 4"},
        {.text = "\nEKW = 1.5\n", .message = "Zeile 2: ganze Zahl erwartet"},
        {.text = "EHOK = abc\n", .message = "Zeile 1: Zahl erwartet: \"abc\" (EHOK)"},
        {.text = "EHOK = 0,5\n", .message = "Zeile 1: Zahl erwartet: \"0,5\" (Dezimalpunkt) (EHOK)"},
        {.text = "ENSCH(1) = 22\n", .message = "Zeile 1: Wert 22 außerhalb 0 bis 21"},
        {.text = "ESCH(22,1) = 1\n", .message = "Zeile 1: Index 22 von ESCH außerhalb 1 bis 21"},
        {.text = "EWR(24) = 1 2 3\n", .message = "Zeile 1: zu viele Werte für EWR"},
        {.text = "WANDTYP = 1\n", .message = "Zeile 1: unbekannter Name WANDTYP"},
        {.text = "EKEN2 = \"ABC\"\n", .message = "Zeile 1: Text länger als 2 Zeichen"},
        {.text = "R75(1) = 1\n", .message = "Zeile 1: R75 gehört in einen Block STUFE"},
        {.text = "STUFE 2\n", .message = "Zeile 1: Stufe 1 erwartet"},
        {.text = "STUFE 1\nEKW = 1\nENDE\n", .message = "Zeile 2: EKW gehört nicht in einen Block STUFE"},
        {.text = "STUFE 1\n", .message = "ENDE der Stufe 1 fehlt"},
        {.text = "EHOK = 1\n", .message = "keine Stufe angegeben"},
        {.text = "EHNN = inf\n", .message = "Zeile 1: Zahl \"inf\" ist keine endliche Zahl (EHNN)"},
        {.text = "EREP = 100.0 0.0 NaN 0.0 0.0\n",
         .message = "Zeile 1: Zahl \"NaN\" ist keine endliche Zahl (EREP)"},
        {.text = "EHOK = 1e39\n", .message = "Zeile 1: Zahl \"1e39\" ist keine endliche Zahl (EHOK)"},
        {.text = "\nEALZ(1) = 1e30\n", .message = "Zeile 2: Zahl 1e30 unzulässig groß (EALZ)"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        auto in = std::make_unique<TovuInput>();
        const std::string err = parse_tovu_input(r.text, *in);
        EXPECT_NE(err.find(r.message), std::string::npos) << err;
    }
}

// Values each fine as a number that make no wall: refused with the line that gave them, while the
// legitimate neighbours pass (an undrained clay has cohesion only; an excavation level at the
// anchor is no fault).
TEST(TovuInputText, ValuesThatMakeNoWallAreRefusedWithTheirLine) {
    struct Row {
        const char *from, *to;
        const char *message; // after "Zeile N: " of the changed line; "" when the text is accepted
    };
    const Row rows[] = {
        {"  EZAUS = 6.0", "  EZAUS = -6.0", "Aushubtiefe -6,00 m ungültig (Bauphase 2)"},
        {"  EZAUS = 6.0", "  EZAUS = 120.0", "Aushubtiefe 120,00 m ungültig (Bauphase 2)"},
        {"EALZ(1) = 1.5", "EALZ(1) = 8.0",
         "Anker 1 in 8,00 m liegt unter der Aushubsohle 6,00 m (Bauphase 2)"},
        {"EALZ(1) = 1.5", "EALZ(1) = 6.0", ""},
        {"ESCH(1,2) = 99.0  32.5  21.67 0.0", "ESCH(1,2) = 99.0  0.0  0.0 0.0",
         "Boden ohne Festigkeit: Reibungswinkel und Kohäsion 0 (Schicht 1 vor der Wand)"},
        {"ESCH(1,2) = 99.0  32.5  21.67 0.0", "ESCH(1,2) = 99.0  0.0  0.0 25.0", ""},
        {"ESCH(1,1) = 99.0  32.5", "ESCH(1,1) = 99.0  -10.0",
         "Reibungswinkel -10,00° ungültig (Schicht 1 hinter der Wand)"},
        {"ESCH(1,1) = 99.0  32.5", "ESCH(1,1) = 99.0  90.0",
         "Reibungswinkel 90,00° ungültig (Schicht 1 hinter der Wand)"},
        {"ESCH(1,1) = 99.0  32.5  21.67 0.0", "ESCH(1,1) = 99.0  32.5  21.67 -5.0",
         "Kohäsion -5,00 kN/m² ungültig (Schicht 1 hinter der Wand)"},
        // stage switches hold 1 (yes), 2 (no) or 0 (not set); the subgrade switch also 3
        {"  SLSW = 2 0 0", "  SLSW = 2 0 5", "Schalter SLSW(3) = 5 (zulässig 0 bis 2) (Bauphase 1)"},
        {"  R75(19) = 1 2", "  R75(19) = 7 2", "Schalter R75(19) = 7 (zulässig 0 bis 3) (Bauphase 1)"},
        {"  R75(19) = 1 2", "  R75(19) = 3 2", ""},
        {"  SGLEIT = 1 ", "  SGLEIT = 3 ", "Schalter SGLEIT = 3 (zulässig 0 bis 2) (Bauphase 2)"},
        // a stage's integers travel in eight-character fields
        {"  R75(19) = 1 2", "  R75(15) = 100000000\n  R75(19) = 1 2",
         "Wert 100000000 außerhalb -9999999 bis 99999999 (R75)"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.to);
        std::string text = sample_text("spundwand_verankert.txt");
        const std::size_t at = text.find(r.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(r.from), r.to);
        const auto line = std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n') + 1;
        auto in = std::make_unique<TovuInput>();
        EXPECT_EQ(parse_tovu_input(text, *in),
                  *r.message ? "Zeile " + std::to_string(line) + ": " + r.message : std::string());
    }
}

// A text that ends with "OHNE ANHANG" drops the tail of the file: a value given there for the tail
// (the envelope, its design, a stage's own loads) is refused with its line instead of being lost.
// Without "OHNE ANHANG" the same value is written and read.
TEST(TovuInputText, TailValueInATextWithoutTailIsRefusedWithItsLine) {
    const std::string sample = sample_text("traegerbohlwand_berme.txt");
    const std::size_t ohne = sample.find("OHNE ANHANG");
    ASSERT_NE(ohne, std::string::npos);
    const auto line_of = [](const std::string &text, std::size_t at) {
        return std::to_string(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n') + 1);
    };
    struct Row {
        const char *what;
        std::string text;
        const char *field; // the field named, "" when the text is accepted
        const char *line;  // the line that gives it
    };
    const std::string before = sample.substr(0, ohne), after = sample.substr(ohne);
    const std::string stage1 = "  EZAUS = 2.0\n";
    std::string own_loads = sample;
    own_loads.replace(own_loads.find(stage1), stage1.size(), stage1 + "  SLSW = 1 1 0\n");
    // clang-format off
    const Row rows[] = {
        {.what = "envelope before",     .text = before + "EHUELL = 1\n" + after,     .field = "EHUELL", .line = "EHUELL = 1"},
        {.what = "its design after",    .text = sample + "EHBEM = 1\nEHBER = 2\n", .field = "EHBEM",  .line = "EHBEM = 1"},
        {.what = "a stage's own loads", .text = own_loads,                          .field = "SLSW",   .line = "SLSW = 1 1 0"},
        {.what = "print switches",      .text = sample + "EDRU(29) = 1\n",          .field = "",       .line = ""},
    };
    // clang-format on
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        auto in = std::make_unique<TovuInput>();
        const std::string expected = *r.field
                                         ? "Zeile " + line_of(r.text, r.text.find(r.line)) + ": " + r.field +
                                               " steht im Anhang, den OHNE ANHANG (Zeile " +
                                               line_of(r.text, r.text.find("OHNE ANHANG")) + ") ausschließt"
                                         : "";
        EXPECT_EQ(parse_tovu_input(r.text, *in), expected);
    }
    auto in = std::make_unique<TovuInput>();
    ASSERT_EQ(parse_tovu_input(before + "EHUELL = 1\n", *in), "");
    EXPECT_TRUE(in->tail);
    EXPECT_EQ(in->image.EHUELL, 1);
}

// An input file in a folder that does not exist is refused in German, nothing written.
TEST_F(ProgramTree, InputFileInAMissingFolderIsRefusedInGerman) {
    auto in = std::make_unique<TovuInput>();
    ASSERT_EQ(parse_tovu_input(sample_text("spundwand_verankert.txt"), *in), "");
    const std::filesystem::path file = work() / "fehlt" / "x.dat";
    EXPECT_EQ(write_tovu_input(*in, file), "Datei " + file.string() + " nicht anlegbar: Ordner " +
                                               file.parent_path().string() + " gibt es nicht");
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

// A text without the kind of its wall is refused as such, not as a count the writer cannot hold.
TEST(TovuInputText, TextWithoutAWallKindIsRefused) {
    std::string text = sample_text("spundwand_verankert.txt");
    const std::size_t at = text.find("EKW = 4");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "# EKW");
    auto in = std::make_unique<TovuInput>();
    EXPECT_EQ(parse_tovu_input(text, *in), "Wandart EKW fehlt (1 bis 4)");
}

} // namespace
} // namespace tovu::test
