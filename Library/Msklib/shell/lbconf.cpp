// Keeps the settings table bconf: reads the 35 lines of the settings file, takes the numbers from
// their fixed places, and replaces numbers inside the lines so the file is written back unchanged
// but for them.
#include "Library/Msklib/shell/lbconf.h"

#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/bconf.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/folder_names.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace msk {

namespace {

// Word n of the text: start (0-based) and length; a word needs a blank after it inside the text.
bool find_word(std::string_view s, int n, std::size_t &start, std::size_t &len) {
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        const std::size_t b = i;
        while (i < s.size() && s[i] != ' ')
            ++i;
        if (i >= s.size())
            return false; // reaches the end without a blank: not counted
        if (++count == n) {
            start = b;
            len = i - b;
            return true;
        }
    }
    return false;
}

bool word_int(std::string_view s, int n, std::int32_t &value) {
    std::size_t b = 0, l = 0;
    value = 0;
    if (!find_word(s, n, b, l))
        return true; // not there: 0
    long long v = 0;
    if (l > 9 || !read_int_field(s.substr(b, l), v))
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool word_real(std::string_view s, int n, float &value) {
    std::size_t b = 0, l = 0;
    value = 0;
    if (!find_word(s, n, b, l))
        return true;
    const std::string_view w = s.substr(b, l);
    const auto dot = w.rfind('.');
    double v = 0;
    if (dot != std::string_view::npos && dot > 0 && w.size() - dot - 1 >= 1 && w.size() - dot - 1 <= 7) {
        if (!read_real_field(w, 0, v))
            return false;
    } else {
        long long k = 0;
        if (!read_int_field(w, k))
            return false;
        v = static_cast<double>(k);
    }
    value = static_cast<float>(v);
    return true;
}

struct IntPlace {
    int first_entry, line, first_number, count;
};
const IntPlace kInts[] = {{1, 1, 1, 1},    {2, 3, 1, 4},    {6, 5, 1, 6},   {12, 6, 1, 1},  {13, 7, 1, 1},
                          {14, 9, 1, 1},   {15, 10, 1, 1},  {16, 11, 1, 1}, {17, 12, 1, 3}, {20, 13, 1, 3},
                          {23, 14, 1, 6},  {29, 15, 1, 5},  {34, 16, 1, 3}, {63, 17, 1, 1}, {37, 18, 1, 5},
                          {42, 19, 1, 16}, {74, 19, 17, 3}, {58, 20, 1, 1}, {59, 21, 1, 4}, {67, 30, 1, 7},
                          {86, 30, 8, 3},  {85, 33, 1, 1}};
struct RealPlace {
    int entry, line, number;
};
const RealPlace kReals[] = {{64, 2, 1}, {65, 2, 2}, {66, 4, 1}, {77, 8, 1}, {78, 8, 2}};

// The table as read last from a sound settings file, kept while the file stays the same: every
// picture loads and stores the table again. The file's bytes are taken when first compared.
struct KeptTable {
    std::filesystem::path file;
    plat::ChangeStamp stamp;
    Bconf table;
    std::optional<std::string> bytes;
};
std::optional<KeptTable> kept_table;

std::optional<std::filesystem::path> settings_file() {
    const std::string path = openan_path(5, "bconf", 8);
    std::filesystem::path host;
    if (static_cast<int>(path.size()) > kOpenanPathMax || plat::map_legacy_path(path, host) != 0)
        return std::nullopt;
    return host;
}

// The kept table when it is still the file's.
KeptTable *unchanged_table(const std::optional<std::filesystem::path> &file) {
    if (!file || !kept_table || kept_table->file != *file)
        return nullptr;
    const auto stamp = plat::file_stamp(*file);
    return stamp && *stamp == kept_table->stamp ? &*kept_table : nullptr;
}

} // namespace

