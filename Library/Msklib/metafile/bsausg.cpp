// The full-window viewer: a metafile played into the picture rectangle of the settings table with
// its own scale denominator (the picture is drawn at a round scale, centred, never larger than
// record 100 allows), clipping, pen widths as parallel strokes, line styles, colours, arcs and
// stroke-font texts. Settings and font are read afresh from the current folder on every call.
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/metafile/zgra.h"

#include "Library/Msklib/masks/window_calls.h"
#include "incl/bsaus.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace msk {

namespace {

// Picture files are small; anything larger than this is no metafile of this system.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Upper bound for the parallel strokes record 13 can ask for, since Bsline runs its loop once per
// stroke.
constexpr int kMaxStrokes = 16;

bool read_host_file(std::string_view legacy, std::string &bytes) {
    std::filesystem::path host;
    if (plat::map_legacy_path(legacy, host) != 0)
        return false;
    std::error_code ec;
    // On an error file_size returns the largest possible value, so a missing file fails this test
    // as well.
    if (std::filesystem::file_size(host, ec) > kMaxFileBytes)
        return false;
    return plat::slurp(host, bytes) == 0;
}

// Up to `max` leading numbers of a line, as the C library's scanf reads them; a value that is not
// finite ends the list.
int scan_numbers(const std::string &line, double *values, int max) {
    const char *p = line.c_str();
    int n = 0;
    while (n < max) {
        char *end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would otherwise end the list.
        errno = 0;
        const double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v) || errno == ERANGE)
            break;
        values[n++] = v;
        p = end;
    }
    return n;
}

} // namespace

// A last piece without a line end still counts as a line, while a final line feed adds no empty
// one: "a\r\nb" and "a\nb\n" both give "a" and "b". Empty input gives no lines.
std::vector<std::string> split_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = bytes.size();
        std::string l(bytes.substr(start, end - start));
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(std::move(l));
        start = end + 1;
    }
    return lines;
}

// The counts include the code line itself and must match what bsmeta_play consumes for each code,
// otherwise metafile_cut_at gets out of step with the play-back.
int metafile_record_lines(int code) {
    return code == 8 ? 3 : code == 0 ? 4 : 2;
}

