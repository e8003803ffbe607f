// Loading, saving and releasing the load-transfer binding table. The cells are the records the
// load-transfer library stores for each binding; a saved set holds only the bound cells, in index
// order, each with the name of the position it is bound to.
#include "Library/Msklib/shell/loadbind.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/compos.h"
#include "incl/loadbind.h"
#include "incl/loadmenu.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/program_end.h"

#include <cstdio>
#include <filesystem>
#include <new>

namespace msk {

namespace {

// A free name: a null followed by blanks.
plat::Text<260> free_name() {
    plat::Text<260> t;
    // The view is given its length of 1, because one made from the literal alone would stop at the
    // null and be empty.
    t.set_sub(1, 1, std::string_view("\0", 1));
    return t;
}

std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(n == std::string_view::npos ? s : s.substr(0, n));
}

// Drops the table and the library's own set. The dimensions stay, so that a later load through
// Lwmode can allocate a table of the same size.
void free_tables() {
    loadbind.cells.clear();
    loadbind.names.clear();
    loadbind.words.clear();
    loadbind.allocated = false;
    plat::LoadBindFree();
}

// One cell, name and word for each support, load and reaction: 42 x 5 x 2 gives 420 of each. The
// dimensions must be above 0, which load checks first; a negative one would turn into a huge size
// here.
void allocate() {
    const auto n = static_cast<std::size_t>(loadbind.supports) * static_cast<std::size_t>(loadbind.loads) *
                   static_cast<std::size_t>(loadbind.reactions);
    // Moved on before each assign, so that the message names the part that ran out of memory.
    const char *step = "Error \"1-1\"";
    try {
        loadbind.cells.assign(n, plat::BindRecord{});
        step = "Error \"1-2\"";
        loadbind.names.assign(n, free_name());
        step = "Error \"1-3\"";
        loadbind.words.assign(n, 0);
    } catch (const std::bad_alloc &) {
        Lbfehl(step, 11, -1);
        free_tables();
        Prgend();
        throw plat::ProgramEnd(1, "ENDE",
                               plat::utf8_to_cp850("Lastübernahme: kein Speicher für die Bindungstabelle"));
    }
    // Set only once all three parts exist, since save takes this flag as the sign that there is a
    // table to write.
    loadbind.allocated = true;
    loadbind.unreadable = false;
}

// A path that cannot be mapped, or an error while asking, counts as no file; the error code keeps
// exists from throwing.
bool file_exists(const std::string &legacy) {
    std::filesystem::path host;
    std::error_code ec;
    return plat::map_legacy_path(legacy, host) == 0 && std::filesystem::exists(host, ec);
}

void load(const std::string &file) {
    // Without dimensions there is no table; a save then leaves the binding file alone.
    if (loadbind.supports <= 0 || loadbind.loads <= 0 || loadbind.reactions <= 0)
        return;
    allocate();
    int count = 0;
    // A missing file is no error: the table stays allocated without bound cells, and a later save
    // creates the file.
    if (const int st = plat::InitBindData(file, 1, count); st != 0) {
        // A file that is there but cannot be read keeps its bindings: say so, and never save over it.
        if (file_exists(file)) {
            loadbind.unreadable = true;
            Lbfehl("Error \"2\"", 9, st);
        }
        plat::LoadBindFree();
        return;
    }
    if (count > 0) {
        if (const int st = plat::LoadBindSerializeData(1); st != 0) {
            loadbind.unreadable = true;
            Lbfehl("Error \"2\"", 9, st);
            plat::LoadBindFree();
            return;
        }
        for (int b = 0; b < count; ++b) {
            plat::BindRecord rec{};
            if (const int st = plat::GetIBindStructData(b, rec); st != 0) {
                Lbfehl("Error \"3\"", 9, st);
                break;
            }
            // The record itself says which cell it belongs to; b is only its place in the set. Of
            // two records for one cell the later one stays.
            const long at = loadbind.slot(rec_int(rec, BindField::support), rec_int(rec, BindField::load),
                                          rec_int(rec, BindField::reaction));
            if (at < 0)
                continue; // a cell outside this table's dimensions
            loadbind.cells[static_cast<std::size_t>(at)] = rec;
            std::string name;
            if (const int st = plat::GetIPathName(b, name); st != 0) {
                Lbfehl("Error \"4\"", 9, st);
                break;
            }
            // 259 characters and the null fill the 260 of a name.
            loadbind.names[static_cast<std::size_t>(at)] = name.substr(0, 259) + '\0';
        }
    }
    plat::LoadBindFree();
}

// Saves the bound cells; false after a failure (the tables are then freed).
bool save(const std::string &file) {
    if (!loadbind.allocated)
        return true;
    if (loadbind.unreadable) {
        // The file holds bindings this table never read: keep the file as it is.
        Lbfehl("Error \"5\"", 9, -3);
        free_tables();
        return false;
    }
    // The library needs the number of records before the first one is set. The loop below tests
    // the same field, so b runs from 0 to count - 1.
    int count = 0;
    for (const auto &c : loadbind.cells)
        count += rec_int(c, BindField::number) != 0;
    if (const int st = plat::InitBindData(file, 0, count); st != 0) {
        Lbfehl("Error \"5\"", 9, st);
        free_tables();
        return false;
    }
    int b = 0;
    for (int s = 1; s <= loadbind.supports; ++s)
        for (int l = 1; l <= loadbind.loads; ++l)
            for (int r = 1; r <= loadbind.reactions; ++r) {
                const auto at = static_cast<std::size_t>(loadbind.slot(s, l, r));
                plat::BindRecord rec = loadbind.cells[at];
                if (rec_int(rec, BindField::number) == 0)
                    continue;
                const std::string name(plat::trim(up_to_null(loadbind.names[at].view())));
                if (const int st = plat::SetIPathName(b, name); st != 0) {
                    Lbfehl("Error \"6\"", 9, st);
                    free_tables();
                    return false;
                }
                // load finds the cell by these three indices, and Loadmenu does not set them when
                // it writes a binding into a cell. They are therefore taken from the loop; the
                // table's own record stays as it is.
                set_rec_int(rec, BindField::support, s);
                set_rec_int(rec, BindField::load, l);
                set_rec_int(rec, BindField::reaction, r);
                if (const int st = plat::SetIBindStructData(b, rec); st != 0) {
                    Lbfehl("Error \"7\"", 9, st);
                    free_tables();
                    return false;
                }
                ++b;
            }
    // 0 writes the set, where load passes 1 to read it. After a success the set is still held, and
    // Loadbind frees it.
    if (const int st = plat::LoadBindSerializeData(0); st != 0) {
        Lbfehl("Error \"8\"", 9, st);
        free_tables();
        return false;
    }
    return true;
}

} // namespace