void Lbconf(int &status, int channel, int spare) {
    (void)spare;
    status = 0;
    const auto file = settings_file();
    if (const KeptTable *kept = unchanged_table(file)) {
        bconf = kept->table;
        return;
    }
    kept_table.reset();
    // taken before the read: a change during it gives other times next time
    const timespec read_start = plat::change_clock();
    const auto stamp = file ? plat::file_stamp(*file) : std::nullopt;
    Openan(channel, status, 5, "bconf", 2, 1, 2, 0, 8, 10);
    int lines = 0;
    for (int i = 1; i <= 35; ++i) {
        std::string l;
        if (plat::channels().read_record(channel, l) == 0)
            ++lines;
        bconf.line(i) = l;
    }
    int st = 0;
    Closan(channel, st);
    bconf.entry.fill(0);
    std::vector<int> bad;
    for (const IntPlace &p : kInts)
        for (int k = 0; k < p.count; ++k)
            if (!word_int(bconf.line(p.line).view(), p.first_number + k, bconf.entry(p.first_entry + k)))
                bad.push_back(p.line);
    for (const RealPlace &p : kReals) {
        float v = 0;
        if (!word_real(bconf.line(p.line).view(), p.number, v))
            bad.push_back(p.line);
        bconf.entry(p.entry) = std::bit_cast<std::int32_t>(v);
    }
    if (lines < 35 || !bad.empty()) {
        std::string text = "Einstellungsdatei bconf ";
        text += lines < 35 ? "hat nur " + std::to_string(lines) + " von 35 Zeilen"
                           : std::string("ist fehlerhaft");
        if (!bad.empty())
            text += "; keine Zahl in Zeile " + std::to_string(bad.front());
        text += ". Fehlende Werte gelten als 0.";
        plat::message_box(text, "Bemerkung", plat::BoxIcon::Warning);
        return; // a damaged file is read and said again each time
    }
    if (status == 0 && stamp && plat::stamp_settled(*stamp, read_start))
        kept_table = KeptTable{*file, *stamp, bconf, std::nullopt};
}

void Sbconf(int &status, int channel, int spare) {
    (void)spare;
    status = 0;
    // line i up to its last non-blank character, at least one
    const auto record = [](int i) {
        const std::string_view v = bconf.line(i).view();
        return v.substr(0, std::max<std::size_t>(1, plat::len_trim(v)));
    };
    // a file that holds these records already is left as it is: each picture writes the same
    // margins again
    std::string bytes;
    for (int i = 1; i <= 35; ++i)
        bytes.append(record(i)).append("\r\n");
    const auto file = settings_file();
    if (KeptTable *kept = unchanged_table(file)) {
        if (!kept->bytes)
            kept->bytes = plat::slurp(*file);
        if (kept->bytes == bytes)
            return;
    } else if (file && plat::slurp(*file) == bytes) {
        return;
    }
    kept_table.reset();
    Openan(channel, status, 5, "bconf", 2, 1, 2, 0, 8, 10);
    for (int i = 1; i <= 35; ++i)
        plat::channels().write_record(channel, record(i));
    int st = 0;
    Closan(channel, st);
}

void Gbconf(int n, std::int32_t &value) {
    value = bconf.entry(n);
}
void Gbconf(int n, float &value) {
    value = std::bit_cast<float>(bconf.entry(n));
}
void Pbconf(int n, std::int32_t value) {
    bconf.entry(n) = value;
}

void Ubconf(int n, std::int32_t value) {
    if (n < 1 || n > 100)
        return;
    bconf.entry(n) = value;
    int line = 0, number = 0;
    if (n >= 6 && n <= 11) {
        line = 5;
        number = n - 5;
    } else if (n >= 29 && n <= 33) {
        line = 15;
        number = n - 28;
    } else if (n == 63) {
        line = 17;
        number = 1;
    }
    if (line != 0)
        Idprep(value, number, 80, bconf.line(line).data());
}

void Idp13(std::int32_t &value, int n, int length, std::string_view text) {
    const std::size_t len =
        std::min<std::size_t>({text.size(), static_cast<std::size_t>(std::max(length, 0)), 150});
    if (!word_int(text.substr(0, len), n, value))
        value = 0;
}

void Idpnum(float &value, int n, int length, char *text) {
    const std::size_t len = static_cast<std::size_t>(std::max(length, 0));
    for (std::size_t i = 0; i < len; ++i)
        if (static_cast<unsigned char>(text[i]) <= 0x20)
            text[i] = ' ';
    if (!word_real(std::string_view(text, len), n, value))
        value = 0;
}

void Idprep(std::int32_t value, int n, int length, char *text) {
    const std::size_t len = static_cast<std::size_t>(std::clamp(length, 0, 80));
    std::string buf(text, len);
    buf.resize(80, ' ');
    std::size_t b = 0, l = 0;
    if (!find_word(std::string_view(buf).substr(0, len), n, b, l))
        return;
    // Every value that fits is written, its sign included.
    const std::string digits = std::to_string(value);
    if (digits.size() == l) {
        buf.replace(b, l, digits);
    } else {
        const std::string rest = buf.substr(b + l); // from the blank that ends the old number
        buf = buf.substr(0, b) + digits + rest;
        buf.resize(80, ' ');
    }
    std::memcpy(text, buf.data(), len);
}

void Bclset(int line, int length, std::string_view text) {
    bconf.line(line) =
        text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(length, 0))));
}

void Bclget(int line, int length, plat::Text<80> &text) {
    text = bconf.line(line).view().substr(0, static_cast<std::size_t>(std::clamp(length, 0, 80)));
}

} // namespace msk
