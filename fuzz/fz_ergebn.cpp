// The stage result file "ergebn.dat" from the data: its sections and its text form end with a
// status, and every section read is written in a form that reads back to the same bytes.
#include "fuzz/fuzz_excavation.h"
#include "tovu/program/ergebn.h"

namespace {

// Unknown rather than Old, since write_all opens the path just after removing the file there.
const plat::OpenSpec kFramed{plat::OpenMode::Unknown, plat::Form::Binary, plat::Access::Sequential, 0};

// Keeps the sections before the first nonzero status, whether that is the end of the file or
// damage; a file that does not open gives an empty list.
std::vector<tovu::ErgSection> read_all(const std::filesystem::path &file) {
    std::vector<tovu::ErgSection> sections;
    if (plat::channels().open(fuzz::kWorkUnit, file, kFramed) != 0)
        return sections;
    tovu::ErgSection s;
    for (int n = 0; n < 1000 && tovu::read_erg_section(fuzz::kWorkUnit, s) == 0; ++n)
        sections.push_back(s);
    plat::channels().close(fuzz::kWorkUnit);
    return sections;
}

std::string write_all(const std::filesystem::path &file, std::vector<tovu::ErgSection> &sections) {
    std::error_code ec;
    // Removed first so that no bytes of the input can remain in the file and enter the comparison.
    std::filesystem::remove(file, ec);
    if (plat::channels().open(fuzz::kWorkUnit, file, kFramed) != 0)
        fuzz::broken("the result file cannot be made");
    for (auto &s : sections)
        if (tovu::write_erg_section(fuzz::kWorkUnit, s) != 0)
            fuzz::broken("a section read cannot be written");
    plat::channels().close(fuzz::kWorkUnit);
    return plat::slurp(file).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzz::Tree &t = fuzz::excavation("ergebn");
    const auto file = t.work / "ergebn.dat";
    if (!fuzz::work_file(t, "ergebn.dat", fuzz::bytes(data, size)))
        return 0;
    fuzz::guarded([&] {
        // The text form gets its own open and close, so read_all starts again at the first
        // section.
        if (plat::channels().open(fuzz::kWorkUnit, file, kFramed) == 0) {
            std::vector<std::string> text;
            tovu::ergebn_text(fuzz::kWorkUnit, text);
            plat::channels().close(fuzz::kWorkUnit);
        }
        auto sections = read_all(file);
        // The first rewrite is the reference, not the input, whose damaged tail is dropped: three
        // good sections and a broken fourth leave three to compare.
        const std::string once = write_all(file, sections);
        auto again = read_all(file);
        if (again.size() != sections.size() || write_all(file, again) != once)
            fuzz::broken("written sections do not read back the same");
    });
    return 0;
}
