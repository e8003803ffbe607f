// Code pages at the edges of the system: texts are code page 850 (OEM) inside, UTF-8 towards the
// terminal, the log, argv and files meant for people, and code page 1252 (ANSI) where the programs
// hand texts to the window system or read its settings.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The character of a code page 850 byte (0x00-0x7F are ASCII and the control codes).
char32_t cp850_to_unicode(unsigned char byte);
// The code page 850 byte of a character, or -1 when the code page has none.
int unicode_to_cp850(char32_t c);

// Code page 850 <-> UTF-8. A character that code page 850 lacks becomes a near ASCII form where
// there is one (typographic quotes and dashes, the euro sign as "E") and `fallback` otherwise;
// bytes that are not valid UTF-8 become `fallback` too.
std::string cp850_to_utf8(std::string_view oem);
std::string utf8_to_cp850(std::string_view utf8, char fallback = '?');

// True when the bytes are valid UTF-8 (plain ASCII is).
bool is_valid_utf8(std::string_view s);

// Code page 1252 <-> UTF-8, with the same rules.
std::string cp1252_to_utf8(std::string_view ansi);
std::string utf8_to_cp1252(std::string_view utf8, char fallback = '?');

// OEM (850) <-> ANSI (1252), byte for byte, so a fixed-width text keeps its width. Characters
// missing on the other side get a near form: box drawing becomes "-", "|" and "+", shading "#".
std::string oem_to_ansi(std::string_view oem);
std::string ansi_to_oem(std::string_view ansi);
char oem_to_ansi(char oem);
char ansi_to_oem(char ansi);

} // namespace plat
