// The drawing surface of the program window: a framebuffer of colour indices of the 16-colour table
// with the primitives the mask library and the picture layer draw with. A glyph plane beside it
// records which character covers each pixel, so the screen can be read back as text cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// The standard table: 0 black, 1 dark blue, ... 7 light grey, 8 dark grey, ... 15 white.
const std::array<Rgb, 16> &colour_table();
// Index of the table colour nearest to an RGB value (exact for the 16 table values).
int colour_index(Rgb rgb);

// A bitmap font of fixed cell: glyph g (a code page 850 byte) has `height` rows, row bits from bit
// (width - 1) at the left to bit 0 at the right.
struct BitmapFont {
    int width = 0;
    int height = 0;
    const std::uint16_t *rows = nullptr; // 256 * height rows
    std::string_view name;               // e.g. "Terminus 10x20"
    bool ink(unsigned char glyph, int col, int row) const {
        return (rows[glyph * height + row] >> (width - 1 - col)) & 1u;
    }
};

// The fonts that come with the suite, smallest first.
const std::vector<const BitmapFont *> &builtin_fonts();
// The largest built-in font of at most w x h pixels (the smallest when none is that small).
const BitmapFont &largest_font_within(int width, int height);
// Pixel rows of a cell that the text font leaves free: the mask library draws labels 3 or 4 rows
// below the cell's top and the edge lines of buttons and sunken fields in its last 3 rows, so a
// glyph of at most (cell height - 6) rows never touches them.
inline constexpr int kCellTextMargin = 6;
// The text font of a character cell of w x h pixels: the largest built-in font at most w wide and
// h - kCellTextMargin high (the smallest when none is that small). An 8 x 14 cell gets 8 ink rows.
const BitmapFont &font_for_cell(int cell_width, int cell_height);
// The font of the box-drawing, shading and block characters (codes 176 to 223): the largest that
// fits the whole cell; its glyphs are stretched over the cell's height so that lines join.
const BitmapFont &graphics_font_for_cell(int cell_width, int cell_height);

// A saved pixel rectangle: colour indices and glyph tags, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colours;
    std::vector<std::uint16_t> glyphs;
};

inline constexpr int kMaxImageSide = 16384;

enum class PutMode { Copy, And, Or, Xor };

// Glyph tag of a pixel: 0 = no character; otherwise bits 0-7 the code page 850 byte, bit 8 set, and
// bit 9 set where the glyph has ink (the pixel shows the text colour).
inline constexpr std::uint16_t kGlyphTagged = 0x100;
inline constexpr std::uint16_t kGlyphInk = 0x200;

