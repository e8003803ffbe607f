// Loads the engine derives itself and adds to the load list: water standing above a layer marked in
// the soil table, and the weight of a top layer that the input treats as a load.
#include "incl/aushub.h"
#include "incl/berme.h"
#include "incl/boden.h"
#include "incl/lasten.h"
#include "incl/wasser.h"
#include "tovu/earthpressure/diagram.h"
#include "tovu/earthpressure/fehler.h"
#include "tovu/earthpressure/pressure.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

void move_load(int from, int to) {
    lasten.LTYP(to) = lasten.LTYP(from);
    lasten.LART(to) = lasten.LART(from);
    lasten.LAGR(to) = lasten.LAGR(from);
    lasten.KBLA(to) = lasten.KBLA(from);
    lasten.ZP(to) = lasten.ZP(from);
    lasten.QLA(to) = lasten.QLA(from);
    lasten.XALA(to) = lasten.XALA(from);
    lasten.XELA(to) = lasten.XELA(from);
    lasten.ZKLA(to) = lasten.ZKLA(from);
    lasten.YBL(to) = lasten.YBL(from);
    lasten.YSL(to) = lasten.YSL(from);
}

} // namespace

// The list keeps the input loads of side 1 first (IANZLE of them), then the generated ones of side
// 1, then side 2 with its generated loads last. A full list gives 3602 and stays unchanged;
// reporting it is left to the caller.
void insert_generated_load(int k, std::int16_t ltyp, std::int16_t lart, std::int16_t kbla, float zp, float q,
                           float xa, float xe, float zk, std::int16_t &IERR) {
    IERR = 0;
    if (lasten.IANZL >= MAX_LOADS) {
        IERR = 3602;
        return;
    }
    ++lasten.IANZL;
    ++lasten.IANZLS(k);
    int pos = lasten.IANZL;
    // With IANZLE 1 and three input loads, the first insert on side 1 raises the total to 4 and
    // takes place 2.
    if (k == 1 && lasten.IANZLE + lasten.IANZLS(1) < lasten.IANZL) {
        pos = lasten.IANZLE + lasten.IANZLS(1);
        // Runs from the end so that no load is overwritten before it has moved.
        for (int j = lasten.IANZL - 1; j >= pos; --j)
            move_load(j, j + 1);
    }
    lasten.LTYP(pos) = ltyp;
    lasten.LART(pos) = lart;
    // Group 0 makes Edwlas use a factor of 1 in each layer, except for the top-layer load, which
    // gets TKFAKE.
    lasten.LAGR(pos) = 0;
    lasten.KBLA(pos) = kbla;
    lasten.ZP(pos) = zp;
    lasten.QLA(pos) = q;
    lasten.XALA(pos) = xa;
    lasten.XELA(pos) = xe;
    lasten.ZKLA(pos) = zk;
    lasten.YBL(pos) = 1.0f;
    lasten.YSL(pos) = 0.0f;
}

void remove_generated_loads() {
    // The first load of side 2, which closes the gap left by the generated loads of side 1.
    const int first_gen = lasten.IANZLE + lasten.IANZLS(1) + 1;
    if (lasten.IANZLS(1) != 0)
        for (int j = first_gen; j <= lasten.IANZL - lasten.IANZLS(2); ++j)
            move_load(j, j - lasten.IANZLS(1));
    lasten.IANZL = static_cast<std::int16_t>(std::max(lasten.IANZL - lasten.IANZLS(1) - lasten.IANZLS(2), 0));
    // Cleared last, since the shift and the new total need the old counts.
    lasten.IANZLS(1) = lasten.IANZLS(2) = 0;
}

// MODE 5 adds the weight of the top layer; 3 and 4 add the standing water of sides 1 and 2.
void Edwson(std::int16_t MODE, std::int16_t &IERR) {
    constexpr float tol = 0.001f;
    IERR = 0;
    auto fail = [&](std::int16_t code) {
        IERR = code;
        Fehler(IERR);
    };
    if (MODE == 5) {
        if (boden.IASCH == 0)
            return;
        // The top layer reaches from the top of the layer table down by its thickness.
        const float top = berme.ZSPEG, dz = boden.DZ(1, 1), zw = wasser.ZW(1);
        std::int16_t pos = 0, e = 0;
        Chkz(top, top + dz, zw, tol, pos, e);
        if (e != 0)
            return fail(3601);
        float g = boden.GA(1, 1) * dz;
        if (pos <= 1)
            g = boden.GAW(1, 1) * dz;
        else if (pos == 2)
            g = (top + dz - zw) * boden.GAW(1, 1) + boden.GA(1, 1) * (zw - top);
        // Edwlas gives TKFAKE to load IANZLE + 1, so this load must be inserted before any other
        // generated load of side 1. The far edge 999 means unbounded.
        insert_generated_load(1, 1, 1, 0, 0.0f, g, 0.0f, 999.0f, top + dz, IERR);
        if (IERR != 0)
            fail(IERR);
        return;
    }
    const int k = MODE - 2;
    float w = wasser.ZW(k), t = layer_table_top(k);
    bool f = false;
    for (int i = 1; i <= boden.IANZS(k); ++i) {
        const float b = t + boden.DZ(i, k);
        std::int16_t pz = 0, pw = 0, e = 0;
        Chkz(t, b, aushub.ZAUS(k), tol, pz, e);
        if (e == 0)
            Chkz(t, b, w, tol, pw, e);
        if (e != 0)
            return fail(3601);
        if (boden.KAW(i, k) <= 0) {
            f = false;
        } else if (pw == 0) {
            const float d = t - w;
            // Later water heads count from the bottom of this layer: if the marked run ends at 5 m
            // and the next marked layer starts at 7 m, that one gets 2 m of water.
            w = b;
            if (!f) {
                f = true;
                if (std::fabs(d) >= tol) {
                    insert_generated_load(k, 1, 1, 0, 0.0f, wasser.WFL * d, 0.0f, 999.0f, t, IERR);
                    if (IERR != 0)
                        return fail(IERR);
                }
            }
        } else {
            // Water not above the layer top gives no load, but the run counts as begun, so marked
            // layers directly below add none either.
            f = true;
            if (pz == 0)
                w = b;
        }
        t = b;
    }
}

} // namespace tovu
