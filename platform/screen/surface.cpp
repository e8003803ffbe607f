// The drawing primitives of the program window on a colour-index framebuffer. Every primitive clips
// to the surface and keeps the glyph plane current, so that saved and restored areas carry their
// texts with them.
#include "platform/screen/surface.h"

#include "platform/runtime/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plat {

// Two parallel planes, addressed as y * width_ + x, hold a colour index and a glyph tag for each
// pixel. The setters store colour, fonts, line style and pen position, and the later drawing calls
// read them. Methods that use this state take mutex_ themselves, except plot, which relies on its
// caller holding it. While glyphs_zero_ is true the tag plane holds only zeros and erasing it can
// be skipped, so whatever writes a non-zero tag must clear the flag.
const std::array<Rgb, 16> &colour_table() {
    static const std::array<Rgb, 16> table{{{0, 0, 0},
                                            {0, 0, 128},
                                            {0, 128, 0},
                                            {0, 128, 128},
                                            {128, 0, 0},
                                            {128, 0, 128},
                                            {128, 128, 0},
                                            {192, 192, 192},
                                            {128, 128, 128},
                                            {0, 0, 255},
                                            {0, 255, 0},
                                            {0, 255, 255},
                                            {255, 0, 0},
                                            {255, 0, 255},
                                            {255, 255, 0},
                                            {255, 255, 255}}};
    return table;
}

