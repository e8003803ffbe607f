// The platform wrappers the mask library draws text through, sets colours and fonts with, and the
// 640 x 350 coordinates of the mask files turned into window pixels.
#pragma once

#include <string>
#include <string_view>

namespace msk {

// Draws the first n characters of text (n up to 80) in the current text colour and window font, the
// text's top-left corner at pixel (x, y) plus the offset of the resolution class (classes 0 and 1:
// 0; 2: -2; 3: +4; 4: +1). The text goes through Oemans first.
void outte68x(int y, int x, std::string_view text, int n);
// n characters of source, turned from the OEM into the ANSI code page unless the window font is an
// OEM font (its description's letter "T").
std::string Oemans(std::string_view source, int n);
// Sets drawing and text colour to colour index 0 to 15.
void tcolor(int index);
// Selects font description k (2 or 3; any other value selects 1); returns the window's font
// number, -1 when the font is not available.
int Fontwa(int k);
// The family of the old window system: 1, 2 or 3 there; here always 0, on which callers behave as
// on the first family.
int Winver();
// Colour depth of the screen in bits per pixel.
int Bitpix();
// A coordinate for a 640 x 350 screen in window pixels: Pixelx * x / 640 and Pixely * y / 350,
// rounded half away from zero.
int dostoqw(int x);
int dostoqy(int y);

} // namespace msk
