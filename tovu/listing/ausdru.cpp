// The print list from the listing work file: keep-together groups, headings and table heads become
// the print list's control lines, drawings become pictures, and the two passes split the main
// listing from the detailed stage results.
#include "tovu/listing/ausdru.h"

#include "incl/gracom.h"
#include "incl/kopf.h"
#include "incl/tovucm.h"
#include "incl/txtkor.h"
#include "korlib5w/replay.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/masks/lmrbco.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <cstdlib>
#include <string>

namespace tovu {

namespace {

// Turns the listing work file into print list entries, one record at a time. The main loop reads a
// record, skips sections according to the mode and hands the record to the dispatcher, which
// prints it, drops it or reads on itself for headings, drawings and short groups. A short group
// that meets a section mark or a drawing ends early and leaves that record to the loop, which
// treats it as if just read. The steps share one record buffer and one read status, and the last
// status decides whether the listing is marked as incomplete.
constexpr int kDrawing = 25;   // "$25": a drawing block follows
constexpr int kLongGroup = 15; // longer groups are read by the main loop

bool starts(const std::string &record, std::string_view key) {
    return record.compare(0, key.size(), key) == 0;
}

void control_line(int code, int subcode, std::string_view text = " ") {
    int result = 0;
    msk::Zeilzn(code, subcode, result, static_cast<int>(text.size()), text);
}

void text_line(const std::string &record) {
    msk::Fnwz7(msk::Lmstrl(72, record), record);
}

// The second character decides: "$ 3", "$-1", "$16" and "$25" match, while words such as "$AUSO"
// or "$TBON" do not.
bool keep_together(const std::string &record) {
    return record[0] == '$' && std::string_view(" -21").find(record[1]) != std::string_view::npos;
}

// One pass over the work file.
class Pass {
public:
    Pass(std::int32_t mode, std::int32_t progress) : mode_(mode), progress_(progress) {}

    void run() {
        if (kor::txtkor.status.at(1) != ' ')
            kor::Berwin(kor::txtkor.status, plat::Text<25>());
        if (mode_ == 2) {
            if (!skip_to("$AUSO"))
                return finish();
            control_line(23, 2);
        }
        bool held = false; // the record in hand still has to be treated
        for (;;) {
            if (!held) {
                if (!read())
                    break;
                count(1);
            }
            held = false;
            // After the skip the record in hand is the "$AUSI" mark itself, which the dispatcher
            // then drops as a control word without a case of its own.
            if (mode_ == 1 && starts(record_, "$AUSO") && !skip_to("$AUSI"))
                break;
            if (mode_ == 2 && starts(record_, "$AUSI") && !skip_to("$AUSO"))
                break;
            const Next next = dispatch();
            if (next == Next::End)
                break;
            held = next == Next::Held;
        }
        finish();
    }

private:
    enum class Next { Read, Held, End };

    bool read() {
        record_.clear();
        status_ = plat::channels().read_record(tovucm.KANAL(2), record_);
        if (status_ != 0)
            return false;
        // The fixed width lets the callers test single columns without asking for the length; a
        // longer record is cut.
        record_.resize(72, ' ');
        return true;
    }

    // Reads on up to the next record that begins with KEY; false at the end of the file.
    bool skip_to(std::string_view key) {
        while (read())
            if (starts(record_, key))
                return true;
        return false;
    }

    // The counter starts at 1, so the 100th counted record brings it to 101, shows block 1 and
    // leaves 1 again. Records read inside headings, short groups and skipped sections are not
    // counted.
    void count(int records) {
        counter_ += records;
        while (counter_ > 100) {
            ++blocks_;
            counter_ -= 100;
            show_progress();
        }
    }

    void show_progress() {
        const std::string digits = plat::fmt_line("(I4)", {blocks_}) + '\0';
        if (kor::txtkor.status.at(1) != ' ') {
            kor::Berwi2(kor::txtkor.status, plat::Text<25>(kor::holtxt_string(progress_) + digits));
            return;
        }
        plat::Text<80> line;
        std::int32_t length = 0;
        kor::Holtxt(progress_, line, length);
        line.set_sub(25, 29, digits);
        line.set_sub(30, 80, "");
        kor::Locate(8, 1, 9);
        kor::Wrtext(8, line.view());
    }

