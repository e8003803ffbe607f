// The mask texts of the input program: numbered blocks of "RUVO1.MSK" in the work folder, each with
// its place on the screen, loaded into ctext and written with their box characters drawn as lines.
#include "Program/Qel/input/rdctxt.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/input/blocks.h"
#include "incl/vem_mqw.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/message.h"

#include <string>

namespace qel::input {

using namespace plat::literals;

namespace {

// Status of a line that does not read with its format (the run time gives no number for it).
constexpr int kBadMaskText = 9011;

// One line of the file; its status: 0 read, -1 at the end, above 0 a read error.
int read_line(int channel, std::string &line) {
    return plat::channels().read_record(channel, line);
}

// Columns 1-2, 4-5, 7-8, 10-11 of the line ("(4(I2,A1))"); blank fields read as 0.
bool read_i2_fields(const std::string &line, int count, int (&v)[4]) {
    for (int f = 0; f < count; ++f) {
        std::string field = line.size() > std::size_t(3 * f) ? line.substr(std::size_t(3 * f), 2) : "";
        int value = 0;
        bool digits = false, sign = false;
        for (char ch : field) {
            if (ch == ' ')
                continue;
            if (ch == '-' && !digits && !sign) {
                sign = true;
                continue;
            }
            if (ch < '0' || ch > '9')
                return false;
            value = value * 10 + (ch - '0');
            digits = true;
        }
        v[f] = sign ? -value : value;
    }
    return true;
}

void write_lines(int c, int w, int y, int x, bool reverse, bool coloured) {
    const int last = c < 27 ? c : 27;
    for (int step = 0; step < last; ++step) {
        const int k = reverse ? last - step : step + 1;
        const std::string line(ctext.line(k).view());
        msk::vem_mqw.linegr = 1;
        if (coloured)
            msk::Lmprin(1, 2, x, y + k - 1, w, line, 0);
        else
            msk::Fnw(x, y + k - 1, w, line);
        msk::vem_mqw.linegr = 0;
    }
}

// The mask texts are shipped with the program: without them no mask can be shown, so the input
// program ends in order instead of showing masks without texts.
[[noreturn]] void end_without_mask_texts() {
    plat::message_box("Die Maskentexte des Eingabeprogramms (Datei RUVO1.MSK) fehlen im Arbeitsordner.\n"
                      "Das Programm wird beendet; bitte das Programm neu installieren oder das Projekt "
                      "neu einrichten."_cp850,
                      "Fehler", plat::BoxIcon::Error);
    end_after_failure("Maskentexte RUVO1.MSK fehlen");
}

} // namespace

void Rdctxt(int block, int &c, int &w, int &y, int &x) {
    int status = 0;
    const int channel = open_existing_beam_file("RUVO1.MSK", status);
    if (channel == 0) {
        c = 0;
        w = 0;
        y = 1;
        x = 1;
        end_without_mask_texts();
    }
    std::string line;
    for (;;) {
        int s = read_line(channel, line);
        if (s != 0) {
            if (s > 0)
                window_line("LESEFEHLER IN MSKC.TXT : IOSTAT= " + std::to_string(s));
            break;
        }
        int number[4] = {0, 0, 0, 0};
        if (!read_i2_fields(line, 1, number)) {
            window_line("LESEFEHLER IN MSKC.TXT : IOSTAT= " + std::to_string(kBadMaskText));
            break;
        }
        s = read_line(channel, line);
        int v[4] = {0, 0, 0, 0};
        if (s != 0 || !read_i2_fields(line, 4, v)) {
            if (s >= 0)
                window_line("LESEFEHLER IN MSKC.TXT : IOSTAT= " + std::to_string(s > 0 ? s : kBadMaskText));
            break;
        }
        // A block longer than the text table lies outside the file format: it is read no further.
        if (v[0] < 0 || v[0] > 27) {
            window_line("LESEFEHLER IN MSKC.TXT : IOSTAT= " + std::to_string(kBadMaskText));
            break;
        }
        c = v[0];
        w = v[1];
        y = v[2];
        x = v[3];
        bool ok = true;
        for (int k = 1; k <= c; ++k) {
            s = read_line(channel, line);
            if (s != 0) {
                if (s > 0)
                    window_line("LESEFEHLER IN MSKC.TXT : IOSTAT= " + std::to_string(s));
                ok = false;
                break;
            }
            ctext.line(k) = line;
        }
        if (!ok || number[0] == block)
            break;
    }
    plat::channels().close(channel);
}

void txtcab(int c, int w, int y, int x) {
    write_lines(c, w, y, x, true, false);
}

void Txtcin(int c, int w, int y, int x) {
    write_lines(c, w, y, x, false, true);
}

void Algein(int col, int row, int n, std::string_view picture, float value, float deflt, int &exit, int mode,
            float &result, float min, float max, std::string_view text, std::string_view deftext,
            std::string &restext, int extra) {
    if (!picture.empty() && picture[0] == 'A')
        msk::Alfein(col, row, n, text, deftext, exit, mode, restext, extra);
    else
        msk::Numein(col, row, n, picture, value, deflt, exit, mode, result, min, max);
}

} // namespace qel::input