// Picks the table entry with the smallest squared distance; best_d is -1 until the first entry is
// measured. On a tie the lower index wins: a grey of 160 is 3072 away from both entry 7 (192) and
// entry 8 (128), and gives 7.
int colour_index(Rgb rgb) {
    const auto &t = colour_table();
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        long dr = rgb.r - t[i].r, dg = rgb.g - t[i].g, db = rgb.b - t[i].b;
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// The last fitting font in list order wins, so the result is the largest only while builtin_fonts
// lists them by rising size. If none fits, the first is returned although it exceeds the cell. The
// list must not be empty.
const BitmapFont &largest_font_within(int width, int height) {
    const auto &fonts = builtin_fonts();
    const BitmapFont *best = fonts.front();
    for (const BitmapFont *f : fonts)
        if (f->width <= width && f->height <= height)
            best = f;
    return *best;
}

namespace {

// Box-drawing, shading and block characters: drawn over the whole cell so that they join.
bool cell_graphic(unsigned char c) {
    return c >= 176 && c <= 223;
}

} // namespace

// The margin comes off the height only, so letters leave some rows of the cell free, while
// graphics_font_for_cell may use the full height.
const BitmapFont &font_for_cell(int cell_width, int cell_height) {
    return largest_font_within(cell_width, cell_height - kCellTextMargin);
}

const BitmapFont &graphics_font_for_cell(int cell_width, int cell_height) {
    return largest_font_within(cell_width, cell_height);
}

Surface::Surface(int width, int height) {
    resize(width, height);
    // Sets both font pointers, which text() and font() follow without a null test.
    set_cell_size(8, 14);
}

int Surface::width() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int Surface::height() const {
    std::lock_guard lock(mutex_);
    return height_;
}

void Surface::resize(int width, int height) {
    std::lock_guard lock(mutex_);
    // At least one pixel each way, so that width_ - 1 and height_ - 1 remain valid clipping
    // limits.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // new zeroed storage in place of clearing the old
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    colours_ = decltype(colours_)(n);
    glyphs_ = decltype(glyphs_)(n);
    // The only place where the flag becomes true again; text() and put_image() can only lower it.
    // Colour, fonts and line style survive a resize, the picture and the pen position do not.
    glyphs_zero_ = true;
    cur_x_ = cur_y_ = 0;
    touch();
}

void Surface::set_colour(int index) {
    std::lock_guard lock(mutex_);
    colour_ = index & 15;
}

// Takes no lock itself, because set_colour does and colour_index reads only the fixed table.
void Surface::set_rgb(Rgb rgb) {
    set_colour(colour_index(rgb));
}

int Surface::colour() const {
    std::lock_guard lock(mutex_);
    return colour_;
}

// Chooses both fonts anew and drops the leading, so a face given to set_text_face is lost here and
// has to be set again afterwards.
void Surface::set_cell_size(int cell_width, int cell_height) {
    std::lock_guard lock(mutex_);
    cell_width_ = std::max(cell_width, 1);
    cell_height_ = std::max(cell_height, 1);
    font_ = &font_for_cell(cell_width_, cell_height_);
    graphics_font_ = &graphics_font_for_cell(cell_width_, cell_height_);
    leading_ = 0;
}

// Only the address is kept, so the font must outlive its use by the surface. Line graphics
// continue to use the font chosen by set_cell_size.
void Surface::set_text_face(const BitmapFont &font, int leading) {
    std::lock_guard lock(mutex_);
    font_ = &font;
    leading_ = std::max(leading, 0);
}

int Surface::cell_height() const {
    std::lock_guard lock(mutex_);
    return cell_height_;
}

int Surface::advance() const {
    std::lock_guard lock(mutex_);
    return cell_width_;
}

const BitmapFont &Surface::font() const {
    std::lock_guard lock(mutex_);
    return *font_;
}

// Only the first letter of the face matters, and it decides whether text() takes its bytes as they
// are or converts them from ANSI. The shortest valid form is four bytes, such as t'X'. The result
// is 1 on success and -1 otherwise, in which case the previous setting stays.
int Surface::select_font(std::string_view description) {
    // t'<face>' followed by size letters; anything else names no font.
    if (description.size() < 4 || (description[0] != 't' && description[0] != 'T') || description[1] != '\'')
        return -1;
    auto close = description.find('\'', 2);
    if (close == std::string_view::npos || close == 2)
        return -1;
    std::lock_guard lock(mutex_);
    char first = description[2];
    oem_font_ = first == 'T' || first == 't';
    return 1;
}

bool Surface::oem_font() const {
    std::lock_guard lock(mutex_);
    return oem_font_;
}

void Surface::text(int x, int y, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    const int adv = cell_width_;
    // At most 80 bytes are drawn, and a zero byte ends the text earlier.
    std::size_t n = std::min<std::size_t>(bytes.size(), 80);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0)
            break;
        // Has to come before the cell_graphic test and the glyph lookup, since both work on OEM
        // codes.
        if (!oem_font_)
            c = static_cast<unsigned char>(ansi_to_oem(static_cast<char>(c)));
        // Letters in the text font; line graphics stretched from the cell font over the cell's height.
        const bool graphic = cell_graphic(c);
        const BitmapFont &f = graphic ? *graphics_font_ : *font_;
        const int rows = graphic ? cell_height_ : f.height;
        const int top = graphic ? 0 : leading_;
        // Centres a glyph narrower than the cell: 8 pixels in a cell of 10 start at column 1. A
        // wider glyph starts at 0 and is cut at the cell's edge.
        const int pad = std::max(0, (adv - f.width) / 2);
        // Positions in 64 bits: a text far outside the surface must not overflow.
        const long long x0 = static_cast<long long>(x) + static_cast<long long>(i) * adv;
        // Cells further on lie further right, so the loop can end here. A cell left of the surface
        // is only skipped, as later ones may be visible.
        if (x0 >= width_)
            break;
        if (x0 + adv <= 0)
            continue;
        // the cell's columns on the surface, and those the glyph's bits cover
        const int from = static_cast<int>(std::max(0LL, -x0));
        // Example: with x0 = -3 and a cell 8 wide, from is 3 and to is 8 on a wide enough surface,
        // so the cell's last five columns are drawn at 0 to 4.
        const int to = static_cast<int>(std::min<long long>(adv, width_ - x0));
        const int ink_from = std::max(from, pad), ink_to = std::min(to, pad + f.width);
        // The plain tag marks the cell's pixels between the strokes, so a dump can recognise the
        // character there too. Their colour is left alone, which makes the text transparent.
        const auto blank = static_cast<std::uint16_t>(c | kGlyphTagged);
        const auto inked = static_cast<std::uint16_t>(blank | kGlyphInk);
        const auto colour = static_cast<std::uint8_t>(colour_);
        for (int row = 0; row < rows; ++row) {
            const long long py = static_cast<long long>(y) + top + row;
            if (py < 0 || py >= height_)
                continue;
            // Stretching repeats glyph rows: for a 14-row font in a 16-row cell, rows 0 and 1 both
            // read glyph row 0, and row 15 reads row 13.
            const int glyph_row = graphic ? row * f.height / rows : row;
            // One entry per glyph row, with the leftmost pixel in bit f.width - 1.
            const unsigned bits = f.rows[c * f.height + glyph_row];
            // glyph[k] and paint[k] are the pixel of the cell's column from + k
            const std::size_t line =
                static_cast<std::size_t>(py) * width_ + static_cast<std::size_t>(x0 + from);
            std::uint16_t *glyph = glyphs_.data() + line;
            std::uint8_t *paint = colours_.data() + line;
            std::fill(glyph, glyph + (to - from), blank);
            glyphs_zero_ = false;
            for (int col = ink_from; col < ink_to; ++col)
                if ((bits >> (f.width - 1 - (col - pad))) & 1u) {
                    glyph[col - from] = inked;
                    paint[col - from] = colour;
                }
        }
    }
    touch();
}