    void heading(bool also_as_text) {
        if (!read())
            return;
        control_line(30, 0, std::string_view(record_).substr(0, plat::len_trim(record_)));
        if (also_as_text)
            text_line(record_);
    }

    void load_transfer() {
        // The part stands in column 7, as in "$LAUE 1"; another character there prints nothing.
        const char part = record_[6];
        if ((part == '1' || part == '2') && ausdrs.load_transfer_print)
            ausdrs.load_transfer_print(part - '0');
    }

    void table_mark() {
        control_line(starts(record_, "$TBON") ? 13 : 14, 0);
        ausdrs.table = true;
    }

    void close_table() {
        control_line(15, 0);
        ausdrs.table = false;
    }

    Next dispatch() {
        if (starts(record_, "$UEBER")) {
            heading(false);
            return status_ == 0 ? Next::Read : Next::End;
        }
        if (starts(record_, "$LAUE")) {
            load_transfer();
            return Next::Read;
        }
        if (keep_together(record_)) {
            std::int32_t nn = 0;
            // Columns 2 and 3 hold the size: "$-1" gives -1 and "$16" gives 16. A positive number
            // closes an open table first, a negative one leaves it open, so that table rows can be
            // kept together.
            plat::fmt_read(record_, "(1X,I2)", {nn});
            if (nn > 0 && ausdrs.table)
                close_table();
            const int a = std::abs(nn);
            if (a == kDrawing) {
                // The replay reads the drawing from the work file's own channel, so the next read
                // goes on behind it. A drawing moves the progress on by one block of 100.
                kor::gracom.plot_unit = tovucm.KANAL(2);
                kor::Gramet();
                count(100);
                return Next::Read;
            }
            if (a > 1)
                control_line(9, a);
            // For a long group only the size goes to the print list. Its records come through the
            // main loop, where a heading is not repeated as a text line.
            if (a > kLongGroup || a == 0)
                return Next::Read;
            return group(a);
        }
        if (starts(record_, "$TBON") || starts(record_, "$TBOF"))
            table_mark();
        else if (record_[0] != '$')
            text_line(record_);
        return Next::Read;
    }

    // The records of a keep-together group of A records; control records inside it do not count.
    Next group(int a) {
        for (int kept = 0; kept < a;) {
            if (!read())
                return Next::End;
            if (starts(record_, "$AUSI") || starts(record_, "$AUSO") || starts(record_, "$25"))
                return Next::Held;
            if (starts(record_, "$UEBER")) {
                heading(true);
                if (status_ != 0)
                    return Next::End;
            } else if (starts(record_, "$LAUE")) {
                load_transfer();
            } else if (starts(record_, "$TBON") || starts(record_, "$TBOF")) {
                table_mark();
            } else if (record_[0] == '$' && record_[1] == '-') {
                // a one-record mark inside a group means nothing
            } else if (record_[0] == '$' && record_[1] == ' ') {
                if (ausdrs.table)
                    close_table();
                ausdrs.table = false;
            } else {
                // Text fills a place in the group, but so does a control record without a case
                // above, such as "$16", which is not printed.
                ++kept;
                if (record_[0] != '$')
                    text_line(record_);
            }
        }
        return Next::Read;
    }

    // A read error is no end of the listing: the print list says that it stops short.
    void finish() {
        if (status_ > 0) {
            const std::string line =
                "*** Liste unvollständig: Lesefehler " + std::to_string(status_) + " in der Ausgabedatei ***";
            const std::string cp = plat::utf8_to_cp850(line);
            text_line(cp);
            plat::run_log(cp);
        }
    }

    std::int32_t mode_, progress_;
    std::string record_;
    int status_ = 0;
    std::int32_t counter_ = 1, blocks_ = 0;
};

} // namespace

void Ausdru(std::int32_t MODE, std::int32_t PROGRESS) {
    Pass(MODE, PROGRESS).run();
}

} // namespace tovu
