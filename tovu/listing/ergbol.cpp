// The condensed result table of a soldier-pile wall: the force sets of its one design range, equal
// sets in one row, with the stresses of the built-up section.
#include "tovu/listing/design_print.h"

#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/quepr.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tovu {

namespace {

constexpr float kNoValue = -3.3e38f;
constexpr float kSameForce = 0.0001f;
constexpr int kSets = 6; // the stresses are held for the six sets of one range

bool same_forces(int k, int s) {
    return bemerg.ZPS(s) == bemerg.ZPS(k) && std::fabs(bemerg.NPS(s) - bemerg.NPS(k)) <= kSameForce &&
           std::fabs(bemerg.MPS(s) - bemerg.MPS(k)) <= kSameForce &&
           std::fabs(bemerg.QPS(s) - bemerg.QPS(k)) <= kSameForce;
}

std::string merged_label(const plat::Text<4> &a, const plat::Text<4> &b) {
    return std::string(a.sub(1, 2)) + a.at(4) + std::string(b.sub(1, 2)) + b.at(4);
}

} // namespace

void Ergbol(const SixKeys &keys, SixLabels &labels, SixValues &Z, SixValues &N, SixValues &M, SixValues &V,
            SixValues &S1, SixValues &S2, SixValues &S3, SixValues &S4) {
    for (SixValues *a : {&Z, &N, &M, &V, &S1, &S2, &S3, &S4})
        a->fill(kNoValue);
    labels.fill(plat::Text<6>("______"));
    bemerg.SIGMX.fill(-9999.9f);

    // The merge works on a copy of the set flags: the design's own flags stay as they are.
    plat::Arr<std::int16_t, kSets> open{};
    for (int k = 1; k <= kSets; ++k)
        open(k) = bemerg.KPS(k);
    const int sets = std::min(bemort.IBER * kSets, kSets);
    int n = 0;
    for (int k = 1; k <= sets; ++k) {
        if (open(k) == 0)
            continue;
        ++n;
        labels(n) = keys(k);
        int merges = 0;
        for (int s = k + 1; s <= sets; ++s) {
            if (open(s) == 0 || !same_forces(k, s))
                continue;
            open(s) = 0;
            labels(n) =
                ++merges == 1 ? plat::Text<6>(merged_label(keys(k), keys(s))) : plat::Text<6>("______");
        }
        Z(n) = bemerg.ZPS(k), N(n) = bemerg.NPS(k), M(n) = bemerg.MPS(k), V(n) = bemerg.QPS(k);
        S1(n) = quepr.SMAX(1, k) / 1000, S2(n) = quepr.SMIN(1, k) / 1000;
        S3(n) = quepr.TMAX(1, k) / 1000, S4(n) = quepr.SVMAX(1, k) / 1000;
        bemerg.SIGMX(1) = std::max({bemerg.SIGMX(1), std::fabs(S1(n)), std::fabs(S2(n))});
        bemerg.SIGMX(2) = std::max(bemerg.SIGMX(2), std::fabs(S3(n)));
        bemerg.SIGMX(3) = std::max(bemerg.SIGMX(3), std::fabs(S4(n)));
    }
    bemerg.NDSCH = static_cast<std::int16_t>(n);
}

} // namespace tovu
