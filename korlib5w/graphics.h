// Drawing primitives of the excavation programs in world coordinates. Each works in one of two
// modes (gracom.plot_switch): while recording it writes a 72-character drawing record into the
// listing work file, inline between the listing lines; while drawing it draws through the metafile
// layer, clipped to the plot area. A recorded block runs from "$GRAPH" to "$PLOTE".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kor {

// Virtual screen of the position arguments of the composite drawings.
inline constexpr int kVirtualWidth = 640, kVirtualHeight = 350;
// Channel of the metafile layer while a plot area is open on the screen.
inline constexpr int kPlotChannel = 77;

// The text area in pixels from the screen window of the settings file (entries 3 and 4, its last
// row and column): at most 16385 pixels an edge; an edge with fewer pixels than text cells, as a
// damaged file's zeros give, is the standard 640 x 350.
void screen_from_settings();
// Opens the plot area of NROWS text rows from column COL: window 5 becomes rows 2 to NROWS - 2 and
// columns COL to the last, the plot window is set in pixels and the metafile layer opened in screen
// mode. Recording: the records "$GRAPH" and "$PLOTA" first.
void Grawin(std::int32_t NROWS, std::int32_t COL);
// Closes the drawing. Recording: "$PLOTE"; drawing: the metafile layer is closed and window 5
// set back to 0. A is not used.
void Graclo(std::int32_t A);
// World window of the following primitives (both modes; recorded as "$SCALE").
void Grascl(float X1, float X2, float Y1, float Y2);
void Gramov(float X, float Y);
// Line from the current point in colour 15, clipped to the plot area; PEN is recorded only.
void Graplt(float X, float Y, std::int32_t PEN);
// The same in a line style: 1 and 2 are the two dashed kinds.
void Grapss(float X, float Y, std::int32_t STYLE, std::int32_t PEN);
// Circle as 72 chords.
void Gracrc(float XC, float YC, float R, std::int32_t PEN, std::int32_t PEN2, std::int32_t FILL);
// Text at pixel offsets IPX, IPY from the plot window's top-left corner (POSMODE 1) or at world
// X, Y (any other POSMODE), up to its terminator; ORIENT 2, 3, 4 turn it by 90, 180, 270 degrees.
// COLOUR and SPARE are carried in the record only.
void Gratxt(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE, std::string_view TEXT,
            std::int32_t COLOUR, std::int32_t SPARE, std::int32_t ORIENT);
// The same for program text N (recorded by its number; the replay fetches the text).
void Gratxi(std::int32_t IPX, std::int32_t IPY, float X, float Y, std::int32_t POSMODE, std::int32_t N,
            std::int32_t COLOUR, std::int32_t SPARE, std::int32_t ORIENT);

// Transforms: virtual screen to pixels, pixels to world, world to device (drawing units of the
// metafile layer) and world x to a pixel column count.
std::int32_t Grapix(std::int32_t IX);
std::int32_t Grapiy(std::int32_t IY);
float Grafix(std::int32_t PX);
float Grafiy(std::int32_t PY);
float Grafbx(float X);
float Grafby(float Y);
std::int32_t Grafnx(float X);

// Composite drawings: scale bar (recorded as one record and built at replay), dimension line, load
// arrows and moments, ground-surface hatching.
void Grablk(std::int32_t IX, std::int32_t IY, float SCALE, float LEN, std::int32_t UNIT, std::int32_t TITLE,
            std::int32_t PEN);
void Graktx(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float C, std::string_view TEXT,
            std::int32_t PEN);
// The same with the text where TEXT_AT says: its start x on a horizontal dimension (also on one too
// short to hold a text), its base line y on a vertical one.
void Graktx(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float C, std::string_view TEXT,
            std::int32_t PEN, std::optional<float> TEXT_AT);
void Gralas(std::int32_t TYPE, float X1, float Y1, float X2, float Y2, float Q1, float Q2, float ANGLE,
            float A, float F, std::int32_t PEN);
void Gragok(float X1, float Y1, float X2, float Y2, std::int32_t PEN);

// Our helpers.
bool recording();
// Writes one drawing record: the formatted line in a blanked 80-character buffer, its first 72
// characters. A write that fails ends the program as every failed listing write does.
void write_record(const std::string &line);
// The label of a scale bar of value v: the number, a blank and program text UNIT.
std::string scale_bar_label(float v, std::int32_t UNIT);
// Frames the plot area of a drawing that is drawn (Winclr of window 5).
void frame_plot_area();

// A segment in device units clipped to a rectangle; false when nothing of it is inside.
struct Segment {
    float x1, y1, x2, y2;
};
bool clip_segment(Segment &s, float xmin, float xmax, float ymin, float ymax);

// Window 5 and the plot window (pixels) of a plot area of NROWS rows from column COL to `last`.
void set_plot_area(std::int32_t NROWS, std::int32_t COL, std::int32_t last);

// The metafile layer under the drawing mode, in one place: opening it for a plot area (an empty
// path: on the screen), closing it, the device window of the open drawing, and the strokes, line
// types and texts the primitives draw.
void open_plot_layer(std::int32_t NROWS, std::int32_t COL, int unit, std::string_view path);
void close_plot_layer();
struct DeviceWindow {
    float dx1, dx2, dy1, dy2;
};
DeviceWindow device_window();
void draw_device_line(float x1, float y1, float x2, float y2);
void set_line_type(std::int32_t type);
void draw_device_text(float x, float y, float angle, std::string_view text);

} // namespace kor