std::string binding_file(int flag) {
    if (flag == 0)
        return "Arb16";
    char name[16];
    std::snprintf(name, sizeof name, "dat%04d.016", static_cast<int>(compos.posnr % 10000));
    return folder_path(2) + std::string(name).substr(0, 11);
}

void Loadbind(int mode, std::string_view file) {
    const std::string name(plat::trim(up_to_null(file)));
    switch (mode) {
    case 1:
        load(name);
        break;
    case 0:
        save(name);
        free_tables();
        break;
    case 3:
        // After a failure save has already freed everything; after a success only the library's
        // set goes and the cells stay.
        if (save(name))
            plat::LoadBindFree();
        break;
    default:
        free_tables();
        break;
    }
}

void Lwinit(int flag, int supports, int loads, int reactions) {
    if (supports <= 0 || loads <= 0 || reactions <= 0)
        return;
    // The dimensions must stand before the load, which sizes the table by them and does nothing
    // without them.
    loadbind.supports = supports;
    loadbind.loads = loads;
    loadbind.reactions = reactions;
    loadmenu.number = 0;
    loadmenu.changed = 0;
    Loadbind(1, binding_file(flag));
    // Each bound cell shows its position under the name it has now.
    const std::string project = folder_path(2);
    // A name saved as "dat0002" becomes "STUETZE 2" here, cut to 16 characters. When the position
    // is not found the stored name stays. Only the table changes; the file gets the new name with
    // the next save.
    for (std::size_t at = 0; at < loadbind.cells.size(); ++at) {
        if (rec_int(loadbind.cells[at], BindField::number) == 0 ||
            !bare_position_name(loadbind.names[at].view()))
            continue;
        std::string name, code;
        int w1 = 0, w2 = 0;
        const std::string path = project + up_to_null(loadbind.names[at].view());
        if (plat::Get_Position_Name(path, name, code, w1, w2) > 0)
            loadbind.names[at] = up_to_null(name).substr(0, 16) + '\0';
    }
}

void Lwende(int flag) {
    Loadbind(0, binding_file(flag));
}

void Lwverw() {
    Loadbind(2, "");
}

void Lwmode(int mode) {
    if (compos.posnr == 0)
        return;
    // A load on this way uses the dimensions last set by Lwinit and leaves the names as they were
    // stored.
    Loadbind(mode, binding_file(1));
}

} // namespace msk
