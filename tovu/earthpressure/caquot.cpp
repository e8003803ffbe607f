// Coefficients for curved slip surfaces: a closed approximation on the active side, and on the
// passive side the Caquot-Kerisel tables over friction angle, wall inclination, ground slope and
// wall friction, with their lookup and interpolation and a factor for an inclined wall.
#include "tovu/earthpressure/coefficients.h"

#include "platform/runtime/bounds.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

// Reduction factor for the wall friction: row delta -45 .. 0 degrees, column phi 10 .. 45 degrees.
// Passive coefficient for delta = -phi and level ground: row alpha +45 .. -45, column phi 10 .. 45.
// Passive coefficient for delta = -phi and a vertical wall: row beta +45 .. -45, column phi 10 .. 45
// in steps of 2.5 degrees. A 0 marks a combination outside the table.
const float WKP1[10][8] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},                 // delta -45
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.964f},               // delta -40
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.961f, 0.818f},             // delta -35
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.958f, 0.835f, 0.676f},           // delta -30
    {0.0f, 0.0f, 0.0f, 1.0f, 0.955f, 0.847f, 0.706f, 0.554f},         // delta -25
    {0.0f, 0.0f, 1.0f, 0.956f, 0.855f, 0.73f, 0.592f, 0.452f},        // delta -20
    {0.0f, 1.0f, 0.955f, 0.86f, 0.746f, 0.623f, 0.494f, 0.364f},      // delta -15
    {1.0f, 0.952f, 0.862f, 0.759f, 0.646f, 0.527f, 0.407f, 0.29f},    // delta -10
    {0.946f, 0.863f, 0.77f, 0.666f, 0.556f, 0.442f, 0.331f, 0.227f},  // delta -5
    {0.864f, 0.775f, 0.678f, 0.574f, 0.467f, 0.362f, 0.262f, 0.174f}, // delta 0
};

const float WKCA[19][8] = {
    {1.67f, 2.79f, 4.93f, 9.21f, 18.4f, 40.0f, 96.8f, 272.0f}, // alpha 45
    {1.73f, 2.8f, 4.77f, 8.59f, 16.5f, 34.6f, 80.3f, 216.0f},  // alpha 40
    {1.76f, 2.77f, 4.57f, 7.95f, 14.8f, 29.7f, 66.3f, 171.0f}, // alpha 35
    {1.78f, 2.72f, 4.35f, 7.33f, 13.1f, 25.5f, 54.6f, 135.0f}, // alpha 30
    {1.78f, 2.66f, 4.13f, 6.74f, 11.7f, 21.8f, 45.0f, 106.0f}, // alpha 25
    {1.78f, 2.58f, 3.9f, 6.18f, 10.4f, 18.7f, 37.2f, 84.0f},   // alpha 20
    {1.76f, 2.5f, 3.67f, 5.66f, 9.2f, 16.1f, 30.7f, 66.6f},    // alpha 15
    {1.73f, 2.4f, 3.45f, 5.17f, 8.17f, 13.8f, 25.5f, 52.9f},   // alpha 10
    {1.69f, 2.3f, 3.23f, 4.72f, 7.25f, 11.9f, 21.1f, 42.1f},   // alpha 5
    {1.64f, 2.19f, 3.01f, 4.29f, 6.42f, 10.2f, 17.5f, 33.5f},  // alpha 0
    {1.59f, 2.07f, 2.79f, 3.89f, 5.67f, 8.75f, 14.5f, 26.7f},  // alpha -5
    {1.52f, 1.95f, 2.57f, 3.5f, 4.98f, 7.47f, 12.0f, 21.2f},   // alpha -10
    {1.44f, 1.82f, 2.35f, 3.14f, 4.35f, 6.35f, 9.87f, 16.7f},  // alpha -15
    {1.36f, 1.68f, 2.13f, 2.78f, 3.78f, 5.36f, 8.07f, 13.2f},  // alpha -20
    {1.27f, 1.54f, 1.92f, 2.45f, 3.25f, 4.5f, 6.57f, 10.3f},   // alpha -25
    {1.17f, 1.39f, 1.71f, 2.14f, 2.78f, 3.75f, 5.31f, 8.05f},  // alpha -30
    {1.07f, 1.25f, 1.51f, 1.86f, 2.36f, 3.11f, 4.28f, 6.27f},  // alpha -35
    {0.96f, 1.11f, 1.32f, 1.6f, 1.99f, 2.56f, 3.44f, 4.87f},   // alpha -40
    {0.86f, 0.98f, 1.14f, 1.36f, 1.67f, 2.11f, 2.76f, 3.97f},  // alpha -45
};

