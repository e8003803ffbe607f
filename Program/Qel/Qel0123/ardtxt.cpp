// The text templates of the listings. A request walks the cache when it is loaded, loads it at the
// first request when the program has asked for one, and otherwise reads the block from the file.
#include "Program/Qel/Qel0123/ardtxt.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/ardcom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/file_stamp.h"
#include "platform/runtime/format.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

Ardcom ardcom;

void reset_ardcom() {
    ardcom = Ardcom{};
}

namespace {

constexpr int kLine = 80;

// A template line as the module sees it: 80 characters, cut or padded with blanks.
std::string as_line(std::string_view s) {
    std::string line(s.substr(0, std::min<std::size_t>(s.size(), kLine)));
    line.resize(kLine, ' ');
    return line;
}

struct Header {
    int number = 0, L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0, v7 = 0;
};

// Reads the seven values of a header line "$nnn nnn ..." (separator columns not interpreted).
Header read_header(std::string_view line) {
    Header h;
    plat::Text<1> mark, s1, s2, s3, s4, s5, s6, s7;
    plat::fmt_read(line, "(A1,7(I3,A1))",
                   {mark, h.number, s1, h.L, s2, h.N, s3, h.v4, s4, h.v5, s5, h.v6, s6, h.v7, s7});
    return h;
}

void take_values(const Header &h, int &L, int &N, int &v4, int &v5, int &v6, int &v7) {
    L = h.L;
    N = h.N;
    v4 = h.v4;
    v5 = h.v5;
    v6 = h.v6;
    v7 = h.v7;
}

// Copies characters 1..L of a line into row k of the caller's rows; never past the row's width or
// the last row, so a template that is larger than the caller's array cannot overwrite its memory.
void put_row(TextRows text, int k, std::string_view line, int L) {
    if (k < 1 || k > text.rows)
        return;
    const int n = std::clamp(std::min(L, static_cast<int>(line.size())), 0, text.width);
    std::memcpy(text.data + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(text.width),
                line.data(), static_cast<std::size_t>(n));
}

int line_length(int L) {
    return std::clamp(L, 0, kLine);
}

// The records of a text file as a sequential text channel reads them: lines without their line
// end (LF or CR LF); a last line without one is a record too.
std::vector<std::string> text_records(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < bytes.size()) {
        const std::size_t e = bytes.find('\n', p);
        std::string line(bytes.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (e == std::string_view::npos)
            break;
        p = e + 1;
    }
    return lines;
}

// The template file of the direct reads, kept while it stays as it is on disk: a listing asks for
// many blocks, and each direct read goes through the file from its start. Nothing when the file
// cannot be read.
std::shared_ptr<plat::MemoryFile> template_file(const std::filesystem::path &host) {
    static std::string held_path;
    static plat::FileStamp held_stamp;
    static std::shared_ptr<plat::MemoryFile> held;
    plat::FileStamp before;
    if (!plat::file_stamp(host, before))
        return nullptr;
    if (held && held_path == host.string() && held_stamp == before)
        return held;
    std::string bytes;
    if (plat::slurp(host, bytes) != 0)
        return nullptr;
    auto file = std::make_shared<plat::MemoryFile>();
    file->lines = text_records(bytes);
    plat::FileStamp after;
    if (plat::file_stamp(host, after) && after == before) { // kept only when unchanged while read
        held_path = host.string();
        held_stamp = before;
        held = file;
    }
    return file;
}

} // namespace

void Ardlad(int &channel, const plat::Text<80> &name, int &name_length, int &status) {
    // Ardtxt has turned the capacity word into the room before the call.
    const int room = std::clamp<int>(ardcom.capacity, 0, static_cast<int>(ardcom.cache.size()));
    int count = 0;
    status = 0;
    int open_status = 0;
    const int used = std::clamp(name_length, 0, 80);
    msk::Openan(channel, open_status, used, name.view().substr(0, static_cast<std::size_t>(used)), 2, 1, 2, 0,
                4, 0);
    if (open_status != 0) {
        status = 1;
        ardcom.capacity = -1;
        return;
    }

    auto store = [&](std::string_view chars) {
        if (count + static_cast<int>(chars.size()) > room)
            return false;
        std::memcpy(ardcom.cache.data() + count, chars.data(), chars.size());
        count += static_cast<int>(chars.size());
        return true;
    };

    std::string record;
    for (;;) {
        const int st = plat::channels().read_record(channel, record);
        if (st == plat::kIoEof)
            break;
        if (st != 0) {
            status = 1;
            break;
        }
        const std::string header = as_line(record);
        if (header[0] != '$')
            continue;
        const Header h = read_header(header);
        if (!store(header)) {
            status = 1;
            break;
        }
        const int L = line_length(h.L);
        for (int k = 1; k <= h.N && status == 0; ++k) {
            const int lst = plat::channels().read_record(channel, record);
            const std::string line = as_line(record);
            if (lst != 0 || line[0] == '$' ||
                !store(std::string_view(line).substr(0, static_cast<std::size_t>(L))))
                status = 1;
        }
        if (status != 0)
            break;
    }
    plat::channels().close(channel);
    ardcom.capacity = status == 0 ? count : -1;
}

