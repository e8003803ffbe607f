// Projects live in "X:\VEMTRAX\Wn\D1\" (n from 1 to 80); the name of a project is the first line of
// "$.NAM" in its folder "X:\VEMTRAX\Wn\". The current project is folder 2, kept in record 6 of the
// folder file "rechnen" and in line 1 of "nampr.txt".
#include "Library/Msklib/shell/projak.h"

#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"

#include <cctype>
#include <filesystem>

namespace msk {

namespace {

constexpr int kChannel = 97;
constexpr const char *kFolderFile = "rechnen";

// The first line of a name file; false when it cannot be opened.
bool first_line(const std::string &file, std::string &line) {
    int st = -1;
    Openan(kChannel, st, static_cast<int>(file.size()), file, 2, 1, 2, 0, 0, 10);
    if (st != 0)
        return false;
    line.clear();
    plat::channels().read_record(kChannel, line);
    Closan(kChannel, st);
    return true;
}

// The digits after the "W" that follows the second backslash.
int number_of(std::string_view folder) {
    const auto first = folder.find('\\');
    const auto second = first == std::string_view::npos ? first : folder.find('\\', first + 1);
    if (second == std::string_view::npos || second + 1 >= folder.size() ||
        std::toupper(static_cast<unsigned char>(folder[second + 1])) != 'W')
        return 0;
    int n = 0;
    for (std::size_t i = second + 2; i < folder.size() && std::isdigit(static_cast<unsigned char>(folder[i]));
         ++i)
        n = n * 10 + (folder[i] - '0');
    return n;
}

} // namespace

std::string project_folder_of(char drive, int number) {
    return std::string(1, drive) + ":\\VEMTRAX\\W" + std::to_string(number) + "\\D1\\";
}

int Projnm(std::string_view folder, std::string &drive, plat::Text<38> &name, int &number) {
    const std::string f(plat::trim(folder));
    if (f.size() < 4)
        return 0;
    drive = f.substr(0, 1) + ":";
    number = number_of(f);
    std::string line;
    if (!first_line(f.substr(0, f.size() - 3) + "$.NAM", line))
        return 0;
    name = line.substr(0, 38);
    return 1;
}

int Projak(std::string &drive, plat::Text<38> &name, int &number) {
    int st = -1, length = 0;
    Openan(kChannel, st, 7, kFolderFile, 2, 2, 1, kFolderRecord, 0, 10);
    if (st != 0)
        return 0;
    Closan(kChannel, st);
    plat::Text<50> folder;
    Pfrecl(6, length, folder, kChannel, st, 7, kFolderFile);
    if (st != 0)
        return 0;
    return Projnm(folder.view().substr(0, static_cast<std::size_t>(length)), drive, name, number);
}

int Namlis(char letter, int number, std::string &name) {
    std::string line;
    const std::string file = std::string(1, letter) + ":\\VEMTRAX\\W" + std::to_string(number) + "\\$.NAM";
    if (!first_line(file, line))
        return 0;
    line.resize(38, ' ');
    name = plat::oem_to_ansi(line) + '\0';
    return 1;
}

int Namprw(std::string_view drive, const plat::Text<38> &name, int number) {
    (void)name; // "nampr.txt" keeps its own name line
    if (drive.empty() || number < 1)
        return 0;
    const std::string folder = project_folder_of(drive[0], number);
    int st = -1;
    Openan(kChannel, st, 7, kFolderFile, 2, 2, 1, kFolderRecord, 0, 10);
    if (st != 0)
        return 0;
    Closan(kChannel, st);
    Pfrecw(6, static_cast<int>(folder.size()), folder, kChannel, st, 7, kFolderFile);
    if (st != 0)
        return 0;
    window_glue().project_folder = folder;
    rewrite_nampr(folder);
    return 1;
}

int Lfwtst(char letter) {
    std::filesystem::path host;
    if (plat::map_legacy_path(std::string(1, letter) + ":\\", host) != 0)
        return 0;
    std::error_code ec;
    return std::filesystem::is_directory(host, ec) ? 1 : 0;
}

} // namespace msk