void Surface::fill_rect(int x1, int y1, int x2, int y2) {
    std::lock_guard lock(mutex_);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    // Without this test a rectangle beside the surface would give a negative width, which becomes
    // a huge count when cast. An empty height needs no test, as the row loop then does not run.
    if (x1 <= x2) {
        // row by row: the masks fill whole screens cell by cell
        const auto colour = static_cast<std::uint8_t>(colour_);
        const auto n = static_cast<std::size_t>(x2 - x1 + 1);
        for (int y = y1; y <= y2; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x1;
            std::fill_n(colours_.begin() + at, n, colour);
            // Painting over text must also remove its tags, or a dump would still report the
            // covered characters.
            if (!glyphs_zero_)
                std::fill_n(glyphs_.begin() + at, n, std::uint16_t{0});
        }
    }
    touch();
}

void Surface::move_to(int x, int y) {
    std::lock_guard lock(mutex_);
    cur_x_ = x;
    cur_y_ = y;
}

// Takes no lock: set_pixel and line_to already hold it when they call.
void Surface::plot(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    colours_[at] = static_cast<std::uint8_t>(colour_);
    if (!glyphs_zero_)
        glyphs_[at] = 0;
}

void Surface::line_to(int x, int y) {
    std::lock_guard lock(mutex_);
    // Only an unbroken horizontal line can be filled at once; a dashed one has to step through its
    // mask pixel by pixel. Both end points are drawn.
    if (y == cur_y_ && style_ == 0xFFFF) {
        // a solid row (the masks' rules and frames): its pixels at once
        if (y >= 0 && y < height_) {
            const int from = std::max(std::min(x, cur_x_), 0), to = std::min(std::max(x, cur_x_), width_ - 1);
            if (from <= to) {
                const std::size_t at = static_cast<std::size_t>(y) * width_ + from;
                const auto n = static_cast<std::size_t>(to - from + 1);
                std::fill_n(colours_.begin() + at, n, static_cast<std::uint8_t>(colour_));
                if (!glyphs_zero_)
                    std::fill_n(glyphs_.begin() + at, n, std::uint16_t{0});
            }
        }
        // cur_y_ already equals y on this path.
        cur_x_ = x;
        touch();
        return;
    }
    // 64-bit steps, so that end points far outside the surface do not overflow.
    long long x0 = cur_x_, y0 = cur_y_;
    // Bresenham's walk for all directions, with dy held negative so that one error term serves
    // both axes. From (0,0) to (4,2), dx = 4, dy = -2 and err starts at 2; the walk visits (0,0),
    // (1,1), (2,1), (3,2) and (4,2).
    const long long dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    long long err = dx + dy;
    // The mask is read from its top bit down, repeats after 16 pixels and starts afresh with each
    // call. It also advances over clipped pixels, so clipping does not shift the dashes.
    int bit = 15;
    for (;;) {
        if (((style_ >> bit) & 1u) && x0 >= 0 && y0 >= 0 && x0 < width_ && y0 < height_)
            plot(static_cast<int>(x0), static_cast<int>(y0));
        bit = bit == 0 ? 15 : bit - 1;
        if (x0 == x && y0 == y)
            break;
        // Once the walk has left the surface in its own direction no further step can come back.
        if ((sx > 0 ? x0 >= width_ : x0 < 0) || (sy > 0 ? y0 >= height_ : y0 < 0))
            break;
        // Both tests use the doubled error from before this step, so one pass can move along both
        // axes, which gives a diagonal step.
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // The pen goes to the requested end even if the walk stopped at the edge, so that a following
    // line_to starts from the right point.
    cur_x_ = x;
    cur_y_ = y;
    touch();
}

// Returns the previous mask so that a caller can put it back. 0xFFFF means solid and allows the
// fast path in line_to.
std::uint16_t Surface::set_line_style(std::uint16_t mask) {
    std::lock_guard lock(mutex_);
    std::uint16_t old = style_;
    style_ = mask;
    return old;
}

void Surface::set_pixel(int x, int y) {
    std::lock_guard lock(mutex_);
    plot(x, y);
    touch();
}

// Corners may come in either order and both count: (0,0) to (9,4) is 10 x 5 pixels at 3 bytes each
// plus 8, thus 158. No member is read, so no lock is needed.
std::size_t Surface::image_size(int x1, int y1, int x2, int y2) const {
    const std::size_t w = static_cast<std::size_t>(std::llabs(static_cast<long long>(x2) - x1) + 1);
    const std::size_t h = static_cast<std::size_t>(std::llabs(static_cast<long long>(y2) - y1) + 1);
    return 8 + w * h * (sizeof(std::uint8_t) + sizeof(std::uint16_t));
}

Image Surface::get_image(int x1, int y1, int x2, int y2) const {
    std::lock_guard lock(mutex_);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Sizes in 64 bits; a rectangle no screen can have is refused instead of overflowing.
    const long long w = static_cast<long long>(x2) - x1 + 1, h = static_cast<long long>(y2) - y1 + 1;
    // Checked before the sizes are narrowed to int and before any memory is requested.
    if (w > kMaxImageSide || h > kMaxImageSide)
        throw std::length_error("Bildausschnitt zu gro\xE1: " + std::to_string(w) + " x " +
                                std::to_string(h));
    Image img;
    img.width = static_cast<int>(w);
    img.height = static_cast<int>(h);
    img.colours.assign(static_cast<std::size_t>(img.width) * img.height, 0);
    img.glyphs.assign(img.colours.size(), 0);
    // Parts outside the surface come back as colour 0 without text.
    const int ya = std::max(y1, 0), yb = std::min(y2, height_ - 1);
    const int xa = std::max(x1, 0), xb = std::min(x2, width_ - 1);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // The target is counted from the unclipped corner, so the visible part keeps its
            // place: with x1 = -2, surface column 0 lands in image column 2.
            const std::size_t from = static_cast<std::size_t>(y) * width_ + x;
            const std::size_t to = static_cast<std::size_t>(static_cast<long long>(y) - y1) * img.width +
                                   static_cast<std::size_t>(static_cast<long long>(x) - x1);
            img.colours[to] = colours_[from];
            img.glyphs[to] = glyphs_[from];
        }
    return img;
}

