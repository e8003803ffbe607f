// "tovuein TEXT POSITION": writes the excavation input file POSITION (a host path) from the text
// form in the file TEXT. A wrong value is refused with its line; nothing is written then.
// "tovuein --rechnen TEXT NAME" does it for the position NAME of the current project and hands the
// position on to the calculation, as the input program does after its last mask.
// "tovuein --stapel NAME..." runs the named positions one after the other as a batch run: each
// chain (calculation, second stage, batch controller) ends before the next position starts.
#include "environment/tovuein/hand_on.h"
#include "environment/tovuein/outcome.h"

#include "platform/outside/tessal.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"

#include "platform/runtime/replace_file.h"
#include "tovu/program/input_text.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char *const kHelp =
    "Aufruf: tovuein TEXT POSITION\n"
    "        tovuein --rechnen TEXT NAME\n"
    "        tovuein --stapel NAME...\n"
    "Schreibt die Eingabedatei einer Baugrubenposition (POSITION, ein Dateipfad) aus der lesbaren\n"
    "Textform in der Datei TEXT. Mit --rechnen, im Arbeitsordner eines Projekts gestartet (die\n"
    "Umgebung nennt VEMTRAX_CONFIG): die Eingabe der Position NAME der Positionsliste, dann wird\n"
    "die Position an die Berechnung tovu übergeben. Mit --stapel werden die genannten Positionen,\n"
    "die ihre Eingabe schon haben, nacheinander im Stapellauf berechnet (tovu, tovu5, Stapel-\n"
    "steuerung); eine Position, die nicht berechnet wurde, wird mit dem Grund gemeldet (\"nicht\n"
    "berechnet: Fehler in Bauphase n\") und der Stapel läuft weiter. Benutzt ein anderer Lauf den\n"
    "Arbeitsordner, wartet der Stapel auf ihn, höchstens die Sekunden von [stapel] warten= der\n"
    "Konfiguration (ohne Angabe 60); wird er in dieser Zeit nicht frei, endet der Stapel mit 1.\n"
    "Rückgabewert 0, wenn jede Position berechnet wurde, sonst 1; ebenso bei --rechnen. Ein mit\n"
    "Strg+C abgebrochener Lauf endet mit 130, einer mit SIGTERM mit 143, und nennt die Druckliste,\n"
    "die gilt. Die Textform:\n"
    "  NAME = Wert ...          ein Feld der Eingabe mit seinem Namen (EHOK, EKW, ENSCH, ...)\n"
    "  NAME(i) = Werte          Elemente ab i; mit zwei oder drei Indizes laufen die Werte über den\n"
    "                           letzten Index, fehlende Indizes beginnen bei 1\n"
    "  STUFE n ... ENDE         die Daten des Bauzustands n (R75(k), R76(k), SBET(i), EATIT, EZAUS ...)\n"
    "  OHNE ANHANG              die Datei endet nach den Druckschaltern\n"
    "Texte stehen in Anführungszeichen, \"#\" beginnt einen Kommentar. Ein falscher Wert wird mit\n"
    "seiner Zeile gemeldet; dann wird nichts geschrieben.\n";

// The signal of a stop request (SIGINT or SIGTERM), 0 while there is none.
volatile std::sig_atomic_t g_stop = 0;
// The direct start's chain, to which a stop request is passed on: it ends in order as the
// calculation itself would. A batch run instead lets the running chain end.
volatile pid_t g_forward_to = 0;

void on_stop(int sig) {
    g_stop = sig;
    if (g_forward_to > 0)
        ::kill(g_forward_to, sig);
}

// "Berechnung abgebrochen (Strg+C)" and the like, for the line that ends an interrupted run.
std::string interrupted(const char *what) {
    return std::string(what) + " abgebrochen (" + (g_stop == SIGINT ? "Strg+C" : "SIGTERM") + ")";
}

void catch_stop() {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

std::uintmax_t file_size_or_zero(const std::filesystem::path &file) {
    std::error_code ec;
    const std::uintmax_t n = file.empty() ? 0 : std::filesystem::file_size(file, ec);
    return ec ? 0 : n;
}

std::string file_from(const std::filesystem::path &file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "";
    in.seekg(std::streamoff(offset));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A position's chain in a process of its own, since its start chains on by replacing the process.
// A stop request lets the running chain end (it releases its lock). The outcome is read from the
// position afterwards; when chains are only logged, nothing has run and the start's exit counts.
env::Outcome run_chain(const std::function<void(int report_fd)> &start, bool forward_stop) {
    const std::filesystem::path log = plat::run_log_file();
    const std::uintmax_t log_from = file_size_or_zero(log);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {false, "kein Prozess für die Berechnung", {}};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return {false, "kein Prozess für die Berechnung", {}};
    }
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        ::close(report[0]);
        ::_exit(plat::run_program([&] { start(report[1]); }));
    }
    ::close(report[1]);
    if (forward_stop)
        g_forward_to = child;
    std::string line;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(report[0], buf, sizeof buf);
        if (n > 0)
            line.append(buf, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    g_forward_to = 0;
    if (plat::chain_only_logged())
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0, "Programm mit Fehler beendet", {}};
    std::optional<env::PositionFiles> files;
    if (env::PositionFiles f; env::read_position_files_line(line, f))
        files = f;
    return env::chain_outcome(status, files, file_from(log, log_from));
}

