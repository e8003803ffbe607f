// The readable source of the type pictures under the span table and the metafiles made from it.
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
struct PictureSource {
    std::map<std::string, std::vector<float>> forms; // x, y pairs in the unit square
    std::vector<std::pair<std::string, std::vector<TypePicture>>> pictures;
};

// Reads the source; false with the line and the reason when it is wrong.
bool read_picture_source(std::string_view text, PictureSource &source, std::string &error);
// Screen cell position (column, row; fractions within the cell) of a point of a form drawn into a
// type picture.
void form_point_cell(const TypePicture &t, float u, float v, float &col, float &row);
// The metafile of one picture: the strip of rows 19 to 24 over the whole width.
std::string picture_metafile(const PictureSource &source, const std::vector<TypePicture> &types);

} // namespace qel::input
