// The sheet-pile tables from the data, the profile table "spupro.dat" up to a line "=== spubez.dat"
// and the designation list after it: the table reads within its bounds for every variant, and the
// profiles it holds are checked and looked up in the list without a fault.
#include "fuzz/fuzz_excavation.h"
#include "incl/spund.h"
#include "tovu/design/sheetpile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("sheetpile");
    const std::string_view in = fuzz::bytes(data, size);
    constexpr std::string_view kSplit = "\n=== spubez.dat\n";
    const auto cut = in.find(kSplit);
    const std::string_view table = in.substr(0, cut);
    const std::string_view names =
        cut == std::string_view::npos ? std::string_view() : in.substr(cut + kSplit.size());
    if (!fuzz::work_file(t, "spupro.dat", table) || !fuzz::work_file(t, "spubez.dat", names))
        return 0;
    fuzz::guarded([&] {
        for (std::int16_t variant : {1, 2, 15}) {
            tovu::Readsp(variant, 0, 0);
            if (tovu::spund.ispanz < 0 || tovu::spund.ispanz > tovu::SPUND_MAXSP)
                fuzz::broken("the profile count lies beyond the table");
        }
        const int profiles = tovu::spund.ispanz;
        for (int p = 1; p <= std::min(profiles, 3); ++p) {
            std::int16_t nr = 0, flag = 0;
            tovu::Getspn(tovu::spund.p3(p), nr);
            plat::Text<4> des;
            tovu::Getspb(1, 1, nr, des, flag);
        }
        plat::Text<4> classes("ABC");
        plat::Text<5> groups("ABCDE");
        plat::Arr<plat::Text<4>, 5> designations{};
        if (profiles > 0)
            designations(1) = tovu::spund.p3(1);
        std::int16_t nk = 0, ng = 0, nb = 0, status = 0, err = 0, nc = 0;
        plat::Arr<std::int16_t, 10> ik{}, ig{};
        plat::Arr<std::int16_t, 150> ip{}, list{};
        tovu::Chkpro(classes, groups, designations, nk, ng, nb, ik, ig, ip, 1, status, err);
        tovu::Seastr(nk, ng, ik, ig, nc, list);
    });
    return 0;
}
