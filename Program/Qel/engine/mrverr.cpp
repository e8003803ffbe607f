// The engine's error routine: warnings are counted and recorded as record 9000, a fatal error or the
// error limit ends the run with record 9999. Also the routine trace and the page control of the listing.
#include "Program/Qel/engine/engine.h"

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
    if (!e.run_files)
        return;
    // each through a new file beside the old one: a full disk ends the run with a message
    // instead of leaving a cut or empty listing
    auto write = [](const std::string &path, const std::string &bytes) {
        if (const int st = plat::replace_file(path, bytes))
            end_unwritable(path, st);
    };
    write(run_path(e, "MIRAVO.ERG"), e.listing);
    if (!e.trace.empty())
        write(run_path(e, "MIRAVO.TRC"), e.trace);
    if (e.debug_echo)
        write(run_path(e, "mrvdat.lst"), *e.debug_echo);
}
} // namespace

void mrverr(Engine &e, int number) {
    const int reported = number < 0 ? -number : number;
    ++e.err_count;
    if (number < 0)
        e.ifehlm = e.err_count;
    if (e.ifehlm > e.err_count) {
        e.warnings.push_back(reported);
        if (e.result_on && e.results) {
            Clrarr(e);
            e.rec.kenn = 9000;
            e.rec.iw(1) = reported;
            Putdat(e);
        }
        return;
    }
    if (e.result_on && !e.results && e.run_files) {
        // An end before set-up opened the result file still leaves one, under the chain's name.
        try {
            e.results = open_result_file(run_path(e, "MRVDAT.123"));
        } catch (...) {
        }
    }
    if (e.result_on && e.results) {
        Clrarr(e);
        e.rec.kenn = 9999;
        e.rec.iw(1) = reported;
        Putdat(e);
    }
    // The result file is complete and closed before the next program may read it.
    close_results(e);
    flush_listing(e);
    throw plat::ProgramEnd(1, "RUVOA.EXE", "MIRAVO: Abbruch mit Fehler " + std::to_string(number));
}

void finish_listing(Engine &e) {
    flush_listing(e);
}

void Trc(Engine &e, const char *name) {
    if (!e.test_print)
        return;
    listing_fmt(e, "(' ','********* ENTER    : ',A,' **********')", {name});
    e.indent += 4;
    if (e.indent > 76)
        e.indent = 1;
    std::string line = "   .   .   .   .   .   .   .   .   .   .   .   .   .";
    line.resize(80, ' ');
    const std::string nm = std::string(name).substr(0, 8);
    for (std::size_t k = 0; k < nm.size() && e.indent - 1 + k < line.size(); ++k)
        line[e.indent - 1 + k] = nm[k]; // a name that would pass column 80 is cut there
    e.trace += " " + line + "\r\n";
    if (++e.nesting > 50)
        mrverr(e, kErrInternal); // nesting deeper than the trace keeps: ends the run in order
    e.trace_names(e.nesting) = nm;
}

void Trcret(Engine &e) {
    if (!e.test_print)
        return;
    e.indent -= 4;
    if (e.nesting > 1)
        --e.nesting;
    listing_fmt(e, "(' ','********* RETURN TO: ',A,' **********')", {e.trace_names(e.nesting)});
}

void listing_fmt(Engine &e, std::string_view format, std::initializer_list<plat::FmtArg> items) {
    for (const std::string &line : plat::fmt_write(format, items))
        listing_line(e, line);
}

void table_row(Engine &e, int &head_pending, std::string_view head, int head_lines, int row_lines,
               const std::function<void()> &row) {
    int print_head = 0;
    Uebctl(e, e.lines_left, head_lines, row_lines, head_pending, print_head);
    if (print_head) {
        listing_fmt(e, head, {});
        e.lines_left -= head_lines;
        head_pending = 0;
    }
    row();
    e.lines_left -= row_lines;
}

void listing_line(Engine &e, const std::string &line) {
    if (e.echo_input || e.test_print) {
        e.listing += line;
        e.listing += "\r\n";
    }
}

void newpag(Engine &e) {
    const bool printer = e.listing_name == "PRN";
    const bool screen = e.listing_name == "CON";
    if (e.page_no > 0 && !printer) {
        int blanks = e.lines_left;
        if (screen && blanks < 2)
            blanks = 2;
        for (int i = 0; i < blanks; ++i)
            if (e.echo_input)
                listing_line(e, " ");
    }
    ++e.page_no;
    if (!screen && e.echo_input) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "1      PROJEKT: %51sSEITE: %6d", "", e.page_no);
        listing_line(e, buf);
        listing_line(e, std::string(" ") + std::string(6, ' ') + std::string(50, ' ') + std::string(10, ' ') +
                            "POS  : " + std::string(7, ' '));
        listing_line(e, "0" + std::string(80, ' '));
        listing_line(e, " " + std::string(80, ' '));
        listing_line(e, " " + std::string(6, ' ') + std::string(70, '-'));
        listing_line(e, " ");
    }
    e.lines_left = screen ? e.page_len : e.page_len - 6;
    if (e.page_no == 1) {
        for (int i = 1; i <= e.ntitel && i <= 4; ++i)
            if (e.echo_input)
                listing_line(e, " " + std::string(10, ' ') + e.titel(i).substr(0, 60));
        e.lines_left -= e.ntitel;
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
        std::cerr << text << '\n';
}

void stage_echo(Engine &e, const char *name) {
    if (e.stage_echo)
        screen_line(e, name);
}

} // namespace miravo
