// Creates a project environment from nothing, as the environment's project manager would leave it:
// the folder file, the hand-over, settings and name files, and a project with a free position list.
// Adds positions to the list of an existing environment.
#include "environment/setup/project_setup.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace env {

namespace {

constexpr int kRow = 400;

// Writes a file of the environment through a new file beside it; the first failure is kept in
// failed ("path: reason"), so the set-up says which file it could not write.
void write_file(const fs::path &p, const std::string &bytes, std::string &failed) {
    const int st = plat::replace_file(p, bytes);
    if (st != 0 && failed.empty())
        failed = p.string() + ": " + plat::channel_status_text(st);
}

// Reads a whole file; a missing or unreadable file (a folder in its place) gives a message.
bool read_file(const fs::path &p, std::string &bytes, std::string &message) {
    const int st = plat::slurp(p, bytes);
    if (st != 0)
        message = p.string() + " kann nicht gelesen werden: " + plat::channel_status_text(st);
    return st == 0;
}

std::string text_lines(const std::vector<std::string> &lines) {
    std::string s;
    for (const auto &l : lines)
        s += l + "\r\n";
    return s;
}

std::string fixed(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

std::string record(const plat::RecordOut &r, std::size_t len) {
    return fixed(r.bytes(), len);
}

std::string project_folder(const SetupOptions &o) {
    return std::string(1, o.project_drive) + ":\\VEMTRAX\\W" + std::to_string(o.project_number) + "\\D1\\";
}

std::string int14(long v) {
    return fixed(std::to_string(v), 14);
}

std::string today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    return buf;
}

} // namespace

std::string position_name_error(const std::string &name) {
    bool control = false;
    for (char c : name)
        control = control || static_cast<unsigned char>(c) < 0x20;
    if (name.empty() || name.size() > 16 || control || name.find_first_of("*?\\/:") != std::string::npos)
        return "Ung\x81ltiger Positionsname (1 bis 16 Zeichen, ohne * ? \\ / :)";
    if (name.find_first_not_of(' ') == std::string::npos)
        return "Leerer Positionsname";
    // Sixteen x mark a new position on the command line and a free row in the list.
    std::string upper = name;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == std::string(16, 'X'))
        return "Der Name XXXXXXXXXXXXXXXX steht f\x81r eine neue Position und ist kein Positionsname";
    return {};
}

bool known_program_id(const std::string &program_id) {
    return program_id == "Q.065" || program_id == "Q.120";
}

fs::path config_file(const fs::path &root) {
    return root / "vemtrax.cfg";
}

bool environment_exists(const fs::path &root) {
    std::error_code ec;
    return fs::exists(config_file(root), ec) || fs::exists(root / "c" / "VEMTRAX", ec) ||
           fs::exists(root / "d" / "VEMTRAX", ec);
}