void Surface::put_image(int x, int y, const Image &image, PutMode mode) {
    std::lock_guard lock(mutex_);
    // An image whose planes are shorter than its size says is not put at all.
    const std::size_t n = static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0);
    // The glyph plane matters only for Copy, so the other modes accept an image without one.
    // Negative sizes count as 0 and draw nothing.
    if (image.colours.size() < n || (mode == PutMode::Copy && image.glyphs.size() < n))
        return;
    for (int r = 0; r < image.height; ++r) {
        const long long py = static_cast<long long>(y) + r;
        if (py < 0 || py >= height_)
            continue;
        for (int c = 0; c < image.width; ++c) {
            const long long px = static_cast<long long>(x) + c;
            if (px < 0)
                continue;
            if (px >= width_)
                break;
            const std::size_t from = static_cast<std::size_t>(r) * image.width + c;
            const std::size_t to = static_cast<std::size_t>(py) * width_ + px;
            const std::uint8_t src = image.colours[from];
            switch (mode) {
            case PutMode::Copy:
                colours_[to] = src;
                glyphs_[to] = image.glyphs[from];
                // One non-zero tag is enough to lower the flag; otherwise later fills would leave
                // that tag standing.
                glyphs_zero_ = glyphs_zero_ && image.glyphs[from] == 0;
                break;
            case PutMode::And:
                // The combining modes change colours only, and the tags beneath stay.
                colours_[to] &= src;
                break;
            case PutMode::Or:
                colours_[to] = static_cast<std::uint8_t>((colours_[to] | src) & 15);
                break;
            case PutMode::Xor:
                // Applying the same image twice restores indices of 0 to 15: 5 ^ 3 = 6 and 6 ^ 3 =
                // 5.
                colours_[to] = static_cast<std::uint8_t>((colours_[to] ^ src) & 15);
                break;
            }
        }
    }
    touch();
}

// Outside the surface the answer is -1, which no stored colour can equal.
int Surface::pixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    return colours_[static_cast<std::size_t>(y) * width_ + x];
}

// Outside the surface the answer is 0, the same as for a pixel without text.
std::uint16_t Surface::glyph(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return glyphs_[static_cast<std::size_t>(y) * width_ + x];
}

std::vector<std::uint8_t> Surface::snapshot() const {
    std::lock_guard lock(mutex_);
    return {colours_.begin(), colours_.end()};
}

// Copies both planes under one lock, so colours and tags belong to the same state. Separate calls
// to pixel() and glyph() could have a drawing call between them.
Image Surface::planes() const {
    std::lock_guard lock(mutex_);
    return Image{width_, height_, {colours_.begin(), colours_.end()}, {glyphs_.begin(), glyphs_.end()}};
}

std::uint64_t Surface::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

} // namespace plat
