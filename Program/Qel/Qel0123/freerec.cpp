// Free-format records on the line channels of the beam modules. The values go through the run
// time's list-directed transfer; this module adds the statuses of the channel underneath.
#include "Program/Qel/Qel0123/freerec.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/list_directed.h"

namespace qel {

bool LineRecords::get_record(std::string &bytes) {
    const int st = plat::channels().read_record(unit_, bytes);
    if (st != 0 && status_ == 0)
        status_ = st;
    lines_ += st == 0;
    return st == 0;
}

void LineRecords::put_record(std::string_view bytes) {
    const int st = plat::channels().write_record(unit_, bytes);
    if (st != 0 && status_ == 0)
        status_ = st;
}

int RecordWriter::write(std::span<const plat::FmtArg> items) {
    plat::list_write(lines_, items);
    return lines_.status();
}

int RecordReader::read(std::span<const plat::FmtRef> items) {
    const int st = plat::list_read(lines_, items);
    if (st == plat::io_ok)
        return 0;
    if (st == plat::io_end)
        return lines_.status() > 0 ? lines_.status() : plat::kIoEof;
    return kBadValue;
}

std::string free_line(plat::FmtArgs items) {
    std::string line;
    for (const auto &l : plat::list_lines(items))
        line += l;
    return line;
}

} // namespace qel
