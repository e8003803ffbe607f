// The common start of the beam elevation and plan pictures: the picture is opened, the world
// window mapped with its heights or widths exaggerated, and the heading with the factor written.
#pragma once

#include <string_view>

namespace qel {

// Which of the two beam pictures: its title and the phrase before the exaggeration factor.
struct BeamPicture {
    std::string_view title;  // code page 850
    std::string_view phrase; // code page 850
    int written_length;      // characters of phrase and factor written
};

const BeamPicture &elevation_picture();
const BeamPicture &plan_picture();

// True when the used cross-sections of m03 are all arbitrary ones (type 7): such a beam gets no
// picture.
bool all_sections_arbitrary();

// Opens the picture (margins in text cells), maps the world window x1..x2, y1..y2 with the y scale
// exaggerated and writes the heading. The factor is the one printed (one decimal), and the y scale
// of the writer becomes x scale x factor. Returns that factor.
float begin_beam_picture(const BeamPicture &picture, std::string_view name, int name_length, float bottom,
                         float top, float x1, float x2, float y1, float y2);

} // namespace qel
