// The compile-time literal conversion against the bytes of the published code page 850 for the
// letters of German texts and the box-drawing characters, and against the run-time conversion.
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

// Bytes of the published code page 850 for the characters German texts and the masks use.
TEST(Cp850Literal, TheTableHoldsThePublishedBytes) {
    struct Row {
        std::string_view converted;
        unsigned char byte;
    } rows[] = {
        {.converted = "ü"_cp850, .byte = 0x81}, {.converted = "ä"_cp850, .byte = 0x84},
        {.converted = "Ä"_cp850, .byte = 0x8E}, {.converted = "ö"_cp850, .byte = 0x94},
        {.converted = "Ö"_cp850, .byte = 0x99}, {.converted = "Ü"_cp850, .byte = 0x9A},
        {.converted = "ø"_cp850, .byte = 0x9B}, {.converted = "×"_cp850, .byte = 0x9E},
        {.converted = "«"_cp850, .byte = 0xAE}, {.converted = "»"_cp850, .byte = 0xAF},
        {.converted = "│"_cp850, .byte = 0xB3}, {.converted = "─"_cp850, .byte = 0xC4},
        {.converted = "┌"_cp850, .byte = 0xDA}, {.converted = "ß"_cp850, .byte = 0xE1},
        {.converted = "µ"_cp850, .byte = 0xE6}, {.converted = "°"_cp850, .byte = 0xF8},
        {.converted = "²"_cp850, .byte = 0xFD}, {.converted = "\u00A0"_cp850, .byte = 0xFF},
    };
    for (const Row &r : rows) {
        ASSERT_EQ(r.converted.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(r.converted[0]), r.byte) << static_cast<int>(r.byte);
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
