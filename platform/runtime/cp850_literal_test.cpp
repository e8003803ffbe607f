// The compile-time literal conversion against the run time's own code page table and against the
// bytes of code page 850 for the letters of German texts and the box-drawing characters.
#include "platform/runtime/cp850_literal.h"

#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

using namespace plat::literals;

namespace {

// Converted by the compiler: the umlauts and ß, the guillemet of the page button, a frame corner.
static_assert("äöüÄÖÜß"_cp850 == "\x84\x94\x81\x8E\x99\x9A\xE1");
static_assert(" [»] "_cp850 == " [\xAF] ");
static_assert("┌─┐"_cp850 == "\xDA\xC4\xBF");
static_assert("plain ASCII"_cp850.size() == 11);
static_assert(""_cp850.size() == 0);

TEST(Cp850Literal, EveryCharacterOfTheCodePageComesBackAsItsByte) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(static_cast<char32_t>(plat::kCp850High[b - 0x80]), plat::cp850_to_unicode(static_cast<unsigned char>(b)));
    }
}

TEST(Cp850Literal, AgreesWithTheRunTimeConversion) {
    struct Row {
        const char *utf8;
        std::string_view converted;
    } rows[] = {
        {.utf8 = "Berechnung läuft", .converted = "Berechnung läuft"_cp850},
        {.utf8 = "STAHLBETONTRÄGER", .converted = "STAHLBETONTRÄGER"_cp850},
        {.utf8 = "Stützweite 5,25 m ø ²", .converted = "Stützweite 5,25 m ø ²"_cp850},
        {.utf8 = "║╔╗╚╝═", .converted = "║╔╗╚╝═"_cp850},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.converted, plat::utf8_to_cp850(r.utf8)) << r.utf8;
}

} // namespace