namespace {

// The direct read of Ardfil; true when the wanted block's header was read.
bool read_from_file(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &L, int &N,
                    int &value4, int &value5, int &value6, int &value7, TextRows text) {
    const int used = std::clamp(name_length, 0, 80);
    std::filesystem::path host;
    plat::channels().close(channel);
    if (plat::map_legacy_path(name.view().substr(0, static_cast<std::size_t>(used)), host) != 0)
        return false;
    const std::shared_ptr<plat::MemoryFile> file = template_file(host);
    if (!file || plat::channels().attach_memory(channel, file) != 0) {
        plat::channels().close(channel);
        return false;
    }

    std::string record;
    bool found = false;
    while (!found) {
        if (plat::channels().read_record(channel, record) != 0) {
            plat::channels().close(channel);
            return false;
        }
        const std::string line = as_line(record);
        if (line[0] != '$')
            continue;
        const Header h = read_header(line);
        take_values(h, L, N, value4, value5, value6, value7);
        found = h.number == block;
    }

    for (int k = 1; k <= N; ++k) {
        if (plat::channels().read_record(channel, record) != 0)
            break;
        const std::string line = as_line(record);
        if (line[0] == 'C')
            continue;
        if (line[0] == '$')
            break;
        put_row(text, k, line, line_length(L));
    }
    plat::channels().close(channel);
    return true;
}

// The search of the loaded cache; true when the wanted block's header was found.
bool read_from_cache(int block, int &L, int &N, int &value4, int &value5, int &value6, int &value7,
                     TextRows text) {
    // Each block is its header and N lines of L characters.
    const std::string_view cache(ardcom.cache.data(), static_cast<std::size_t>(ardcom.capacity));
    std::size_t p = 0;
    for (;;) {
        if (p + kLine > cache.size())
            return false;
        const Header h = read_header(cache.substr(p, kLine));
        p += kLine;
        take_values(h, L, N, value4, value5, value6, value7);
        if (h.number == block)
            break;
        p += static_cast<std::size_t>(std::max(N, 0)) * static_cast<std::size_t>(line_length(L));
    }
    const std::size_t width = static_cast<std::size_t>(line_length(L));
    for (int k = 1; k <= N; ++k) {
        if (p + width > cache.size())
            break;
        const std::string_view line = cache.substr(p, width);
        p += width;
        if (!line.empty() && line[0] == '$')
            break;
        put_row(text, k, line, static_cast<int>(width));
    }
    return true;
}

} // namespace

void Ardfil(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width, int &L,
            int &N, int &value4, int &value5, int &value6, int &value7, TextRows text) {
    (void)row_width;
    read_from_file(channel, name, name_length, block, L, N, value4, value5, value6, value7, text);
}

void Ardtxt(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width, int &L,
            int &N, int &value4, int &value5, int &value6, int &value7, TextRows text) {
    deliver_block(channel, name, name_length, block, row_width, L, N, value4, value5, value6, value7, text);
}

bool deliver_block(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width,
                   int &L, int &N, int &value4, int &value5, int &value6, int &value7, TextRows text) {
    (void)row_width;
    if (value7 == 5)
        ardcom.off_for_good = true;
    if (ardcom.off_for_good)
        ardcom.capacity = -1;
    if (ardcom.capacity < -1) {
        ardcom.capacity = -ardcom.capacity;
        int status = 0;
        Ardlad(channel, name, name_length, status);
    }
    if (ardcom.capacity == -1)
        return read_from_file(channel, name, name_length, block, L, N, value4, value5, value6, value7, text);
    return read_from_cache(block, L, N, value4, value5, value6, value7, text);
}

} // namespace qel