const float WKCB[19][15] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 275.0f}, // beta 45
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 88.7f, 143.0f,
     241.0f}, // beta 40
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 24.0f, 34.9f, 53.3f, 79.3f, 116.0f,
     191.0f}, // beta 35
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 11.0f, 15.9f, 22.5f, 31.9f, 45.0f, 65.4f, 99.0f,
     153.0f}, // beta 30
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 6.14f, 8.16f, 10.4f, 14.8f, 19.5f, 26.9f, 43.4f, 53.3f, 97.2f,
     121.0f}, // beta 25
    {0.0f, 0.0f, 0.0f, 3.61f, 4.66f, 6.0f, 7.71f, 9.98f, 12.7f, 16.4f, 22.2f, 30.2f, 42.9f, 59.6f,
     94.5f}, // beta 20
    {0.0f, 2.38f, 2.91f, 3.56f, 4.42f, 5.4f, 6.72f, 8.49f, 10.8f, 13.9f, 18.5f, 26.7f, 39.7f, 56.3f,
     73.5f}, // beta 15
    {1.93f, 2.31f, 2.73f, 3.18f, 3.71f, 4.41f, 5.81f, 7.25f, 9.13f, 11.6f, 15.3f, 20.7f, 27.9f, 38.8f,
     57.4f}, // beta 10
    {1.81f, 2.11f, 2.46f, 2.89f, 3.44f, 4.1f, 5.02f, 6.12f, 7.68f, 9.71f, 12.5f, 16.2f, 22.2f, 31.2f,
     44.0f}, // beta 5
    {1.64f, 1.89f, 2.19f, 2.55f, 3.01f, 3.55f, 4.29f, 5.18f, 6.42f, 8.05f, 10.2f, 13.2f, 17.5f, 24.0f,
     33.5f}, // beta 0
    {1.43f, 1.64f, 1.9f, 2.2f, 2.58f, 3.06f, 3.62f, 4.31f, 5.28f, 6.52f, 8.21f, 10.5f, 13.7f, 17.8f,
     25.3f}, // beta -5
    {0.98f, 1.26f, 1.54f, 1.82f, 2.12f, 2.49f, 2.96f, 3.52f, 4.29f, 5.23f, 6.52f, 8.3f, 10.7f, 13.8f,
     18.9f}, // beta -10
    {0.0f, 0.97f, 0.97f, 1.29f, 1.62f, 1.96f, 2.31f, 2.76f, 3.35f, 4.06f, 5.03f, 6.34f, 8.07f, 10.5f,
     14.1f}, // beta -15
    {0.0f, 0.0f, 0.0f, 0.96f, 0.94f, 1.31f, 1.69f, 2.07f, 2.48f, 3.02f, 3.77f, 4.71f, 5.96f, 7.7f,
     10.2f}, // beta -20
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.93f, 0.91f, 1.32f, 1.75f, 2.19f, 2.67f, 3.3f, 4.22f, 5.42f,
     7.12f}, // beta -25
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.89f, 0.87f, 1.3f, 1.77f, 2.27f, 2.85f, 3.59f,
     4.75f}, // beta -30
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.94f, 0.82f, 1.28f, 1.79f, 2.36f,
     3.04f},                                                                                      // beta -35
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.77f, 1.5f, 1.78f}, // beta -40
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.71f},  // beta -45
};
enum class Table { p1, ca, cb };