std::string create_environment(const SetupOptions &o) {
    // A second set-up over an environment would start a free position list again, and the next
    // position would take the number and the data files of one that is there: keep it as it is.
    if (environment_exists(o.root))
        return "Umgebung gibt es schon in " + o.root.string() + "; nichts ge\x84ndert";
    std::error_code ec;
    std::string failed;
    const fs::path c = o.root / "c", d = o.root / "d";
    const fs::path work = c / "VEMTRAX" / "P1W";
    const fs::path drive = o.project_drive == 'D' ? d : c;
    const fs::path project = drive / "VEMTRAX" / ("W" + std::to_string(o.project_number)) / "D1";
    for (const fs::path &p : {work, project, c / "WINDOWS", d})
        fs::create_directories(p, ec);
    if (ec)
        return "Ordner k\x94nnen nicht angelegt werden unter " + o.root.string() +
               " (ein Teil des Pfades ist kein Ordner oder nicht beschreibbar)";

    // The suite's configuration: two drives, the Windows folder, programs and chaining.
    std::string extra;
    for (const auto &[name, exe] : o.extra_programs)
        extra += name + "=" + exe + "\n";
    write_file(config_file(o.root),
               "; Konfiguration der Programmumgebung\n[drives]\nC=" + c.string() + "\nD=" + d.string() +
                   "\n[system]\ndrive=C\nwindir=C:\\WINDOWS\n[programs]\ndir=" + o.programs.string() + "\n" +
                   extra + "[chain]\nmode=" + o.chain_mode + "\nlog=" + (o.root / "chain.log").string() +
                   "\n[log]\nrun=" + (o.root / "run.log").string() + "\n",
               failed);

    // Folder file: code, two records of codes, one unused record, folders 1 to 10.
    const std::string pf = project_folder(o);
    const std::string folders[10] = {
        "C:\\VEMTRAX\\P1W\\", pf, "", "C:\\VEMTRAX\\P1W\\", "", "\\vemtrax\\p1w\\", "",
        "C:\\VEMTRAX\\P1W\\", "", ""};
    std::string rechnen = record(plat::RecordOut().text("QX"), 52);
    for (int r = 0; r < 2; ++r) {
        plat::RecordOut codes;
        for (int k = 1; k <= 7; ++k)
            codes.i16(0).text("", 5);
        rechnen += record(codes, 52);
    }
    rechnen += record(plat::RecordOut(), 52);
    for (const std::string &f : folders)
        rechnen += record(plat::RecordOut().i16(static_cast<std::int16_t>(f.size())).text(f, 50), 52);
    write_file(work / "RECHNEN", rechnen, failed);

    // Version file: one record of 15 blanks per program number 65..120.
    write_file(work / "versv", std::string(56 * 15, ' '), failed);

    // Program names: record n - 64 of program number n.
    std::string pronamew(56 * 58, ' ');
    auto name_record = [&](int number, const std::string &name) {
        const std::string rec =
            fixed("", 12) + fixed("P" + std::to_string(o.project_number), 12) + fixed(name, 30);
        pronamew.replace(static_cast<std::size_t>(number - 65) * 58, 54, rec);
    };
    name_record(65, "STAHLBETONTR\x8EGER");
    name_record(120, "BAUGRUBENVERBAU");
    write_file(work / "pronamew", pronamew, failed);

    // Batch file: every value 0, the print list not started, texts blank.
    std::vector<std::string> stapcom;
    for (int i = 1; i <= 30; ++i)
        stapcom.push_back(int14(i == 26 ? 1 : 0));
    for (int i = 0; i < 3; ++i)
        stapcom.push_back(fixed("  0.000", 14));
    stapcom.push_back(fixed("", 16));
    stapcom.push_back(fixed("", 12));
    stapcom.push_back(fixed("", 50));
    stapcom.push_back(fixed("", 50));
    stapcom.push_back(fixed("", 80));
    stapcom.push_back(fixed("", 80));
    for (int i = 0; i < 4; ++i)
        stapcom.push_back(int14(0));
    write_file(work / "stapcom", text_lines(stapcom), failed);

    // Settings table: screen window, sizes, pixel factor, picture area, rows and columns; the page
    // of the print list (lines 9 to 11: 72 lines, 3 kept free at the top and 3 at the bottom); the
    // mask library's palette slots (line 19), mouse switch (line 20) and mouse position (line 32).
    std::vector<std::string> bconf(35, "0 ");
    bconf[1] = "24.0 18.0 ";
    bconf[2] = "0 349 639 0 ";
    bconf[3] = "0.729 ";
    bconf[4] = "0 0 0 0 25 80 ";
    bconf[8] = "72 ";
    bconf[9] = "3 ";
    bconf[10] = "3 ";
    bconf[18] = "0 7 3 1 15 1 0 7 8 15 0 15 8 3 15 4 15 1 4 ";
    bconf[19] = "   0";
    bconf[31] = "320 175 ";
    write_file(work / "bconf", text_lines(bconf), failed);

    // The engine's shipped files in the work folder, where the calculation runs it and the output
    // program reads its messages: the run parameters naming the engine input with the listing to a
    // file, and the message file, taken from the first program folder that holds it.
    write_file(work / "MIRAVOEA.DAT", text_lines({fixed("POS.MRV", 67) + " 2"}), failed);
    // The beam input's saved output options, as it writes them itself: not to be taken over (flag
    // 0), the selections of a new input.
    write_file(work / "RUVAUS.DFT",
               text_lines({" 0", " 0 0", " 4 4 4 4 4 4 4 4 4 4 4 4", " 4 4 4 4 4 4 4 4 4 4 3 4"}), failed);
    // The output program's text templates are shipped as readable UTF-8 source beside it and
    // go into the work folder in the code page of the listings.
    std::string dirs = o.programs.string();
    auto shipped = [&](const char *name, std::string &bytes) {
        for (std::size_t at = 0; at <= dirs.size();) {
            const std::size_t end = std::min(dirs.find(':', at), dirs.size());
            const fs::path file = fs::path(dirs.substr(at, end - at)) / name;
            std::string unused;
            if (fs::is_regular_file(file, ec) && read_file(file, bytes, unused))
                return true;
            at = end + 1;
        }
        return false;
    };
    // The programs' own data files where they read them: texts, messages, help, masks, pictures,
    // the stroke font and the profile tables in the work folder, the framework's masks one above.
    for (const char *name :
         {"MRVERR.$$$", "RUVO1.MSK", "RUVO1.num", "RUVO1.hlp", "QELRG.001", "QELRG.002", "QELRG.003",
          "QELRG.007", "tovu.sqn", "tovu.rnn", "vbfehl.msg", "spupro.dat", "spubez.dat", "ZGRA.DAT"})
        if (std::string bytes; shipped(name, bytes))
            write_file(work / name, bytes, failed);
    for (const char *name : {"hoqx.msk", "druqx.msk"})
        if (std::string bytes; shipped(name, bytes))
            write_file(work.parent_path() / name, bytes, failed);
    if (std::string bytes; shipped("ausqel.txt", bytes))
        write_file(work / "AUSQEL.TXT", plat::utf8_to_cp850(bytes), failed);

    // Project-name file and the settings files of the Windows folder.
    write_file(work / "nampr.txt", text_lines({pf, std::to_string(o.project_number), o.project_name}),
               failed);
    write_file(c / "WINDOWS" / "vemtraqx.ini",
               "[Bueroname]\r\nPrintVersionsBuchstabe=NEIN\r\n"
               "Fuss1=Ingenieurb\xC3\xBCro Beispiel\r\nFuss_N=KUNDE\r\nFuss2=\r\n"
               "Fuss3=\r\n",
               failed);
    write_file(c / "WINDOWS" / "vemtrax.ini",
               "[Graphic]\r\nRes=0\r\nxpixels=640\r\nypixels=350\r\nx=640\r\ny=350\r\n", failed);

    // The project: free position list, control values, last position, descriptor of the drive.
    std::string plann;
    for (int r = 0; r < o.rows; ++r) {
        std::string row(kRow, ' ');
        row.replace(0, 20, std::string(20, '0'));
        row.replace(345, 16, std::string(16, 'x'));
        plann += row;
    }
    write_file(project / "PLANN", plann, failed);
    write_file(project / "steuern", text_lines({"10", "0", "0", "0", "0"}), failed);
    write_file(project / "LPOSN",
               text_lines({int14(1), fixed("", 16), fixed("", 50), fixed("", 50), fixed("", 5)}), failed);
    // The project name: the load-transfer store reads it in the position folder, the project
    // lookup one level up in the project's own folder.
    write_file(project / "$.NAM", text_lines({o.project_name}), failed);
    write_file(project.parent_path() / "$.NAM", text_lines({o.project_name}), failed);
    const fs::path family = drive / "VEMTRAX";
    const std::string cpr = family / "cpr00000.000";
    write_file(cpr,
               text_lines({fixed("$NAME:", 19) + o.project_name,
                           fixed("$PFAD:", 19) + "W" + std::to_string(o.project_number)}),
               failed);
    if (!failed.empty())
        return "Datei kann nicht geschrieben werden: " + failed;
    return {};
}

