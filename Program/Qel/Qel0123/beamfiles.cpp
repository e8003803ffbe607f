// Channels of the beam modules. Work files are opened through Openan on the framework's work-file
// channel in the work folder; the lines are those of the run time's text files (CR LF written, LF
// or CR LF read).
#include "Program/Qel/Qel0123/beamfiles.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/commal.h"
#include "platform/runtime/channel.h"

namespace qel {

int MemoryLines::write_line(std::string_view line) {
    if (!written_) {
        // A sequential write after opening starts the file anew.
        lines_.resize(next_);
        written_ = true;
    }
    if (fail_write_from >= 0 && lines_.size() >= std::size_t(fail_write_from))
        return kWriteFailed;
    lines_.emplace_back(line);
    next_ = lines_.size();
    return 0;
}

int MemoryLines::read_line(std::string &line) {
    if (next_ >= lines_.size())
        return kEndOfFile;
    line = lines_[next_++];
    return 0;
}

int RuntimeLines::write_line(std::string_view line) {
    return plat::channels().write_record(unit_, line);
}

int RuntimeLines::read_line(std::string &line) {
    return plat::channels().read_record(unit_, line);
}

int RuntimeLines::close() {
    return plat::channels().close(unit_);
}

BeamChannels::BeamChannels() {
    open_work = [](std::string_view name, int &status) {
        const int unit = msk::commal.kanarb;
        msk::Openan(unit, status, int(name.size()), name, 3, 1, 2, 0, 4, 1);
        return status == 0 ? unit : 0;
    };
}

void BeamChannels::attach(int unit, std::unique_ptr<LineChannel> channel) {
    open_[unit] = std::move(channel);
}

LineChannel *BeamChannels::find(int unit) {
    auto it = open_.find(unit);
    if (it != open_.end()) {
        // A run-time channel that its owner has closed meanwhile is gone here too.
        if (dynamic_cast<RuntimeLines *>(it->second.get()) == nullptr || plat::channels().is_open(unit))
            return it->second.get();
        open_.erase(it);
        return nullptr;
    }
    if (unit != 0 && plat::channels().is_open(unit)) {
        open_[unit] = std::make_unique<RuntimeLines>(unit);
        return open_[unit].get();
    }
    return nullptr;
}

int BeamChannels::close(int unit) {
    auto it = open_.find(unit);
    if (it == open_.end())
        return plat::channels().close(unit);
    const int st = it->second->close();
    open_.erase(it);
    return st;
}

namespace {
std::unique_ptr<BeamChannels> &channels_instance() {
    static std::unique_ptr<BeamChannels> c = std::make_unique<BeamChannels>();
    return c;
}
} // namespace

BeamChannels &beam_channels() {
    return *channels_instance();
}

void reset_beam_channels() {
    channels_instance() = std::make_unique<BeamChannels>();
}

} // namespace qel
