// The engine main MIRAVO: run parameters, run marker, set-up and input, then the analysis and design
// stages in their fixed order; a fatal error ends the run in the error routine with record 9999.
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/arrangement.h"
#include "Program/Qel/engine/design.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/forces.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/loadcases.h"
#include "Program/Qel/engine/member.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/putdat.h"
#include "Program/Qel/engine/transfer.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace miravo {

namespace {
void stage(Engine &e, const std::function<void(Engine &)> &f) {
    if (f)
        f(e);
}

// No NaN or infinite value may reach the result file as a normal result.
void check_finite(Engine &e) {
    bool ok = true;
    for (int i = 1; i <= e.cstab.nstab; ++i)
        for (int s = 1; s <= 24; ++s)
            ok = ok && std::isfinite(e.causw.endsni(s, i));
    for (int i = 1; i <= e.cstab.nstab + 1; ++i)
        ok = ok && std::isfinite(e.caufl.aufeig(i)) && std::isfinite(e.caufl.aufmax(i)) &&
             std::isfinite(e.caufl.aufmin(i)) && std::isfinite(e.caufl.aufvol(i));
    if (!ok)
        mrverr(e, kErrUnstable);
}
} // namespace

std::string run_path(const Engine &e, const std::string &name) {
    if (e.argum.folder.empty())
        return name;
    return (std::filesystem::path(e.argum.folder) / name).string();
}

std::string find_path(const Engine &e, const std::string &name) {
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
        return "";
    const std::filesystem::path dir =
        e.argum.folder.empty() ? std::filesystem::path(".") : std::filesystem::path(e.argum.folder);
    const auto hit = plat::find_in_folder(dir, name);
    return hit ? (e.argum.folder.empty() ? hit->filename().string() : hit->string()) : run_path(e, name);
}

namespace {

// Creates the run marker, which only the orderly end removes. A run folder that cannot be written
// ends the run at once: no result of this run could be kept, and none may be taken for it.
void create_marker(const std::string &marker) {
    struct stat st {};
    if (::lstat(marker.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(marker.c_str()); // a planted link is removed, never written through
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        end_unwritable(marker, plat::host_error_status(errno));
    ::close(fd);
}

} // namespace

void analyse(Engine &e) {
    inpech(e);
    if (e.cbems.no_kombin && e.cmrv.neg_load)
        negvl(e);
    uebmat(e);
    lasvek(e);
    ueprep(e);
    suppos(e);
    suppor(e);
    lagall(e);
    check_finite(e);
    if (!e.cbems.itraeg)
        mumlag(e);
    nlmxmf(e);
    snistb(e);
    stage(e, e.design.bemsni);
    nulalg(e);
    if (!e.cbems.itraeg) {
        stage(e, e.design.schubm);
        stage(e, e.design.dubieg);
        stage(e, e.design.oefbem);
    }
}

void Argkor(Engine &e) {
    std::ifstream in(find_path(e, "MIRAVOEA.DAT"), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        mrverr(e, kErrNoParam);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() < 69)
        mrverr(e, kErrNoParam);
    std::string name = line.substr(0, 10);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    e.argum.input_name = name;
    const std::string flag = line.substr(67, 2);
    int out = 2;
    try {
        out = std::stoi(flag);
    } catch (...) {
        mrverr(e, kErrNoParam);
    }
    e.argum.listing_name = out == 0 ? "PRN" : (out == 1 ? "CON" : "MIRAVO.ERG");
}

void Miravo(Engine &e) {
    e.cmrv.version = 3.61;
    e.cmrv.integrated = 1;
    e.argum.run_files = true;
    if (!e.design.bemsni)
        install_design(e);
    const std::string marker = run_path(e, "RV4CHK");
    create_marker(marker);
    e.cmrv.result_on = 1;
    Argkor(e);
    std::string running = plat::utf8_to_cp850("Berechnung läuft"); // the window takes code page 850
    running.resize(25, ' ');
    if (e.berwin)
        e.berwin(running, std::string(25, ' '));
    Scanner s;
    try {
        dimbal(e, s);
        if (e.berwin)
            e.berwin(running, std::string(25, ' '));
        eingab(e, s);
        analyse(e);
    } catch (const plat::ProgramEnd &) {
        throw;
    } catch (const std::exception &) {
        // an internal limit (a checked array bound) still ends the run in order, with record 9999
        mrverr(e, kErrInternal);
    }
    close_results(e);
    finish_listing(e);
    std::error_code ec;
    std::filesystem::remove(marker, ec);
}

} // namespace miravo
