// The mask pictures from a readable source: the outlines of the cross-section types under the span
// table, written as metafiles whose sheet covers rows 19 to 24 of the screen, so that each outline
// lies in the cells where a click chooses its type; and sketches of lines and texts in the strip
// below a table.
#include "Program/Qel/input/picture_source.h"

#include "Library/Msklib/metafile/metafile.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

#include <algorithm>

#include <sstream>

namespace qel::input {

namespace {

// The strip: 80 columns of 3 sheet units, rows of 7.2 units down to row 24.
constexpr float kColUnits = 3.0f, kRowUnits = 7.2f;
// The picture is given a little smaller than the strip, so that the viewer shows it at scale 1.
constexpr float kShrink = 0.95f;

std::string numbers(std::initializer_list<float> v) {
    const std::vector<float> values(v);
    return msk::mcreal_text(static_cast<int>(values.size()), values);
}

void record(std::string &out, int code, const std::string &args) {
    out += (code < 10 ? " " : "") + std::to_string(code) + "\r\n" + args + "\r\n";
}

// Sheet units of a screen cell position in a strip that ends with row 24.
void sheet(float col, float row, float &x, float &y) {
    x = (col - 1.0f) * kColUnits;
    y = (25.0f - row) * kRowUnits;
}

bool in_strip(int first, float col, float row) {
    return col >= 1.0f && col <= 81.0f && row >= static_cast<float>(first) && row <= 25.0f;
}

} // namespace

bool read_picture_source(std::string_view text, PictureSource &source, std::string &error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        const std::string where = "Zeile " + std::to_string(no) + ": ";
        if (verb == "form") {
            std::string name;
            words >> name;
            std::vector<float> xy;
            float v = 0;
            while (words >> v) {
                if (v < 0.0f || v > 1.0f) {
                    error = where + "ein Punkt liegt außerhalb des Einheitsquadrats";
                    return false;
                }
                xy.push_back(v);
            }
            if (name.empty() || xy.size() < 4 || xy.size() % 2 != 0) {
                error = where + "\"form NAME x y x y ...\" mit mindestens zwei Punkten erwartet";
                return false;
            }
            source.forms[name] = xy;
        } else if (verb == "bild") {
            MaskPicture picture;
            words >> picture.name;
            if (!(words >> picture.first_row))
                picture.first_row = 19;
            if (picture.name.empty() || picture.first_row < 2 || picture.first_row > 24) {
                error = where + "\"bild NAME [ZEILE]\" mit einer ersten Zeile von 2 bis 24 erwartet";
                return false;
            }
            source.pictures.push_back(picture);
        } else if (verb == "typ") {
            TypePicture t;
            if (source.pictures.empty() || source.pictures.back().first_row != 19 ||
                !(words >> t.col >> t.width >> t.form) || t.col < 1 || t.width < 2 ||
                t.col + t.width - 1 > 80 || source.forms.count(t.form) == 0) {
                error = where +
                        "\"typ SPALTE BREITE FORM\" nach \"bild\" ab Zeile 19 mit einer bekannten Form "
                        "erwartet";
                return false;
            }
            source.pictures.back().types.push_back(t);
        } else if (verb == "linie") {
            std::vector<float> points;
            float v = 0;
            while (words >> v)
                points.push_back(v);
            bool inside = !source.pictures.empty() && points.size() >= 4 && points.size() % 2 == 0;
            for (std::size_t k = 0; inside && k + 1 < points.size(); k += 2)
                inside = in_strip(source.pictures.back().first_row, points[k], points[k + 1]);
            if (!inside) {
                error =
                    where +
                    "\"linie SPALTE ZEILE SPALTE ZEILE ...\" nach \"bild\" im Streifen des Bildes erwartet";
                return false;
            }
            source.pictures.back().lines.push_back(points);
        } else if (verb == "text") {
            SketchText t;
            std::string rest;
            const bool read = static_cast<bool>(words >> t.col >> t.row);
            std::getline(words, rest);
            const auto start = rest.find_first_not_of(' ');
            t.text = start == std::string::npos ? "" : plat::utf8_to_cp850(rest.substr(start));
            if (source.pictures.empty() || !read || t.text.empty() ||
                !in_strip(source.pictures.back().first_row, t.col, t.row)) {
                error = where + "\"text SPALTE ZEILE TEXT\" nach \"bild\" im Streifen des Bildes erwartet";
                return false;
            }
            source.pictures.back().texts.push_back(t);
        }
        // any other line is a remark
    }
    if (source.pictures.empty()) {
        error = "kein Bild in der Quelle";
        return false;
    }
    return true;
}

void form_point_cell(const TypePicture &t, float u, float v, float &col, float &row) {
    // Half a cell of margin on each side, so that the viewer's small shrink keeps the outline inside.
    col = static_cast<float>(t.col) + 0.5f + u * static_cast<float>(t.width - 1);
    row = 19.0f + 0.3f + (1.0f - v) * 3.4f;
}

std::string picture_metafile(const PictureSource &source, const MaskPicture &picture) {
    const int first = picture.first_row;
    const float rows = 25.0f - static_cast<float>(first);
    std::string out = "ANFANG METAFILE\r\n0 0\r\n";
    const float width_cm = 80.0f * kColUnits / 10.0f * kShrink,
                height_cm = rows * kRowUnits / 10.0f * kShrink;
    record(out, 1, numbers({width_cm / 2.54f, height_cm / 2.54f}));
    record(out, 2, numbers({0.0f, 80.0f * kColUnits, 0.0f, rows * kRowUnits}));
    record(out, 91, " 1");
    // Letters about two thirds of a cell high (the viewer takes the sizes times 2.54 as mm).
    record(out, 9, numbers({1.2f, 2.0f, 0.0f}));
    record(out, 13, " 1");
    auto text = [&](float col, float row, const std::string &t) {
        float x = 0, y = 0;
        sheet(col, row, x, y);
        record(out, 4, numbers({x, y}));
        out += " 8\r\n" + plat::fmt_i(static_cast<long long>(std::min<std::size_t>(t.size(), 99)), 2) +
               "\r\n" + t + "\r\n";
    };
    for (const TypePicture &t : picture.types) {
        const std::vector<float> &xy = source.forms.at(t.form);
        for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
            float col = 0, row = 0, x = 0, y = 0;
            form_point_cell(t, xy[k], xy[k + 1], col, row);
            sheet(col, row, x, y);
            record(out, k == 0 ? 4 : 6, numbers({x, y}));
        }
        text(static_cast<float>(t.col) + static_cast<float>(t.width) / 2.0f - 0.3f, 23.85f, t.form);
    }
    for (const std::vector<float> &line : picture.lines)
        for (std::size_t k = 0; k + 1 < line.size(); k += 2) {
            float x = 0, y = 0;
            sheet(line[k], line[k + 1], x, y);
            record(out, k == 0 ? 4 : 6, numbers({x, y}));
        }
    for (const SketchText &t : picture.texts)
        text(t.col, t.row, t.text);
    return out;
}

} // namespace qel::input