// Storage handed out zeroed by the allocator (calloc) and not written again on construction: a fresh
// surface of a program that draws little (a batch run) then costs no page of memory it never touches.
// Only for vectors made whole at their size: one grown inside its capacity would keep old values.
template <class T> struct ZeroedAllocator {
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>);
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U> &) noexcept {}
    T *allocate(std::size_t n) {
        if (void *p = std::calloc(n, sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, std::size_t) noexcept { std::free(p); }
    // value-initialisation is left to calloc's zero bytes, the values of the elements it creates
    template <class U> void construct(U *) noexcept {}
    template <class U, class... Args> void construct(U *p, Args &&...args) {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> friend bool operator==(const ZeroedAllocator &, const ZeroedAllocator<U> &) noexcept {
        return true;
    }
};

// All drawing calls lock the surface, so a window thread may copy it while the worker draws.
// Coordinates are pixels, x to the right and y downwards from the top-left corner; rectangles and line
// end points are inclusive, and everything is clipped to the surface.
class Surface {
public:
    explicit Surface(int width = 640, int height = 350);

    int width() const;
    int height() const;
    // New size; the surface is cleared to colour 0.
    void resize(int width, int height);

    // Current colour for fills, lines and text.
    void set_colour(int index); // 0-15; other values use their low 4 bits
    void set_rgb(Rgb rgb);      // nearest table colour
    int colour() const;

    // Character cell of the text screen; picks the built-in fonts of the cell and the text advance.
    void set_cell_size(int cell_width, int cell_height);
    int advance() const;
    int cell_height() const;
    const BitmapFont &font() const;
    // Another text font for the letters, drawn `leading` blank rows below the text's y, until the next
    // set_cell_size (the mask library fits it to where its labels stand in the cell).
    void set_text_face(const BitmapFont &font, int leading);
    // Font by its description text "t'Face'h<height>w<width>[b]": font number (1) or -1 when the text
    // is no font description. The glyphs always come from the font of the cell; a face whose name
    // does not begin with "T" is not an OEM font (callers then hand in converted text).
    int select_font(std::string_view description);
    bool oem_font() const;

    // Text with its top-left corner at (x, y); each character advances one cell width. The background
    // stays as it is; the text stops at a NUL byte and after 80 characters.
    void text(int x, int y, std::string_view cp850);

    void fill_rect(int x1, int y1, int x2, int y2);
    void move_to(int x, int y);
    void line_to(int x, int y);
    // 16-bit line style, bit 15 first, one bit per step along the longer axis, restarting at every
    // line; returns the previous style. 0xFFFF is solid.
    std::uint16_t set_line_style(std::uint16_t mask);
    void set_pixel(int x, int y);

    // Bytes an image of the rectangle takes (the callers keep it for their buffer bookkeeping).
    std::size_t image_size(int x1, int y1, int x2, int y2) const;
    // Throws std::length_error for a rectangle wider or higher than kMaxImageSide pixels.
    Image get_image(int x1, int y1, int x2, int y2) const;
    // Puts an image back with its top-left corner at (x, y). Copy restores colours and glyph tags; AND,
    // OR and XOR combine the colour indices bitwise and keep the glyph tags in place.
    void put_image(int x, int y, const Image &image, PutMode mode = PutMode::Copy);

    // Reading back.
    int pixel(int x, int y) const;              // colour index, -1 outside
    std::uint16_t glyph(int x, int y) const;    // glyph tag, 0 outside
    std::vector<std::uint8_t> snapshot() const; // all colour indices row by row
    Image planes() const;                       // the whole surface, both planes, taken at once
    std::uint64_t generation() const;           // changes on every drawing call

private:
    void plot(int x, int y);
    void touch() { ++generation_; }

    mutable std::mutex mutex_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> colours_;
    std::vector<std::uint16_t, ZeroedAllocator<std::uint16_t>> glyphs_;
    // no glyph written since the storage came zeroed: clearing glyphs then touches no memory
    bool glyphs_zero_ = true;
    int colour_ = 15;
    int cell_width_ = 8, cell_height_ = 14;
    const BitmapFont *font_ = nullptr;
    const BitmapFont *graphics_font_ = nullptr;
    int leading_ = 0;
    bool oem_font_ = true;
    int cur_x_ = 0, cur_y_ = 0;
    std::uint16_t style_ = 0xFFFF;
    std::uint64_t generation_ = 0;
};

// The text screen laid over the surface: 80 columns and 25 rows over a text area of width x height
// pixels from (left, top). Column c starts at left + (c - 1) * width / 80 (single precision, truncated).
struct CellGrid {
    int left = 0, top = 0, width = 640, height = 350;
    int columns = 80, rows = 25;
    int column_x(int column) const; // 1-based
    int row_y(int row) const;       // 1-based
};

// The screen read back as cells: per cell the character whose glyph tag covers most of its pixels
// (blank when none), the most frequent ink colour of that character (or -1) and the most frequent
// colour of the other pixels.
struct CellDump {
    std::vector<std::string> lines; // code page 850 bytes, `columns` characters each
    std::vector<std::string> fg;    // one hex digit per cell, "." for no ink
    std::vector<std::string> bg;    // one hex digit per cell
    // The text lines in UTF-8 (trailing blanks kept), one per row.
    std::vector<std::string> utf8_lines() const;
    // Lines, then the two colour layers, each under a heading line.
    std::string to_string() const;
};
CellDump dump_cells(const Surface &surface, const CellGrid &grid);

// Writes the surface as an indexed PNG with the 16-colour palette; false when the file cannot be
// written (the reason in *error when given).
bool write_png(const Surface &surface, const std::string &path, std::string *error = nullptr);

} // namespace plat
