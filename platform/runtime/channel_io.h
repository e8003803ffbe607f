// Numbered channels as record sinks and sources of the format engine: a formatted or list-directed
// write goes to the channel's records, a read takes them from there. The first failure is kept.
#pragma once

#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

namespace plat {

class ChannelSink : public RecordSink {
public:
    explicit ChannelSink(int unit, ChannelTable &table = channels()) : unit_(unit), table_(table) {}
    void put_record(std::string_view bytes) override { keep(table_.write_record(unit_, bytes)); }
    void put_partial_record(std::string_view bytes) override { keep(table_.write_partial(unit_, bytes)); }
    int status() const { return status_; } // 0, or the first error of a write

private:
    void keep(int st) {
        if (status_ == 0)
            status_ = st;
    }
    int unit_;
    ChannelTable &table_;
    int status_ = 0;
};

class ChannelSource : public RecordSource {
public:
    explicit ChannelSource(int unit, ChannelTable &table = channels()) : unit_(unit), table_(table) {}
    bool get_record(std::string &bytes) override {
        status_ = table_.read_record(unit_, bytes);
        return status_ == 0;
    }
    int status() const { return status_; } // kIoEof at the end, a positive number for an error

private:
    int unit_;
    ChannelTable &table_;
    int status_ = 0;
};

} // namespace plat
