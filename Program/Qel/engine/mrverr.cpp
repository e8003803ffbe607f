// The engine's error routine: warnings are counted and recorded as record 9000, a fatal error or the
// error limit ends the run with record 9999. Also the routine trace and the page control of the listing.
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/putdat.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/replace_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace miravo {

namespace {
// Writes the listing collected so far into the listing file of the run folder. "PRN" and "CON" are
// written to the listing file as well: a calculation never waits for a key or a printer.
void flush_listing(Engine &e) {
    if (!e.argum.run_files)
        return;
    // each through a new file beside the old one: a full disk ends the run with a message
    // instead of leaving a cut or empty listing
    auto write = [](const std::string &path, const std::string &bytes) {
        if (const int st = plat::replace_file(path, bytes))
            end_unwritable(path, st);
    };
    write(run_path(e, "MIRAVO.ERG"), e.ioprot.listing);
    if (!e.germrv.trace.empty())
        write(run_path(e, "MIRAVO.TRC"), e.germrv.trace);
    if (e.cmrv.debug_echo)
        write(run_path(e, "mrvdat.lst"), *e.cmrv.debug_echo);
}
} // namespace

void mrverr(Engine &e, int number) {
    const int reported = number < 0 ? -number : number;
    ++e.cmrv.err_count;
    if (number < 0) {
        e.cmrv.ifehlm = e.cmrv.err_count;
        e.cmrv.fatal = number;
    }
    if (e.cmrv.ifehlm > e.cmrv.err_count) {
        e.cmrv.warnings.push_back(reported);
        if (e.cmrv.result_on && e.cmrv.results) {
            Putdat(e, qel::MessageRecord{.number = reported});
        }
        return;
    }
    if (e.cmrv.result_on && !e.cmrv.results && e.argum.run_files) {
        // An end before set-up opened the result file still leaves one, under the chain's name.
        // (a file that cannot be created ends the run at once, without the chain)
        e.cmrv.results = open_result_file(run_path(e, "MRVDAT.123"));
    }
    if (e.cmrv.result_on && e.cmrv.results) {
        Putdat(e, qel::MessageRecord{.number = reported}, qel::MessageRecord::kFatal);
    }
    // The result file is complete and closed before the next program may read it.
    close_results(e);
    flush_listing(e);
    throw plat::ProgramEnd(1, "RUVOA.EXE", "MIRAVO: Abbruch mit Fehler " + std::to_string(number));
}

std::string mrverr_text(const std::string &path, int number) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    const int wanted = number < 0 ? -number : number;
    while (in && std::getline(in, line)) {
        if (line.size() < 5)
            continue;
        int n = 0;
        if (std::sscanf(line.substr(0, 5).c_str(), "%d", &n) != 1 || n != wanted)
            continue;
        std::string text = line.substr(5);
        while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return text;
    }
    return {};
}

void finish_listing(Engine &e) {
    flush_listing(e);
}

void Trc(Engine &e, const char *name) {
    if (!e.cmrv.test_print)
        return;
    listing_fmt(e, "(' ','********* ENTER    : ',A,' **********')", {name});
    e.germrv.indent += 4;
    if (e.germrv.indent > 76)
        e.germrv.indent = 1;
    std::string line = "   .   .   .   .   .   .   .   .   .   .   .   .   .";
    line.resize(80, ' ');
    const std::string nm = std::string(name).substr(0, 8);
    for (std::size_t k = 0; k < nm.size() && e.germrv.indent - 1 + k < line.size(); ++k)
        line[e.germrv.indent - 1 + k] = nm[k]; // a name that would pass column 80 is cut there
    e.germrv.trace += " " + line + "\r\n";
    if (++e.germrv.nesting > 50)
        mrverr(e, kErrInternal); // nesting deeper than the trace keeps: ends the run in order
    e.germrv.trace_names(e.germrv.nesting) = nm;
}