std::string summary(const env::Outcome &o) {
    return o.calculated ? "Stapellauf beendet" : "nicht berechnet: " + o.why;
}

// How long a batch waits for the work folder that another run uses: [stapel] warten= of the
// configuration, in seconds.
std::chrono::seconds work_folder_wait() {
    const std::string text = plat::suite_config().value("stapel", "warten", "60");
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::chrono::seconds(60);
    return std::chrono::seconds(std::stol(text));
}

// The work folder for the whole batch, so that no other run changes its hand-over and work files
// between the positions; the chains, processes of this one, work in it as its own. Another run
// there is waited for (a stop request ends the wait). 0, or why not as hold_work_folder says.
int hold_work_folder_for_batch() {
    const auto until = std::chrono::steady_clock::now() + work_folder_wait();
    for (;;) {
        const int held = plat::hold_work_folder();
        if (held != 1 || g_stop != 0 || std::chrono::steady_clock::now() >= until)
            return held;
        const timespec step{0, 100 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
}

// A stop request ends the batch after the running position's chain; the positions not calculated
// from then on keep the print lists of their last runs.
int run_batch(const std::vector<std::string> &names) {
    catch_stop();
    if (const int held = hold_work_folder_for_batch(); held != 0) {
        // nothing of any position is touched
        plat::message_box(plat::work_folder_refusal(held), "Baugrubeneingabe", plat::BoxIcon::Warning);
        const std::string why = plat::cp850_to_utf8(plat::work_folder_refusal(held));
        const std::string line = why.substr(0, why.find('\n'));
        for (const std::string &n : names)
            std::printf("Position %s: nicht berechnet: %s\n", n.c_str(), line.c_str());
        return g_stop != 0 ? 128 + g_stop : 1;
    }
    std::vector<std::string> cp850;
    for (const std::string &n : names)
        cp850.push_back(plat::utf8_to_cp850(n));
    int failed = 0;
    std::string left;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (g_stop != 0) {
            left += " " + names[k];
            continue;
        }
        const env::Outcome o = run_chain([&](int fd) { env::start_batch_position(cp850, k, fd); }, false);
        if (!o.calculated)
            ++failed;
        if (!o.calculated && g_stop != 0)
            left += " " + names[k];
        std::printf("Position %s: %s\n", names[k].c_str(), summary(o).c_str());
    }
    plat::release_work_folder();
    if (g_stop != 0) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "tovuein: %s; nicht berechnet:%s; es gelten ihre Drucklisten des letzten Laufs\n",
                     interrupted("Stapellauf").c_str(), left.empty() ? " keine" : left.c_str());
        return 128 + g_stop;
    }
    return failed == 0 ? 0 : 1;
}

int run_direct(tovu::TovuInput &input, const std::string &name) {
    catch_stop();
    const auto started = std::filesystem::file_time_type::clock::now();
    const std::string cp850 = plat::utf8_to_cp850(name);
    const env::Outcome o = run_chain([&](int fd) { env::hand_on_to_calculation(input, cp850, fd); }, true);
    if (o.calculated)
        return 0;
    if (g_stop != 0) {
        std::fprintf(stderr, "tovuein: Position %s: %s; %s\n", name.c_str(),
                     interrupted("Berechnung").c_str(), env::standing_listing(o.print_list, started).c_str());
        return 128 + g_stop;
    }
    std::fprintf(stderr, "tovuein: Position %s %s\n", name.c_str(), summary(o).c_str());
    return 1;
}

int program_main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--stapel") == 0)
        return run_batch(std::vector<std::string>(argv + 2, argv + argc));
    const bool calculate = argc == 4 && std::strcmp(argv[1], "--rechnen") == 0;
    if (argc != 3 && !calculate) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    if (calculate)
        ++argv;
    const auto text = plat::slurp(argv[1]);
    if (!text) {
        std::fprintf(stderr, "tovuein: Datei %s nicht lesbar\n", argv[1]);
        return 1;
    }
    auto input = std::make_unique<tovu::TovuInput>();
    if (std::string err = tovu::parse_tovu_input(*text, *input); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (calculate)
        return run_direct(*input, argv[2]);
    if (std::string err = tovu::write_tovu_input(*input, argv[2]); !err.empty()) {
        std::fprintf(stderr, "tovuein: %s\n", err.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Every exception ends the program in order, with a message.
int main(int argc, char **argv) {
    return plat::guarded_main(argc, argv, program_main);
}
