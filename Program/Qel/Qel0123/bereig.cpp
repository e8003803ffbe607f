// Self-weight of the beam as line loads. Consecutive constant spans of equal weight per metre form
// one load; a span with haunches or steps gets a load of up to five rows (a haunch varies the weight
// linearly, a step jumps it). Flange parts outside the web are left to the slab loads.
#include "Program/Qel/Qel0123/bereig.h"

#include "Program/Qel/Qel0123/services.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "platform/runtime/cp850_literal.h"

#include <cmath>
#include <utility>
#include <vector>

namespace qel {

using namespace plat::literals;

float Bgflae(int &number, int &type) {
    const float b0 = m03.b0(number);
    const float d = m03.d(number);
    const float dO = m03.t_top(number);
    const float dU = m03.t_bot(number);
    float a1 = 0.0f;
    float a2 = 0.0f;
    switch (type) {
    case 1:
    case 2:
        a1 = b0 * d;
        break;
    case 3:
        a1 = b0 * (d - dO);
        a2 = b0 * dO;
        break;
    case 4:
        a1 = b0 * (d - dU);
        a2 = b0 * dU;
        break;
    case 5:
    case 6:
        a1 = b0 * (d - dO - dU);
        a2 = b0 * (dO + dU);
        break;
    default:
        break;
    }
    if (m02.selfweight != 2)
        a2 = 0.0f;
    return (a1 + a2) / 10000.0f;
}

namespace {

// The load span of beam span m: a left cantilever is span 0 of the loads.
int load_span(int m) {
    return m04.type(1) == 2 ? m - 1 : m;
}

void open_slot(int s, int m) {
    m05.kind(s) = 0;
    m05.span(s) = load_span(m);
    for (int j = 1; j <= 5; ++j) {
        m05.a(s, j) = 0.0f;
        m05.g(s, j) = 0.0f;
        m05.p(s, j) = 0.0f;
    }
}

float weight(int number, int type) {
    return m02.unit_weight * Bgflae(number, type);
}

} // namespace

void Bergrz(int &slot, int &span) {
    const int s = slot;
    const int m = span;
    const float eps = 0.001f;
    const int t = m03.type(m03.cs_l(m));
    const float wl = weight(m03.cs_l(m), t);
    const float wm = weight(m03.cs(m), t);
    const float wr = weight(m03.cs_r(m), t);
    const float L = m03.length(m);
    const float hl = m03.haunch_l(m);
    const float hr = m03.haunch_r(m);
    const bool step_l = m03.hkind_l(m) == 1;
    const bool step_r = m03.hkind_r(m) == 1;
    const float mid = L - hl - hr;
    auto near = [&](float x, float y) { return std::fabs(x - y) < eps; };

    open_slot(s, m);
    float g1 = wl;
    std::vector<std::pair<float, float>> rows; // (length, g) of rows 2, 3, ...

    if (hl < eps) {
        if (hr < eps || near(wm, wr)) {
            g1 = wm;
            rows = {{L, wm}};
        } else if (std::fabs(hr - L) >= 0.0001f) {
            g1 = wm;
            if (!step_r)
                rows = {{L - hr, wm}, {hr, wr}};
            else
                rows = {{L - hr, wm}, {0.0f, wr}, {hr, wr}};
        } else {
            g1 = step_r ? wr : wm;
            rows = {{hr, wr}};
        }
    } else if (std::fabs(L - hl) < eps) {
        rows = {{L, step_l ? wl : wm}};
    } else if (std::fabs(mid) < eps) {
        if (near(wl, wm) && near(wr, wm))
            rows = {{L, wm}};
        else if (!step_l && !step_r)
            rows = {{hl, wm}, {hr, wr}};
        else if (step_l && !step_r)
            rows = {{hl, wl}, {0.0f, wm}, {hr, wr}};
        else if (!step_l && step_r)
            rows = {{hl, wm}, {0.0f, wr}, {hr, wr}};
        else if (std::fabs(wr - wl) >= 0.0001f)
            rows = {{hl, wl}, {0.0f, wr}, {hr, wr}};
        else
            rows = {{L, wr}};
    } else {
        const bool dl = !near(wl, wm);
        const bool dr = !near(wr, wm);
        if (!dl && !dr) {
            rows = {{L, wm}};
        } else if (dl && dr) {
            if (!step_l && !step_r) {
                rows = {{hl, wm}, {mid, wm}, {hr, wr}};
            } else if (step_l && !step_r) {
                rows = {{hl, wl}, {0.0f, wm}, {mid, wm}, {hr, wr}};
            } else if (!step_l && step_r) {
                rows = {{hl, wm}, {mid, wm}, {0.0f, wr}, {hr, wr}};
            } else if (mid > eps) {
                rows = {{hl, wl}, {0.0f, wm}, {mid, wm}};
                if (m == m03.n) {
                    rows.push_back({0.0f, wr});
                } else {
                    // The right step goes into a slot of its own, so that it stays in this span.
                    const int s2 = s - 1;
                    open_slot(s2, m);
                    m05.a(s2, 1) = L - hr;
                    m05.g(s2, 1) = wr;
                    m05.a(s2, 2) = hr;
                    m05.g(s2, 2) = wr;
                    slot = s2;
                }
            } else {
                // Overlapping steps: the left weight up to the right step, then the right weight.
                rows = {{L - hr, wl}, {0.0f, wr}, {hr, wr}};
            }
        } else if (dl) {
            if (!step_l)
                rows = {{hl, wm}, {L - hl, wr}};
            else
                rows = {{hl, wl}, {0.0f, wm}, {L - hl, wm}};
        } else {
            if (!step_r)
                rows = {{L - hr, wm}, {hr, wr}};
            else
                rows = {{L - hr, wm}, {0.0f, wr}, {hr, wr}};
        }
    }

    m05.a(s, 1) = 0.0f;
    m05.g(s, 1) = g1;
    int j = 2;
    for (const auto &[len, g] : rows) {
        m05.a(s, j) = len;
        m05.g(s, j) = g;
        ++j;
    }
    if (hr < eps && step_l && hl > eps)
        m05.g(s, 2) = wl;
}

namespace {

// Builds the loads from self-weight from `slot` downwards; false, with the loads as they were and
// `slot` unchanged, when they no longer fit above the entered loads.
bool build_selfweight(int &slot) {
    const M05 before = m05;
    const int first = slot;
    int s = first + 1;
    m05.a(first, 1) = 0.0f;
    bool open = false;
    float region_w = 0.0f;
    for (int m = 1; m <= m03.n; ++m) {
        if (m03.kind(m) == 1) {
            --s;
            open_slot(s, m);
            int mm = m;
            Bergrz(s, mm);
            open = false;
            continue;
        }
        int k = m03.cs(m);
        int t = m03.type(k);
        if (t == 7) {
            open = false;
            continue;
        }
        const float w = m02.unit_weight * Bgflae(k, t);
        if (open && std::fabs(w - region_w) < 0.001f) {
            m05.a(s, 2) = m05.a(s, 2) + m03.length(m);
            continue;
        }
        --s;
        open_slot(s, m);
        m05.a(s, 2) = m03.length(m);
        m05.g(s, 1) = w;
        m05.g(s, 2) = w;
        region_w = w;
        open = true;
    }
    // The entered loads are never overwritten.
    if (s <= first && s <= entered_loads(m05.count)) {
        m05 = before;
        return false;
    }
    slot = s;
    return true;
}

} // namespace

void Bereig(int &slot) {
    // When the loads from self-weight no longer fit above the entered loads, none is built and the
    // user is told.
    const int first = slot;
    if (!build_selfweight(slot)) {
        window_line(" Die Lasten aus Eigengewicht passen nicht mehr neben die eingegebenen "
                    "Lasten; bitte Lasten löschen."_cp850);
        slot = first + 1;
    }
}

bool selfweight_fits() {
    const M05 keep = m05;
    int slot = 40;
    const bool fits = build_selfweight(slot);
    m05 = keep;
    return fits;
}

void rebuild_selfweight() {
    const int entered = entered_loads(m05.count);
    int built = 0;
    if (m02.selfweight > 0) {
        int slot = kLoadSlots;
        Bereig(slot);
        built = slot <= kLoadSlots ? kLoadSlots - slot + 1 : 0;
    }
    m05.count = entered + 100 * built;
}

} // namespace qel