float entry(Table t, int i, int j) {
    switch (t) {
    case Table::p1:
        plat::check_index(i, 1, 8, "Spalte Wkp1");
        plat::check_index(j, 1, 10, "Zeile Wkp1");
        return WKP1[j - 1][i - 1];
    case Table::ca:
        plat::check_index(i, 1, 8, "Spalte Wkca");
        plat::check_index(j, 1, 19, "Zeile Wkca");
        return WKCA[j - 1][i - 1];
    case Table::cb:
        break;
    }
    plat::check_index(i, 1, 15, "Spalte Wkcb");
    plat::check_index(j, 1, 19, "Zeile Wkcb");
    return WKCB[j - 1][i - 1];
}

constexpr float grid_eps = 0.0001f;

// Whole grid index and fraction of a position; a position within grid_eps of a grid line (above or
// below) counts as on it, so that no lookup leaves the table.
void grid(float x, int &index, float &fraction) {
    index = static_cast<int>(std::trunc(x));
    fraction = x - static_cast<float>(index);
    if (fraction >= 1.0f - grid_eps) {
        ++index;
        fraction = 0.0f;
    }
}

// Lookup with interpolation; `phi_deg` the column angle, `a_deg` the row angle (delta, alpha or beta).
float lookup(Table t, float phi_deg, float a_deg) {
    const float phi0 = t == Table::cb ? 7.5f : 5.0f;
    const float dphi = t == Table::cb ? 2.5f : 5.0f;
    int i = 0, yi = 0;
    float u = 0.0f, w = 0.0f;
    grid((phi_deg - phi0) / dphi, i, u);
    grid(std::fabs(a_deg) / 5.0f, yi, w);
    const int sign = a_deg < 0.0f ? -1 : 1;
    const int ty = sign * yi; // the row angle truncated toward zero, in grid steps
    // Row j is the grid angle nearer to zero, row jn the next one away from zero.
    const int j = t == Table::p1 ? std::abs(ty + 10) : std::abs(ty - 10);
    const int jn = t == Table::p1 ? j - 1 : j - sign;
    const bool col_on = u <= grid_eps, row_on = w <= grid_eps;
    auto along_row = [&](int row, float vi) { return col_on ? vi : vi + u * (entry(t, i + 1, row) - vi); };
    if (col_on && row_on)
        return entry(t, i, j);
    if (col_on) {
        float next = entry(t, i, jn);
        // A slope table entry of 0 lies beyond the friction angle of its column: the last value
        // holds, as between the columns, so that the lookup does not fall towards 0 there.
        if (t == Table::cb && std::fabs(next) <= grid_eps)
            next = entry(t, i, j);
        return entry(t, i, j) + w * (next - entry(t, i, j));
    }
    const float r1 = along_row(j, entry(t, i, j));
    if (row_on)
        return r1;
    float r2 = 0.0f;
    float next = entry(t, i, jn);
    if (t == Table::p1 && std::fabs(next) <= grid_eps)
        r2 = 1.0f;
    else {
        if (t == Table::cb && std::fabs(next) <= grid_eps)
            next = entry(t, i, j);
        r2 = along_row(jn, next);
    }
    return r1 + w * (r2 - r1);
}

float pi_() {
    return 4.0f * std::atan(1.0f);
}

} // namespace

float Wkp1(float phi, float delta) {
    if (std::fabs(std::fabs(delta) - phi) <= 0.0001f)
        return 1.0f;
    const float deg = 180.0f / pi_();
    return lookup(Table::p1, phi * deg, delta * deg);
}

float Wkca(float phi, float alpha) {
    const float deg = 180.0f / pi_();
    return lookup(Table::ca, phi * deg, alpha * deg);
}

float Wkcb(float phi, float beta) {
    const float deg = 180.0f / pi_();
    return lookup(Table::cb, phi * deg, beta * deg);
}

float Wkp2(float a, float delta) {
    const float c = std::cos(std::fabs(a));
    return std::cos(std::fabs(a) - delta) / (c * c);
}