void Trcret(Engine &e) {
    if (!e.cmrv.test_print)
        return;
    e.germrv.indent -= 4;
    if (e.germrv.nesting > 1)
        --e.germrv.nesting;
    listing_fmt(e, "(' ','********* RETURN TO: ',A,' **********')", {e.germrv.trace_names(e.germrv.nesting)});
}

bool listing_kept(const Engine &e) {
    return e.cmrv.echo_input || e.cmrv.test_print;
}

void listing_fmt(Engine &e, std::string_view format, std::span<const plat::FmtArg> items) {
    if (!listing_kept(e))
        return; // formatting is most of the engine's time; skip it when the lines would be dropped
    for (const std::string &line : plat::fmt_write(format, items))
        listing_line(e, line);
}

void listing_fmt(Engine &e, std::string_view format, std::initializer_list<plat::FmtArg> items) {
    listing_fmt(e, format, std::span<const plat::FmtArg>(items.begin(), items.size()));
}

void table_row(Engine &e, int &head_pending, std::string_view head, int head_lines, int row_lines,
               const std::function<void()> &row) {
    int print_head = 0;
    Uebctl(e, e.ioprot.lines_left, head_lines, row_lines, head_pending, print_head);
    if (print_head) {
        listing_fmt(e, head, {});
        e.ioprot.lines_left -= head_lines;
        head_pending = 0;
    }
    row();
    e.ioprot.lines_left -= row_lines;
}

void listing_line(Engine &e, const std::string &line) {
    if (listing_kept(e)) {
        e.ioprot.listing += line;
        e.ioprot.listing += "\r\n";
    }
}

void newpag(Engine &e) {
    const bool printer = e.argum.listing_name == "PRN";
    const bool screen = e.argum.listing_name == "CON";
    if (e.ioprot.page_no > 0 && !printer) {
        int blanks = e.ioprot.lines_left;
        if (screen && blanks < 2)
            blanks = 2;
        for (int i = 0; i < blanks; ++i)
            if (e.cmrv.echo_input)
                listing_line(e, " ");
    }
    ++e.ioprot.page_no;
    if (!screen && e.cmrv.echo_input) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "1      PROJEKT: %51sSEITE: %6d", "", e.ioprot.page_no);
        listing_line(e, buf);
        listing_line(e, std::string(" ") + std::string(6, ' ') + std::string(50, ' ') + std::string(10, ' ') +
                            "POS  : " + std::string(7, ' '));
        listing_line(e, "0" + std::string(80, ' '));
        listing_line(e, " " + std::string(80, ' '));
        listing_line(e, " " + std::string(6, ' ') + std::string(70, '-'));
        listing_line(e, " ");
    }
    e.ioprot.lines_left = screen ? e.ioprot.page_len : e.ioprot.page_len - 6;
    if (e.ioprot.page_no == 1) {
        for (int i = 1; i <= e.ioprot.ntitel && i <= 4; ++i)
            if (e.cmrv.echo_input)
                listing_line(e, " " + std::string(10, ' ') + e.ioprot.titel(i).substr(0, 60));
        e.ioprot.lines_left -= e.ioprot.ntitel;
    }
}

void Uebctl(Engine &e, int &lines_left, int head_lines, int row_lines, int head_pending, int &print_head) {
    if (row_lines > lines_left) {
        newpag(e);
        print_head = 1;
    } else if (head_pending == 0) {
        print_head = 0;
    } else {
        if (head_lines + row_lines > lines_left)
            newpag(e);
        print_head = 1;
    }
}

void screen_line(Engine &e, const std::string &text) {
    if (e.screen)
        e.screen(text);
    else
        std::cerr << plat::cp850_to_utf8(text) << '\n'; // the terminal reads UTF-8
}

void stage_echo(Engine &e, const char *name) {
    if (e.cmrv.stage_echo)
        screen_line(e, name);
}

} // namespace miravo
