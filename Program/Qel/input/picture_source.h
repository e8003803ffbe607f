// The readable source of the mask pictures (the type pictures under the span table, the sketches
// under the haunch and opening tables) and the metafiles made from it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qel::input {

// One type picture: an outline drawn into the cells from column `col`, `width` columns wide, rows
// 19 to 22, with its letter below in row 23.
struct TypePicture {
    int col = 0, width = 0;
    std::string form;
};
// A text of a sketch, starting at a screen cell position (column, row; fractions within a cell).
struct SketchText {
    float col = 0, row = 0;
    std::string text; // code page 850
};
// One picture: a strip of the screen from row `first_row` to row 24 over the whole width, with type
// pictures (only in the strip from row 19), lines through screen cell positions and texts.
struct MaskPicture {
    std::string name;
    int first_row = 19;
    std::vector<TypePicture> types;
    std::vector<std::vector<float>> lines; // column, row pairs
    std::vector<SketchText> texts;
};
struct PictureSource {
    std::map<std::string, std::vector<float>> forms; // x, y pairs in the unit square
    std::vector<MaskPicture> pictures;
};

// Reads the source; false with the line and the reason when it is wrong.
bool read_picture_source(std::string_view text, PictureSource &source, std::string &error);
// Screen cell position (column, row; fractions within the cell) of a point of a form drawn into a
// type picture.
void form_point_cell(const TypePicture &t, float u, float v, float &col, float &row);
// The metafile of one picture: its strip of the screen over the whole width.
std::string picture_metafile(const PictureSource &source, const MaskPicture &picture);

} // namespace qel::input
