// Channel table and text files of the beam modules. A work file is looked up in the work folder
// without regard to case, created empty when missing and rewritten through a new file and a rename.
#include "Program/Qel/Qel0123/beamfiles.h"

#include "platform/runtime/channel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qel {

namespace fs = std::filesystem;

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

int HostFileLines::open() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        std::ofstream create(path_, std::ios::binary);
        if (!create)
            return 29; // file cannot be created
        return 0;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return 29;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    mem_ = MemoryLines(std::move(lines));
    return 0;
}

int HostFileLines::write_line(std::string_view line) {
    written_ = true;
    return mem_.write_line(line);
}

int HostFileLines::read_line(std::string &line) {
    return mem_.read_line(line);
}

int HostFileLines::close() {
    if (!written_)
        return 0;
    const std::string fresh = path_ + ".neu";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const auto &l : mem_.lines())
            out << l << "\r\n";
        out.flush();
        if (!out) {
            std::remove(fresh.c_str());
            return kWriteFailed;
        }
    }
    std::error_code ec;
    fs::rename(fresh, path_, ec);
    return ec ? kWriteFailed : 0;
}

namespace {

// The entry of `dir` whose name equals `name` without regard to case, else dir/name.
std::string lookup_nocase(const std::string &dir, std::string_view name) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const std::string want = lower(std::string(name));
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(dir, ec))
        if (lower(e.path().filename().string()) == want)
            return e.path().string();
    return (fs::path(dir) / std::string(name)).string();
}

} // namespace

BeamChannels::BeamChannels() {
    open_work = [this](std::string_view name, int &status) {
        auto file = std::make_unique<HostFileLines>(lookup_nocase(work_dir, name));
        status = file->open();
        if (status != 0)
            return 0;
        close(work_unit);
        attach(work_unit, std::move(file));
        return work_unit;
    };
}

void BeamChannels::attach(int unit, std::unique_ptr<LineChannel> channel) {
    open_[unit] = std::move(channel);
}

LineChannel *BeamChannels::find(int unit) {
    auto it = open_.find(unit);
    if (it != open_.end())
        return it->second.get();
    if (unit != 0 && plat::channels().is_open(unit)) {
        open_[unit] = std::make_unique<RuntimeLines>(unit);
        return open_[unit].get();
    }
    return nullptr;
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

int BeamChannels::close(int unit) {
    auto it = open_.find(unit);
    if (it == open_.end())
        return 0;
    int st = it->second->close();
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