int add_position(const fs::path &root, const std::string &name, const std::string &program_id,
                 std::string &message, const fs::path &input) {
    // No configuration at all: no environment (one that cannot be read is said below).
    if (std::error_code ec; !fs::exists(config_file(root), ec)) {
        message = "Keine Umgebung in " + root.string() + " (zuerst: setup_project WURZEL PROGRAMMORDNER)";
        return 0;
    }
    if (const std::string why = position_name_error(name); !why.empty()) {
        message = why;
        return 0;
    }
    if (!known_program_id(program_id)) {
        message = "Unbekannte Programmkennung " + program_id + " (Q.065 Durchlauftr\x84ger, Q.120 Baugrube)";
        return 0;
    }
    std::string config, rechnen;
    if (!read_file(config_file(root), config, message))
        return 0;
    plat::set_suite_config(plat::parse_suite_config(config, root));
    // Folder 2 of the folder file is the project.
    if (!read_file(root / "c" / "VEMTRAX" / "P1W" / "RECHNEN", rechnen, message))
        return 0;
    if (rechnen.size() < 14 * 52) {
        message = "Ordnerdatei RECHNEN fehlt oder ist zu kurz";
        return 0;
    }
    const int len =
        static_cast<unsigned char>(rechnen[5 * 52]) | (static_cast<unsigned char>(rechnen[5 * 52 + 1]) << 8);
    const std::string pf = rechnen.substr(5 * 52 + 2, static_cast<std::size_t>(std::min(len, 50)));
    fs::path project;
    if (plat::map_legacy_path(pf, project) != 0) {
        message = "Projektordner " + pf + " liegt auf keinem Laufwerk";
        return 0;
    }
    fs::path list;
    plat::map_legacy_path(pf + "PLANN", list);
    // The programs re-read and write the list under this lock too: no row of theirs is lost.
    const plat::LockFile lock(list.parent_path() / ".plann.lock");
    if (lock.status() != 0) {
        message = "Positionsliste kann nicht gesperrt werden: " + plat::channel_status_text(lock.status());
        return 0;
    }
    std::string plann;
    if (!read_file(list, plann, message))
        return 0;
    int free_row = 0;
    for (std::size_t r = 0; r * kRow + kRow <= plann.size(); ++r) {
        const std::string n = plann.substr(r * kRow + 345, 16);
        const std::string id = plann.substr(r * kRow + 361, 5);
        if (fixed(name, 16) == n) {
            message = "Position " + name + " gibt es schon";
            return 0;
        }
        if (free_row == 0 && (n == std::string(16, 'x') || (n == fixed("", 16) && id == fixed("", 5))))
            free_row = static_cast<int>(r + 1);
    }
    if (free_row == 0) {
        message = "Positionsliste voll";
        return 0;
    }
    // A data file left by an earlier position under this number is never overwritten.
    char dat[32];
    std::snprintf(dat, sizeof dat, "dat%04d.000", free_row);
    if (std::error_code gone; fs::exists(project / dat, gone) || gone) {
        message = "Datei " + std::string(dat) + " der Position " + std::to_string(free_row) +
                  " gibt es schon; Position nicht angelegt";
        return 0;
    }
    std::string input_bytes;
    if (!input.empty() && !read_file(input, input_bytes, message))
        return 0;
    std::string user = "Benutzer";
    if (const char *env = std::getenv("VEMTRAX_USER"); env && *env)
        user = env;
    std::string row(kRow, ' ');
    row.replace(0, 20, std::string(20, '0'));
    for (int i = 0; i < 15; ++i)
        row.replace(20 + static_cast<std::size_t>(i) * 5, 5, "    0");
    row.replace(80, 5, fixed("", 5));
    row[95] = '\0';
    row.replace(145, 50, fixed(user, 50));
    row.replace(195, 25, fixed(today(), 25));
    row.replace(220, 25, fixed(today(), 25));
    row.replace(345, 16, fixed(name, 16));
    row.replace(361, 5, fixed(program_id, 5));
    // A given input file becomes the position's input (kind 1), marked in the row before the list
    // is written: a list that cannot be written takes the file away again.
    char input_name[32];
    std::snprintf(input_name, sizeof input_name, "dat%04d.001", free_row);
    if (!input.empty()) {
        if (const int st = plat::replace_file(project / input_name, input_bytes)) {
            message = "Eingabedatei " + std::string(input_name) +
                      " kann nicht geschrieben werden: " + plat::channel_status_text(st);
            return 0;
        }
        row[0] = '1';
    }
    plann.replace(static_cast<std::size_t>(free_row - 1) * kRow, kRow, row);
    if (const int st = plat::replace_file(list, plann)) {
        message = "Positionsliste kann nicht geschrieben werden: " + plat::channel_status_text(st);
        if (!input.empty()) {
            std::error_code ec;
            fs::remove(project / input_name, ec);
        }
        return 0;
    }
    std::string failed;
    write_file(project / dat, text_lines({"Position " + name, "angelegt mit dem Einrichtungsprogramm"}),
               failed);
    if (!failed.empty())
        message = "Beschreibung nicht geschrieben: " + failed;
    return free_row;
}

} // namespace env
