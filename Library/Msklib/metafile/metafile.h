// The metafile layer: pictures described once through a small set of drawing operations, written
// as text metafiles (file mode) or drawn at once into the program window (screen mode), the
// composite drawings built on them, the picture area of a mask and the full-window viewer.
//
// Coordinates are sheet units of the 240 x 180 drawing sheet (x to the right, y upwards) unless a
// routine says otherwise; angles are radians except where named degrees. Reals are 32-bit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace msk {

// ---- Writer (file and screen mode) ----

// Opens a picture. n > 0: file mode on the first n characters of the name (folder 0), the picture
// rectangle written into bconf entries 6-9 and saved; n = 0: screen mode, drawn at once. The
// margins are in text cells (columns left and right, rows bottom and top). Every picture starts
// with records 1, 2, 91, 9 and 13, then 14 when the line type was not 1.
void Metini(int channel, std::string_view name, int n, float left, float right, float bottom, float top);
// Closes the metafile's channel (nothing to close in screen mode).
void Metend();
void Mmove(float x, float y);    // record 4
void Mplot(float x, float y);    // record 6
void Mimove(float dx, float dy); // record 7
void Miplot(float dx, float dy); // record 5
// Text of n characters (m = 0) or the value written with the first m characters of the format
// (rounded to an integer first when the format holds "I"); record 8. n <= 0 does nothing, a blank
// text without format writes nothing.
void Mcplot(std::string_view text, int n, float value, std::string_view format, int m);
void Mcsize(float width, float height, float angle);         // record 9 with the size factor and rotation
void Mstift(int pen);                                        // record 13 on every call
void Mltype(int type);                                       // record 14 on a change only
void Mscale(float xmin, float xmax, float ymin, float ymax); // record 2 (file mode)
// Size factor: mode != 0 the larger side of the drawing window / 25.4, mode 0 1.0, screen mode 2.6;
// record 91 in file mode.
void Mcmasz(int mode);
// Writes one argument line of the first n (1-10) values in the squeezed number form.
void Mcreal(int n, std::span<const float> values);
// The squeezed number form of the first n values ("2.", "-0.25", "0.5000000E-01", "0").
std::string mcreal_text(int n, std::span<const float> values);
void Msetwi(float angle); // rotation of all later output; record 9 carries it
// (x, y) turned by minus the angle.
void Mtrwin(float x, float y, float &xout, float &yout, float angle);
// World window (x1..x2, y1..y2) into the sheet rectangle p1..p2, q1..q2 cut to the drawing window;
// distortion 0 keeps true proportions. A window of zero width or height keeps the old scale.
void Mwscal(float x1, float x2, float y1, float y2, float p1, float p2, float q1, float q2, int distortion);
void Mwtran(float x, float y, float &xout, float &yout);
void Mwline(int pen, int type, float x1, float y1, float x2, float y2);

// ---- Composite drawings ----

// Arc of an ellipse: step in degrees, centre, semi-axes, start and sweep, turn of the ellipse.
void Mcirc(float step, float x, float y, float rx, float ry, float start, float sweep, float turn);
// Dimension chain of n lengths from (x, y) along the angle. Text modes: 0 two decimals, 1 three
// with the third raised, 2 one decimal, 3 up to two decimals. offset != 0 adds the overall dimension.
void Mmasli(std::span<const float> lengths, int n, float x, float y, float angle, float factor,
            int text_switch, int mode, float offset);
// Dimension chains of a point list (points: x, y per point, the first index fastest). Mode 0 the
// x values, 1 the y values, 2 along the polyline; d picks the side, |e| the overall distance.
void Mwmasl(std::span<const float> points, int n, int mode, float d, float e, int text_mode);
// Sketch of a plane frame: points 2 x n, members 6 x m, supports 6 x k (first index fastest).
void Mssyst(std::span<const float> points, int n, std::span<const float> members, int m,
            std::span<const float> supports, int k, int fibre, int member_numbers, int node_numbers);
// Support symbol of the type (0-5, negative adds the turning restraint) with its letter.
void Msaufl(float x, float y, std::string_view letter, int type, int spring1, int spring2, float length1,
            float length2, float turn);

// ---- Screen drawing mode ----

// Segments of one arc at most: a damaged picture with a tiny step must not draw for ever.
inline constexpr int kMaxArcSegments = 3600;

void Opixwi(int x1, int x2, int y1, int y2, int spare1, int spare2);
void Oscale(float x1, float x2, float y1, float y2);
// Reads "ZGRA.DAT" of the current folder into the stroke tables, once a run (after it succeeds the
// tables serve every later picture); false (tables empty, a message shown) when it is missing or
// damaged.
bool Oinioli();
void Omove(float x, float y);
void Oplot(float x, float y);
void Oimove(float dx, float dy);
void Oiplot(float dx, float dy);
void Ocsize(float width, float height, float angle);
void Ocplot(int n, std::string_view text);
void Okreis(float step, float x, float y, float rx, float ry, float start, float sweep, float turn);
void Ocircl(float step, float x, float y, float rx, float ry, float start, float sweep, float turn);
// Where the straight line through (x1, y1)-(x2, y2) cuts the ellipse; false when it does not.
bool Ozschn2(float x1, float y1, float x2, float y2, float cx, float cy, float rx, float ry, float turn,
             float &xa, float &ya, float &xb, float &yb);
// Real roots of a t^2 + b t + c = 0 (tolerance 0.01); false when there are none.
bool Ozquad(double a, double b, double c, double &t1, double &t2);
// Clips a pixel segment to the pixel window; ogracom.visible says the result.
void Ochkvec(float &x1, float &y1, float &x2, float &y2);
// Sorts k points by coordinate `axis` (0 x, 1 y) and returns points k/2 and k/2 + 1.
void Osorpoi(int k, float (*points)[2], int axis, float &xa, float &ya, float &xb, float &yb);
void Mdrwvec(int x1, int y1, int x2, int y2);
std::uint16_t Olinst(int type);

// ---- Picture area in a mask ----

void Mzeige(int channel, std::string_view name, int n, int spare, float left, float right, float bottom,
            float top);
// 1 keyboard exit, 3 a click inside the cell rectangle, 2 otherwise.
int Mys(int first_row, int first_col, int rows, int cols);

// ---- Full-window viewer ----

// Plays the metafile into the picture rectangle of bconf entries 6-9. 0 done; 1 when the settings,
// the font or the metafile cannot be read (the message has been shown, nothing else happens).
int Bsausg(std::string_view name);
int Bslcon(); // 0 or -1
int Bslzgr(); // 0 or -1
int Bsmeta(); // 0 or -1
void Bsmeld(std::string_view text);
void Bsline(float x1, float y1, float x2, float y2);
int Bsclip(int &x1, int &y1, int &x2, int &y2);
void Bskrei(std::span<const float> v);
void Bstext(std::string_view text);

// The picture dialog: `height` lines of the dialog line buffer (24 at most) shown modally with an
// OK button over the text area at column, row; kind 1 when opened by F1. The picture part is not
// drawn: every caller passes an empty name.
void Bsdial(int col, int row, int width, int height, int pcol, int prow, int pwidth, int pheight,
            std::string_view name, int kind);

// Nearest integer, halves away from zero; non-finite and huge values are held at +-2^30 so that a
// damaged picture never reaches an undefined conversion.
int nint(double v);

} // namespace msk
