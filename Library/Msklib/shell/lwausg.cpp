// The listing of the taken-over loads and the value text of a binding. A bound position that can no
// longer be found is listed like an empty store, with the note of the print mask, never read.
#include "Library/Msklib/shell/lwausg.h"

#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/txtsch.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "incl/loadbind.h"
#include "incl/rdmsk.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <cmath>
#include <cstdlib>

namespace msk {

namespace {

// Text line of the print mask that formats the value line of a negative binding with d digits.
// Line 10 is also the factor line's format; a mask that gives line 20 has a format of its own for
// the five-digit negative value line.
int negative_value_line(int digits) {
    if (digits == 5 && !rdmsk_block.texte(20).trimmed().empty())
        return 20;
    return digits + 5;
}

std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(n == std::string_view::npos ? s : s.substr(0, n));
}

// A name of the library, converted to the screen's code page and padded to `width`.
std::string oem_name(int length, const std::string &name, std::size_t width) {
    std::string n = length > 0
                        ? plat::ansi_to_oem(up_to_null(name).substr(0, static_cast<std::size_t>(length)))
                        : std::string();
    n.resize(width, ' ');
    return n;
}

void control(int code, int subcode) {
    int result = 0;
    Zeilzn(code, subcode, result, 1, " ");
}

std::string mask_format(int line) {
    return std::string(rdmsk_block.texte(line).trimmed());
}

// One line through a format of the print mask, with the note of text line `note` in columns 58 to
// 80 when asked. A faulty format in the mask file is logged and the line left out.
void write_line(int format_line, plat::FmtArgs items, int note) {
    std::string line;
    try {
        line = plat::fmt_line(mask_format(format_line), items);
    } catch (const plat::FormatError &e) {
        plat::run_log(std::string("lw_ausg: Format der Drucktextzeile ") + std::to_string(format_line) +
                      ": " + e.what());
        return;
    }
    if (note > 0) {
        line.resize(80, ' ');
        line.replace(57, 23, rdmsk_block.texte(note).sub(1, 23));
    }
    Fnwz7(80, line);
}

struct BoundNames {
    std::string volume, group, project, position, support, load, reaction;
};

BoundNames names_of(const std::string &path, std::string_view cell_name, const plat::BindRecord &c,
                    int handle) {
    BoundNames n;
    std::string t, code;
    int w1 = 0, w2 = 0, word = 0;
    int len = plat::Get_Volume_Name(path, t);
    n.volume = oem_name(len, t, 64);
    len = plat::Get_Gruppe_Name(path, t);
    n.group = oem_name(len, t, 64);
    len = plat::Get_Position_Name(path, t, code, w1, w2);
    // A position no longer found is listed under the name the binding keeps.
    n.position = len > 0 ? oem_name(std::min(len, 16), t, 17) : oem_name(16, up_to_null(cell_name), 17);
    len = plat::Get_Project_Name(path, t);
    n.project = oem_name(std::min(len, 37), t, 38);
    const int sid = rec_int(c, BindField::store_support), lid = rec_int(c, BindField::store_load),
              rid = rec_int(c, BindField::store_reaction);
    len = handle ? plat::LoadGetSupportName(sid, t, handle) : -4;
    n.support = oem_name(std::min(len, 16), t, 17);
    len = handle ? plat::LoadGetLoadName(lid, t, handle) : -4;
    n.load = oem_name(std::min(len, 16), t, 17);
    len = handle ? plat::LoadGetReactionName(sid, lid, rid, word, t, handle) : -4;
    n.reaction = oem_name(std::min(len, 16), t, 17);
    return n;
}

int digit_count(int magnitude) {
    int d = 1;
    while (magnitude >= 10 && d < 5) {
        magnitude /= 10;
        ++d;
    }
    return d;
}

std::string group_part(const std::string &name) {
    return std::string(plat::trim(name));
}

} // namespace

