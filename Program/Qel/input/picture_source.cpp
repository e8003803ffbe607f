// The type pictures of the span table: outlines of the cross-section types from a readable source,
// written as metafiles whose sheet covers rows 19 to 24 of the screen, so that each outline lies in
// the cells where a click chooses its type.
#include "Program/Qel/input/picture_source.h"

#include "Library/Msklib/metafile/metafile.h"

#include <sstream>

namespace qel::input {

namespace {

// The strip: 80 columns of 3 sheet units, 6 rows of 7.2 units; row 19 at the top.
constexpr float kColUnits = 3.0f, kRowUnits = 7.2f, kStripRows = 6.0f;
// The picture is given a little smaller than the strip, so that the viewer shows it at scale 1.
constexpr float kShrink = 0.95f;

std::string numbers(std::initializer_list<float> v) {
    const std::vector<float> values(v);
    return msk::mcreal_text(static_cast<int>(values.size()), values);
}

void record(std::string &out, int code, const std::string &args) {
    out += (code < 10 ? " " : "") + std::to_string(code) + "\r\n" + args + "\r\n";
}

// Sheet units of a screen cell position in the strip.
void sheet(float col, float row, float &x, float &y) {
    x = (col - 1.0f) * kColUnits;
    y = (19.0f + kStripRows - row) * kRowUnits;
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
            std::string name;
            words >> name;
            if (name.empty()) {
                error = where + "\"bild NAME\" erwartet";
                return false;
            }
            source.pictures.push_back({name, {}});
        } else if (verb == "typ") {
            TypePicture t;
            if (source.pictures.empty() || !(words >> t.col >> t.width >> t.form) || t.col < 1 || t.width < 2 ||
                t.col + t.width - 1 > 80 || source.forms.count(t.form) == 0) {
                error = where + "\"typ SPALTE BREITE FORM\" nach \"bild\" mit einer bekannten Form erwartet";
                return false;
            }
            source.pictures.back().second.push_back(t);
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

std::string picture_metafile(const PictureSource &source, const std::vector<TypePicture> &types) {
    std::string out = "ANFANG METAFILE\r\n0 0\r\n";
    const float width_cm = 80.0f * kColUnits / 10.0f * kShrink, height_cm = kStripRows * kRowUnits / 10.0f * kShrink;
    record(out, 1, numbers({width_cm / 2.54f, height_cm / 2.54f}));
    record(out, 2, numbers({0.0f, 80.0f * kColUnits, 0.0f, kStripRows * kRowUnits}));
    record(out, 91, " 1");
    // Letters about two thirds of a cell high (the viewer takes the sizes times 2.54 as mm).
    record(out, 9, numbers({1.2f, 2.0f, 0.0f}));
    record(out, 13, " 1");
    for (const TypePicture &t : types) {
        const std::vector<float> &xy = source.forms.at(t.form);
        for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
            float col = 0, row = 0, x = 0, y = 0;
            form_point_cell(t, xy[k], xy[k + 1], col, row);
            sheet(col, row, x, y);
            record(out, k == 0 ? 4 : 6, numbers({x, y}));
        }
        float x = 0, y = 0;
        sheet(static_cast<float>(t.col) + static_cast<float>(t.width) / 2.0f - 0.3f, 23.85f, x, y);
        record(out, 4, numbers({x, y}));
        out += " 8\r\n 1\r\n" + t.form + "\r\n";
    }
    return out;
}

} // namespace qel::input