std::size_t metafile_cut_at(std::string_view bytes) {
    const std::vector<std::string> lines = split_lines(bytes);
    // a last line without its line end is no whole line
    const std::size_t ended = lines.size() - (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
    // At least 1, because 0 means a whole file and an empty one has to be reported as cut.
    const std::size_t last = std::max<std::size_t>(lines.size(), 1);
    if (ended < 2)
        return last;
    std::size_t at = 2;
    while (at < ended) {
        double code = 0;
        // a line that holds no code is passed over with its argument line, as the viewers do
        const int c =
            scan_numbers(lines[at], &code, 1) == 1 && code == std::floor(code) ? trunc_int(code) : -1;
        const std::size_t n = static_cast<std::size_t>(metafile_record_lines(c));
        // With 5 ended lines and a two-line record starting at index 4, 4 + 2 exceeds 5, so the
        // record is incomplete and 5 is returned.
        if (at + n > ended)
            return last;
        if (c == 10)
            return 0; // the viewers stop at the end record
        at += n;
    }
    // Without an end record the file is whole only if its last line is ended too.
    return ended == lines.size() ? 0 : last;
}

void Bsmeld(std::string_view text) {
    // The text is centred in a line of 80 blanks and cut beyond that: 22 characters get (80 - 22)
    // / 2 = 29 blanks in front.
    std::string line(80, ' ');
    const std::size_t n = std::min<std::size_t>(text.size(), 80);
    line.replace((80 - n) / 2, n, text.substr(0, n));
    plat::message_box(line, "BSAUS", plat::BoxIcon::Error);
}

bool settings_from_lines(const std::vector<std::string> &lines) {
    auto line = [&](int n) {
        // Line numbers are 1-based, and a line past the end reads as empty, which then fails the
        // count of numbers.
        return n <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(n - 1)] : std::string();
    };
    double v[6];
    if (scan_numbers(line(1), v, 1) < 1)
        return false;
    bsaus.entry[1] = trunc_int(v[0]);
    if (scan_numbers(line(2), v, 2) < 2)
        return false;
    bsaus.width_cm = static_cast<float>(v[0]);
    bsaus.height_cm = static_cast<float>(v[1]);
    if (scan_numbers(line(3), v, 4) < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        bsaus.entry[2 + i] = trunc_int(v[i]);
    if (scan_numbers(line(4), v, 1) < 1)
        return false;
    bsaus.pixel_factor = static_cast<float>(v[0]);
    if (scan_numbers(line(5), v, 6) < 6)
        return false;
    for (int i = 0; i < 6; ++i)
        bsaus.entry[6 + i] = trunc_int(v[i]);
    const int limits = scan_numbers(line(14), v, 2);
    bsaus.limit_a = limits >= 1 ? trunc_int(v[0]) : 1;
    bsaus.limit_b = limits >= 2 ? trunc_int(v[1]) : 1;
    // Values that would divide by zero or draw nothing fall back to a working screen.
    // pixel and cell numbers of a real screen, so that no product of them reaches the int limits
    for (int i = 2; i <= 5; ++i)
        bsaus.entry[i] = std::clamp(bsaus.entry[i], -16384, 16384);
    for (int i = 6; i <= 11; ++i)
        bsaus.entry[i] = std::clamp(bsaus.entry[i], -1000, 1000);
    // Written as a negated comparison on the stored float, so it also catches a tiny number that
    // became 0 in the conversion.
    if (!(bsaus.pixel_factor > 0))
        bsaus.pixel_factor = 1;
    if (bsaus.limit_a < 1)
        bsaus.limit_a = 1;
    if (bsaus.limit_b < 1)
        bsaus.limit_b = 1;
    // The clamp above still lets 0 and negative counts through, and bsmeta_begin divides by
    // entries 10 and 11.
    if (bsaus.entry[10] < 1)
        bsaus.entry[10] = 25;
    if (bsaus.entry[11] < 1)
        bsaus.entry[11] = 80;
    if (!(bsaus.width_cm > 0))
        bsaus.width_cm = 24;
    if (!(bsaus.height_cm > 0))
        bsaus.height_cm = 18;
    return true;
}

int Bslcon() {
    std::string bytes;
    // The same message covers a file that can't be read and one whose required lines lack numbers.
    if (!read_host_file("bconf", bytes) || !settings_from_lines(split_lines(bytes))) {
        Bsmeld("Initialisierungsfile BCONF kann nicht geoeffnet werden!");
        return -1;
    }
    return 0;
}

int Bslzgr() {
    std::string bytes;
    if (!read_host_file("zgra.dat", bytes)) {
        Bsmeld("Characterfile kann nicht geoeffnet werden!");
        return -1;
    }
    if (!read_zgra_words(bytes, bsaus.font)) {
        Bsmeld("Lesefehler in ZGRA.DAT");
        return -1;
    }
    return 0;
}

// Start of a picture's play-back: state, picture rectangle and available size from the settings.
void bsmeta_begin() {
    const auto &e = bsaus.entry;
    // Pixel size of a text cell in whole numbers: with entries 4 and 3 at 639 and 349 and 80
    // columns by 25 rows, a cell is 8 by 14.
    const int cw = (e[4] + 1) / e[11], ch = (e[3] + 1) / e[10];
    // The rectangle is given in 1-based cells, both ends included. With that cell size, columns 1
    // to 80 give 0 to 639, and rows 19 to 24 give 14 * 18 = 252 to 14 * 24 - 1 = 335.
    bsaus.left = cw * (e[6] - 1);
    bsaus.right = cw * e[8] - 1;
    bsaus.top = ch * (e[9] - 1);
    bsaus.bottom = ch * e[7] - 1;
    // Centimetres per screen pixel times the pixel extent of the rectangle; record 1 fits the
    // picture into this size.
    bsaus.avail_w =
        bsaus.width_cm / static_cast<float>(e[4] + 1) * static_cast<float>(bsaus.right - bsaus.left);
    bsaus.avail_h =
        bsaus.height_cm / static_cast<float>(e[3] + 1) * static_cast<float>(bsaus.bottom - bsaus.top);
    bsaus.pw = bsaus.ph = 0;
    bsaus.scale_x = bsaus.scale_y = 1;
    bsaus.offset_x = bsaus.offset_y = bsaus.shift_x = bsaus.shift_y = 0;
    bsaus.cur_x = bsaus.cur_y = 0;
    bsaus.turn_over = false;
}

// Walks the records as pairs of code line and argument line. Some records change the scale,
// offsets, pen or text settings in bsaus, others draw with the values in force at that moment, so
// the order of the records decides the result. It ends at record 10 or when the lines run out.
void bsmeta_play(const std::vector<std::string> &lines) {
    bsmeta_begin();
    screen().set_colour(bsaus.colour);
    std::size_t next = 2; // the header lines are read and ignored
    auto get = [&](std::string &l) {
        if (next >= lines.size())
            return false;
        l = lines[next++];
        return true;
    };
    std::string code_line, args;
    const auto &e = bsaus.entry;
    while (get(code_line) && get(args)) {
        double code_value = 0;
        if (scan_numbers(code_line, &code_value, 1) < 1 || code_value != std::floor(code_value))
            continue; // no record code: skipped like an unknown one
        const int code = trunc_int(code_value);
        double v[10];
        const int nv = scan_numbers(args, v, 10);
        // Entries of v beyond nv are not set, so each case that reads them checks its count first;
        // a record with too few numbers is ignored.
        auto need = [&](int k) { return nv >= k; };
        // The scale before this record; record 2 multiplies it into the new one, the drawing
        // records use it as it stands.
        const float sx = bsaus.scale_x, sy = bsaus.scale_y;
        auto absolute = [&](float &x, float &y) {
            x = static_cast<float>(v[0] * sx + bsaus.shift_x + bsaus.offset_x);
            y = static_cast<float>(v[1] * sy + bsaus.offset_y + bsaus.shift_y);
        };
        float x = 0, y = 0;
        switch (code) {
        case 0: {
            // The two remaining lines of a skipped record are consumed here, so that the next read
            // starts on a code line.
            std::string skip;
            get(skip);
            get(skip);
            break;
        }
        case 1: {
            if (!need(2) || !(v[0] > 0) || !(v[1] > 0))
                break;
            bsaus.pw = static_cast<float>(v[0] * 2.54);
            bsaus.ph = static_cast<float>(v[1] * 2.54);
            // The tighter of the two directions decides, so the picture fits in both width and
            // height.
            const float s =
                std::min(bsaus.avail_w / bsaus.pw, bsaus.ph > 0 ? bsaus.avail_h / bsaus.ph : 0.0f);
            if (!(s > 0))
                break;
            // The denominator goes up to a multiple of 0.05: s = 0.3 gives 3.333 / 0.05 + 1 =
            // 67.67, cut to 67, hence 3.35. Adding 1 before cutting keeps the scale from exceeding
            // s.
            float d = 0.05f * static_cast<float>(trunc_int(1.0 / s / 0.05 + 1));
            // A smaller denominator would draw the picture larger than allowed, so the minimum
            // replaces it. It has to be set before record 1 to count here.
            if (bsaus.min_set && d <= bsaus.min_denominator)
                d = bsaus.min_denominator;
            if (!(d > 0))
                break;
            bsaus.denominator = d;
            bsaus.scale_x = bsaus.scale_y = 1 / d;
            break;
        }
        case 2: {
            if (!need(4))
                break;
            const double w = v[1] - v[0], h = v[3] - v[2];
            const int pxw = bsaus.right - bsaus.left, pxh = bsaus.bottom - bsaus.top;
            if (w == 0 || h == 0 || pxw <= 0 || pxh <= 0 || !(bsaus.avail_w > 0) || !(bsaus.avail_h > 0))
                break;
            // Makes the scale pixels per picture unit. With pw and w both 240, denominator 10.05
            // and 0.0375 cm a pixel, it is 1 / 10.05 / 0.0375 = 2.65. It builds on the scale left
            // by record 1, which therefore has to come first.
            bsaus.scale_x = static_cast<float>(sx * ((bsaus.pw / w) / (bsaus.avail_w / pxw)));
            bsaus.scale_y = static_cast<float>(sy * ((bsaus.ph / h) / (bsaus.avail_h / pxh)));
            // Half of the unused space goes in front. A picture larger than the rectangle gets 0
            // and starts at the edge, and Bsclip cuts off the rest.
            const int cx = std::max(0, trunc_int((pxw - w * bsaus.scale_x) / 2));
            const int cy = std::max(0, trunc_int((pxh - h * bsaus.scale_y) / 2));
            bsaus.offset_x = static_cast<float>(bsaus.left + cx - v[0] * bsaus.scale_x - e[2]);
            // The y offset counts upwards from the bottom of the screen, so once Bsline has turned
            // y over, the lower picture edge v[2] lands cy pixels above bsaus.bottom.
            bsaus.offset_y = static_cast<float>((e[3] - bsaus.bottom) + cy - v[2] * bsaus.scale_y);
            bsaus.turn_over = e[3] > e[5];
            break;
        }
        case 3:
            if (need(2)) {
                // Stored in pixels at the current scale, so a later change of scale does not alter
                // the shift.
                bsaus.shift_x = static_cast<float>(v[0] * sx);
                bsaus.shift_y = static_cast<float>(v[1] * sy);
            }
            break;
        case 4:
            if (need(2))
                absolute(bsaus.cur_x, bsaus.cur_y);
            break;
        case 5:
        case 12:
            if (need(2)) {
                x = static_cast<float>(bsaus.cur_x + v[0] * sx);
                y = static_cast<float>(bsaus.cur_y + v[1] * sy);
                // Code 5 draws from the current point; code 12 passes the end point twice and so
                // marks just that point. Codes 6 and 11 do the same with absolute coordinates.
                Bsline(code == 5 ? bsaus.cur_x : x, code == 5 ? bsaus.cur_y : y, x, y);
                bsaus.cur_x = x;
                bsaus.cur_y = y;
            }
            break;
        case 6:
        case 11:
            if (need(2)) {
                absolute(x, y);
                Bsline(code == 6 ? bsaus.cur_x : x, code == 6 ? bsaus.cur_y : y, x, y);
                bsaus.cur_x = x;
                bsaus.cur_y = y;
            }
            break;
        case 7:
            if (need(2)) {
                bsaus.cur_x = static_cast<float>(bsaus.cur_x + v[0] * sx);
                bsaus.cur_y = static_cast<float>(bsaus.cur_y + v[1] * sy);
            }
            break;
        case 8: {
            std::string text;
            // The count in the argument line is not used: the whole third line is drawn.
            if (!get(text))
                return;
            Bstext(text);
            break;
        }
        case 9:
            if (need(3)) {
                // The size takes the same factor as the picture size in record 1; the angle goes
                // to cos and sin in Bstext and so is in radians.
                bsaus.char_w = static_cast<float>(v[0] * 2.54);
                bsaus.char_h = static_cast<float>(v[1] * 2.54);
                bsaus.char_angle = static_cast<float>(v[2]);
            }
            break;
        case 10:
            return;
        case 13:
            if (need(1)) {
                static const float widths[6] = {0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f};
                const int pen = trunc_int(v[0]);
                const float w = pen >= 1 && pen <= 6 ? widths[pen - 1] : 0.18f;
                const float px_mm = bsaus.width_cm * 10 / static_cast<float>(bsaus.right + 1);
                // Pen width in pixels plus one, cut to a whole number: 24 cm over 640 pixels is
                // 0.375 mm a pixel, so pen 4 (0.5 mm) gives 2.33, hence 2 strokes, and pen 1 gives
                // 1.
                bsaus.strokes = std::clamp(trunc_int(w / px_mm + 1), 1, kMaxStrokes);
            }
            break;
        case 14:
            if (need(1)) {
                const int t = trunc_int(v[0]);
                screen().set_line_style(t == 2   ? 0xCCCC
                                        : t == 3 ? 0xFFF0
                                        : t == 4 ? 0xFF00
                                        : t == 5 ? 0xC7F8
                                                 : 0xFFFF);
            }
            break;
        case 15:
            if (need(8)) {
                float f[8];
                for (int i = 0; i < 8; ++i)
                    f[i] = static_cast<float>(v[i]);
                Bskrei(f);
            }
            break;
        case 91:
            if (need(1))
                bsaus.size_mode = trunc_int(v[0]);
            break;
        case 100:
            if (need(1)) {
                bsaus.min_denominator = static_cast<float>(v[0]);
                bsaus.min_set = true;
            }
            break;
        case 140:
            if (need(1)) {
                const int c = trunc_int(v[0]);
                if (c >= 0 && c <= 15) {
                    // Colour 7 is drawn as 0; numbers outside 0 to 15 leave the colour as it was.
                    // It is kept in bsaus because each line sets it again.
                    bsaus.colour = c == 7 ? 0 : c;
                    screen().set_colour(bsaus.colour);
                }
            }
            break;
        default:
            break;
        }
    }
}

int Bsmeta() {
    std::string bytes;
    if (!read_host_file(bsaus.name, bytes)) {
        Bsmeld("Fehler beim Oeffnen von Metafile!");
        return -1;
    }
    // a cut picture would pass for a whole one with a part missing
    if (metafile_cut_at(bytes) != 0) {
        Bsmeld("Metafile unvollstaendig (abgeschnitten)!");
        return -1;
    }
    bsmeta_play(split_lines(bytes));
    return 0;
}

void bsausg_start(std::string_view name) {
    // The name ends at a NUL if there is one, loses one leading blank and is held to 68
    // characters.
    std::string n(name.substr(0, name.find('\0')));
    if (!n.empty() && n.front() == ' ')
        n.erase(0, 1);
    if (n.size() > 68)
        n.resize(68);
    bsaus.name = n;
    bsaus.size_mode = 1;
    bsaus.strokes = 1;
    bsaus.colour = 0;
    bsaus.left = bsaus.top = 0;
    screen().set_line_style(0xFFFF);
}

int Bsausg(std::string_view name) {
    bsausg_start(name);
    // A picture that cannot be shown is said in the box and left out; the program and the input
    // the user has entered so far go on.
    const int result = Bslcon() != 0 || Bslzgr() != 0 || Bsmeta() != 0 ? 1 : 0;
    // Record 14 may have left a dashed style on the surface, which others draw on too.
    screen().set_line_style(0xFFFF);
    return result;
}

} // namespace msk