float Caquot(std::int16_t ik, float alpha, float phi, float delta, float beta, std::int16_t s) {
    constexpr float eps = 0.0001f;
    const float pi = pi_();
    const float deg = 180.0f / pi;
    if (std::fabs(beta) > phi || std::fabs(delta) > phi)
        return -1.0f;
    float result = 0.0f;
    if (s != -1) {
        // Active side: the plane-surface coefficient raised by a factor m >= 1 for the curved surface.
        float omega = 0.0f, theta = 0.0f;
        if (std::fabs(phi) <= eps || std::fabs(delta) <= eps) {
            theta = std::fabs(beta) < eps ? 0.0f : std::copysign(pi / 2.0f, beta);
        } else {
            const float cd = 1.0f / std::tan(delta), cp = 1.0f / std::tan(phi);
            const float q = cd * cd - cp * cp;
            if (q < 0.0f)
                return -1.0f;
            omega = std::copysign(
                2.0f * std::atan((std::fabs(cd) - std::sqrt(q)) / (1.0f / std::sin(phi) + 1.0f)), delta);
            theta = std::asin(std::sin(beta) / std::sin(phi));
        }
        const float lambda = (beta + omega - theta) / 1.2f;
        const float nn = 2.0f * phi - alpha + lambda + pi;
        if (std::fabs(nn) <= eps)
            return -1.0f;
        const float x = (-alpha - lambda) / nn;
        // Beyond |x| = 1 the fit gives way to its end value 0.35. Inside, -log10 grows without bound
        // as x approaches 1 (about x > 0.72 at steep slopes with wall friction near -phi), so it is
        // held at that end value there too.
        float e = 0.35f;
        const float p = (1.0f - 0.9f * x * x - 0.1f * x * x * x * x) * (1.0f - 0.3f * x * x * x);
        if (std::fabs(x) <= 1.0f && p > 0.0f)
            e = std::min(-std::log10(p), 0.35f);
        float m = 1.0f;
        if (std::fabs(phi) > eps) {
            const float td = std::tan(delta), tb = std::tan(beta), tp = std::tan(phi);
            m = std::pow(10.0f,
                         (2.0f - (td * td + tb * tb) / (2.0f * tp * tp)) * std::sqrt(std::sin(phi)) * e);
        }
        const float r =
            std::sin(delta + phi) * std::sin(phi - beta) / (std::cos(delta - alpha) * std::cos(alpha + beta));
        if (r < 0.0f)
            return -1.0f;
        const float c = std::cos(alpha + phi);
        const float d = 1.0f / (std::sqrt(r) + 1.0f);
        const float k = c * c / std::cos(alpha + delta) * d * d;
        // The component normal to the wall, as for plane slip surfaces: cos(alpha - delta) times the
        // total; with delta = 0 and level ground this is the Rankine value.
        result = std::cos(alpha - delta) * m * k;
    } else {
        // Passive side from the tables.
        const float lo = -45.0f - eps, hi = 45.0f + eps;
        const float p = phi * deg, a = alpha * deg, b = beta * deg, dl = delta * deg;
        if (p < 10.0f - eps || p > 45.0f + eps || a < lo || a > hi || b < lo || b > hi || dl < lo || dl > eps)
            return -1.0f;
        const float kb = Wkcb(phi, beta);
        if (kb < 0.0f)
            return -1.0f;
        if (std::fabs(alpha) <= eps) {
            result = kb * Wkp1(phi, delta) * Wkp2(0.0f, delta);
        } else {
            float g = 1.0f;
            if (alpha < 0.0f) {
                const float aa = std::fabs(a);
                const float g1 = 1.0f + 0.055f * aa, g2 = 1.0f + 0.025f * aa;
                const float g3 = g2 + (p - 30.0f) * (g1 - g2) / 15.0f;
                g = 1.0f + (g3 - 1.0f) * std::fabs(delta) / phi;
                if (g < 1.0f)
                    g = 1.0f;
            }
            if (std::fabs(beta) <= eps)
                result = Wkca(phi, alpha) * Wkp1(phi, delta) * Wkp2(alpha, delta) * g;
            else
                result = kb * Wkp1(phi, delta) * Wkca(phi, alpha) * Wkp2(alpha, delta) * g / Wkca(phi, 0.0f);
        }
    }
    if (ik == 2)
        result /= std::cos(alpha - delta);
    else if (ik == 3)
        result = result / std::cos(alpha - delta) * std::cos(delta);
    return result;
}

} // namespace tovu