void lw_ausg(int &count, int support) {
    std::string prev_volume, prev_group, prev_project;
    // The print mask is read before the first bound cell: a position that takes nothing over lists
    // nothing and needs no print mask.
    bool mask_read = false;
    const std::string project = folder_path(2);
    for (int s = 1; s <= loadbind.supports; ++s) {
        if (support != 0 && support != s)
            continue;
        count = 0;
        for (int l = 1; l <= loadbind.loads; ++l)
            for (int r = 1; r <= loadbind.reactions; ++r) {
                const int number = Lwnumm(s, l, r);
                if (number == 0)
                    continue;
                ++count;
                if (!mask_read) {
                    rdmsk("..\\druqx.msk.017", 100); // the name is cut to 12 characters: "..\\druqx.msk"
                    mask_read = true;
                }
                const auto at = static_cast<std::size_t>(loadbind.slot(s, l, r));
                const plat::BindRecord &c = loadbind.cells[at];
                const int magnitude = std::abs(number);
                const int d = digit_count(magnitude);
                const bool bare = bare_position_name(loadbind.names[at].view());
                const std::string path =
                    project + (bare ? up_to_null(loadbind.names[at].view()) : std::string());

                // The bound store; one that cannot be found or read counts as empty.
                int handle = 0;
                const std::string file = bound_store_file(loadbind.names[at].view());
                if (!file.empty() && plat::LoadSerializeData(1, file, handle) != 0)
                    handle = 0;
                const BoundNames n = names_of(path, loadbind.names[at].view(), c, handle);

                if (n.volume != prev_volume || n.group != prev_group || n.project != prev_project) {
                    if (!plat::trim(prev_volume).empty())
                        control(15, 0);
                    Txtsch(0);
                    control(9, 8);
                    Txtsch(17);
                    Wprint(group_part(n.volume) + " - " + group_part(n.group) + " - " +
                           group_part(n.project));
                    Txtsch(0);
                    control(13, 0);
                    Txtsch(18);
                    Txtsch(19);
                    Txtsch(13);
                    control(14, 0);
                    prev_volume = n.volume;
                    prev_group = n.group;
                    prev_project = n.project;
                }

                double value = 0.0;
                int note_value = 0, note_factor = 0, format_line = negative_value_line(d);
                if (number < 0) {
                    value = rec_real(c, BindField::value);
                } else {
                    format_line = d;
                    const int st = handle ? plat::LoadGetReactionValue(rec_int(c, BindField::store_support),
                                                                       rec_int(c, BindField::store_load),
                                                                       rec_int(c, BindField::store_reaction),
                                                                       value, handle)
                                          : -4;
                    if (handle == 0 || st < 0) {
                        note_value = 11;
                        note_factor = 12;
                    }
                }
                const double factor = rec_real(c, BindField::factor);
                write_line(format_line, {magnitude, n.position, n.load, n.support, n.reaction, value},
                           note_value);
                write_line(10, {factor, factor * value}, note_factor);
                plat::LoadFreeData(handle);
            }
        if (count > 0)
            control(15, 0);
    }
}

void Lwwert(int number, int unit, int support_id, int load_id, int reaction_id, double factor, double value,
            std::string_view path, plat::Text<64> &result) {
    int handle = 0, status = -4;
    std::string file;
    if (plat::Get_Position_File(up_to_null(path), file, 260) > 0)
        status = plat::LoadSerializeData(1, file + ".017", handle);
    if (number > 0 && handle != 0 && status == 0)
        status = plat::LoadGetReactionValue(support_id, load_id, reaction_id, value, handle);
    if (number > 0 && (handle == 0 || status < 0)) {
        result = std::string("nicht vorhanden") + '\0';
    } else {
        std::string text =
            plat::fmt_line("(f8.2,a1)", {static_cast<double>(static_cast<float>(value * factor)),
                                         std::string_view("\0", 1)});
        static constexpr const char *units[] = {" [kN]", " [kNm]", " [kNm2]"};
        if (unit >= 1 && unit <= 3)
            text = text.substr(0, 8) + units[unit - 1] + '\0';
        result = text;
    }
    plat::LoadFreeData(handle);
}

} // namespace msk
