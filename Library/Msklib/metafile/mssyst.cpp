// Sketches of plane frames: the members with their hinges, the dashed fibre line, member and node
// numbers, and the support symbols with springs, hatching and the restraint against turning.
#include "Library/Msklib/metafile/metafile.h"

#include "incl/metcom.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <numbers>

namespace msk {

namespace {

// Turns plain arrays of nodes, members and supports into pen strokes. Mssyst draws the members
// first, then the supports through Msaufl, then the node numbers, with Mwtran bringing each node
// to the sheet. Support symbols are built from strokes in an upright frame and turned by
// metcom.rotation, which Msaufl and Mssyst save and put back. Helpers such as hatch and triangle
// start from where the step before left the pen.
constexpr float kPi = std::numbers::pi_v<float>;

// Five hatch strokes leftwards from the right end of a base line 4 wide.
void hatch() {
    // Strokes run down and up in turn, meeting the base line at 0, -1, -2, -3 and -4 from its
    // right end; the pen ends off the line, at -6, -1.2.
    for (int i = 0; i < 5; ++i) {
        const float s = i % 2 == 0 ? -1.0f : 1.0f;
        Miplot(s, 1.2f * s);
        Mimove(-1, 0);
    }
}

void triangle() {
    // The apex is the current point and the pen comes back to it, so callers measure their next
    // move from the node.
    Miplot(2, -4.2f);
    Miplot(-4, 0);
    Miplot(2, 4.2f);
}

// The node in the frame of the current rotation, so that Mmove(u + du, v + dv) lands du, dv from it.
void node_in_frame(float ax, float ay, float &u, float &v) {
    Mtrwin(ax, ay, u, v, metcom.rotation);
}

void spring(float ax, float ay, int code, float length) {
    float u, v;
    node_in_frame(ax, ay, u, v);
    Mmove(u, v);
    Mimove(-0.5f, 0);
    // The length is in world units; one that comes to 0.1 or less on the sheet is drawn 15 long.
    float l = metcom.scale_y * length > 0.1f ? metcom.scale_y * length : 15.0f;
    // Makes room for the circle: of 15, the strokes take 12.6, the circle is centred at 13.8, and
    // the base line lies at 15 again.
    if (code == 2)
        l -= 2.4f;
    Miplot(0, -l);
    Mimove(1, 0);
    Miplot(0, l);
    if (code == 2) {
        Mcirc(10, u, v - l - 1.2f, 1.2f, 1.2f, 0, 2 * kPi, 0);
        l += 2.4f;
    }
    Mmove(u - 2, v - l);
    Miplot(4, 0);
    hatch();
}

// A member number "(n)": the number written "(I7)" with its parentheses, without leading blanks.
std::string member_label(int j) {
    std::string s = plat::fmt_i(j, 7) + ")";
    const std::size_t digit = s.find_first_not_of(' ');
    return "(" + s.substr(digit);
}

} // namespace

void Msaufl(float x, float y, std::string_view letter, int type, int spring1, int spring2, float length1,
            float length2, float turn) {
    const float saved = metcom.rotation;
    Mstift(1);
    Mltype(1);
    float sx, sy;
    Mwtran(x, y, sx, sy);
    Mmove(sx, sy);
    // the node as drawn: the sheet point turned by the rotation in force
    const float ax = sx * std::cos(saved) - sy * std::sin(saved),
                ay = sx * std::sin(saved) + sy * std::cos(saved);
    // The pen already stands on the node, so relative strokes now follow the support's own turn; u
    // and v give the node for absolute moves.
    metcom.rotation = saved + turn;
    float u, v;
    node_in_frame(ax, ay, u, v);
    const int kind = std::abs(type);
    switch (kind) {
    case 0:
        if (spring2 != 0)
            spring(ax, ay, spring2, length2);
        if (spring1 != 0) {
            // The first spring points the opposite way; spring reads the rotation, so it is set
            // before the call.
            metcom.rotation = saved + turn + kPi;
            spring(ax, ay, spring1, length1);
            metcom.rotation = saved + turn;
        }
        break;
    case 1: // the base line one unit under the triangle
    case 2: // the base line on the triangle's base
        triangle();
        Mimove(-2, kind == 1 ? -5.2f : -4.2f);
        Miplot(4, 0);
        hatch();
        break;
    case 3:
        Mstift(4);
        Mimove(0, 3.5f);
        Miplot(0, -7);
        Mstift(1);
        // The strokes meet the wall line at -3.5, -2.5 and so on up to 3.5, one unit apart.
        for (int i = 0; i < 8; ++i) {
            const float s = i % 2 == 0 ? -1.0f : 1.0f;
            Miplot(2 * s, s);
            Mimove(0, 1);
        }
        break;
    case 4:
        triangle();
        Mimove(0, -4.2f);
        Miplot(0, -1);
        Miplot(-2, -1);
        Miplot(4, -1.5f);
        Miplot(-2, -1);
        Miplot(0, -1);
        Mimove(-2, 0);
        Miplot(4, 0);
        hatch();
        break;
    case 5:
        Mimove(0, -5);
        Miplot(0, -4.2f);
        Mimove(-2, 0);
        Miplot(4, 0);
        hatch();
        break;
    default:
        break;
    }
    if (type < 0 || type == 5) {
        Mstift(1);
        // The depth of the symbol's base line under the node; for kind 4 the strokes add up to 4.2
        // + 1 + 1 + 1.5 + 1 + 1 = 9.7. Kind 5 has its stem begin at 5 instead.
        const float r = kind == 1 ? 5.2f : kind == 2 ? 4.2f : kind == 4 ? 9.7f : 5.0f;
        Mcirc(10, u, v + 2.5f, 2.5f, 2.5f, -kPi / 2, kPi, 0);
        Mcirc(10, u, v, 5, 5, kPi / 2, kPi / 2, 0);
        Mcirc(10, u, v, 5, r, kPi, kPi / 2, 0);
    }
    metcom.rotation = 0;
    Mmove(ax, ay);
    Mcsize(1, 1, 0);
    Mmove(ax + (type > 3 || spring2 != 0 ? 2.5f : 0.0f), ay - 10);
    Mcplot(letter, 1, 0, "", 0);
    metcom.rotation = saved;
}

void Mssyst(std::span<const float> points, int n, std::span<const float> members, int m,
            std::span<const float> supports, int k, int fibre, int member_numbers, int node_numbers) {
    auto P = [&](int i, int c) { return points[static_cast<std::size_t>((i - 1) * 2 + c - 1)]; };
    auto M = [&](int j, int c) { return members[static_cast<std::size_t>((j - 1) * 6 + c - 1)]; };
    auto S = [&](int i, int c) { return supports[static_cast<std::size_t>((i - 1) * 6 + c - 1)]; };
    n = std::min(n, static_cast<int>(points.size() / 2));
    m = std::min(m, static_cast<int>(members.size() / 6));
    k = std::min(k, static_cast<int>(supports.size() / 6));
    auto node_ok = [&](int i) { return i >= 1 && i <= n; };
    const float saved = metcom.rotation;

    for (int j = 1; j <= m; ++j) {
        const int a = nint(M(j, 1)), b = nint(M(j, 2));
        if (a <= 0 || !node_ok(a) || !node_ok(b))
            continue;
        Mstift(4);
        Mltype(1);
        float ax, ay, bx, by;
        Mwtran(P(a, 1), P(a, 2), ax, ay);
        Mwtran(P(b, 1), P(b, 2), bx, by);
        const float ang = std::atan2(by - ay, bx - ax), len = std::hypot(bx - ax, by - ay);
        const float ca = std::cos(ang), sa = std::sin(ang);
        Mmove(ax, ay);
        for (int h = 0; h < 2; ++h) {
            if (nint(M(j, 3 + 2 * h)) == 0)
                continue;
            const float w = M(j, 4 + 2 * h);
            // The distance from the first node, scaled per axis. A hinge on an end is moved
            // inwards by its radius: 0 becomes 1.2, and 50 on a member 50 long becomes 48.8.
            float dist =
                std::sqrt(std::pow(metcom.scale_x * w * ca, 2.0f) + std::pow(metcom.scale_y * w * sa, 2.0f));
            if (dist == 0)
                dist = 1.2f;
            if (std::fabs(dist - len) < 0.1f)
                dist = len - 1.2f;
            // The line stops at the circle's edge and resumes beyond it, so two hinges need rising
            // distances, or the line would run back.
            Mplot(ax + (dist - 1.2f) * ca, ay + (dist - 1.2f) * sa);
            Mstift(1);
            Mcirc(2, ax + dist * ca, ay + dist * sa, 1.2f, 1.2f, 0, 2 * kPi, 0);
            Mstift(4);
            Mmove(ax + (dist + 1.2f) * ca, ay + (dist + 1.2f) * sa);
        }
        Mplot(bx, by);
        if (fibre != 0) {
            Mltype(2);
            Mstift(1);
            // ax and ay are already in the frame of the saved rotation, so just the member's angle
            // is taken out. The fibre lies to the right going from first to second node;
            // exchanging the nodes moves it across.
            metcom.rotation = saved + ang;
            float u, v;
            Mtrwin(ax, ay, u, v, ang);
            Mmove(u + 1, v - 1);
            Miplot(len - 2, 0);
            metcom.rotation = saved;
            Mltype(1);
        }
        if (member_numbers != 0) {
            Mstift(1);
            // Brought between -90 and 90 degrees so that the number does not stand on its head:
            // 135 becomes -45, and -90 becomes 90.
            float r = ang;
            if (r > kPi / 2)
                r -= kPi;
            else if (r <= -kPi / 2)
                r += kPi;
            metcom.rotation = saved + r;
            Mcsize(1, 1, 0);
            const std::string label = member_label(j);
            const int chars = static_cast<int>(label.size());
            float u, v;
            Mtrwin((ax + bx) / 2, (ay + by) / 2, u, v, r);
            Mmove(u - chars * 2.54f / 2, v - 5.04f);
            Mcplot(label, chars, 0, "", 0);
            metcom.rotation = saved;
        }
    }

    for (int i = 1; i <= k; ++i) {
        const int node = nint(S(i, 1));
        if (!node_ok(node))
            continue;
        const int code = nint(S(i, 2));
        const std::string letter(1, code > 0 && code < 256 ? static_cast<char>(code) : ' ');
        // The sign picks the form, positive plain and negative with the circle; the size is the
        // length.
        auto spring_code = [](float v) { return v > 0 ? 1 : v < 0 ? 2 : 0; };
        const int c1 = spring_code(S(i, 4)), c2 = spring_code(S(i, 5));
        Msaufl(P(node, 1), P(node, 2), letter, nint(S(i, 3)), c1, c2, std::fabs(S(i, 4)), std::fabs(S(i, 5)),
               S(i, 6));
        // A first spring alone leaves the ordinary side empty, so a triangle with a blank letter
        // is added there.
        if (c1 != 0 && c2 == 0)
            Msaufl(P(node, 1), P(node, 2), " ", 1, 0, 0, 0, 0, S(i, 6));
    }

    if (node_numbers != 0) {
        Mstift(1);
        // Member numbers and support letters leave their own writing angle behind, so it is set
        // again here.
        Mcsize(1, 1, 0);
        for (int i = 1; i <= n; ++i) {
            if (std::fabs(P(i, 1)) > 9.9e37f || std::fabs(P(i, 2)) > 9.9e37f)
                continue;
            std::string label = plat::fmt_i(i, 8);
            label.erase(0, label.find_first_not_of(' '));
            const int chars = static_cast<int>(label.size());
            float sx, sy;
            Mwtran(P(i, 1), P(i, 2), sx, sy);
            // The label ends 2.5 left of the node whatever its digits: 12 begins 7.58 left.
            Mmove(sx - 2.5f - chars * 2.54f, sy - 5.04f);
            Mcplot(label, chars, 0, "", 0);
        }
    }
}

} // namespace msk
