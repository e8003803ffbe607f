// Record framing of binary sequential files: a head byte 0x4B, every record cut into blocks of at
// most 128 data bytes between two equal length bytes (0x81 for a full block the record continues
// after), and an end byte 0x82 after the last record. One implementation for every binary file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::framing {

inline constexpr unsigned char kHead = 0x4B;
inline constexpr unsigned char kContinued = 0x81; // a full block of 128 bytes, the record goes on
inline constexpr unsigned char kEnd = 0x82;
inline constexpr std::size_t kBlock = 128;

// Where framed bytes come from: read up to n bytes, return how many were read (0 at the end).
class ByteInput {
public:
    virtual ~ByteInput() = default;
    virtual std::size_t read(char *dst, std::size_t n) = 0;
    // Give back the last byte read (used for the end byte, so a later write replaces it).
    virtual void unread_one() = 0;
};

// The blocks of one record, without head or end byte. A record of 256 bytes is a continued block
// and a last block of 128; the empty record is the single block 0x00 0x00.
std::string frame_record(std::string_view data);

// Checks the head byte at the start of a file: 0, kIoEof for an empty file, kIoFraming otherwise.
int read_head(ByteInput &in);

// Reads the next record into data: 0, kIoEof at the end byte or at the physical end between two
// records, kIoFraming for a damaged or truncated record (data is then left empty).
int read_record(ByteInput &in, std::string &data);

// A ByteInput over bytes in memory (tests, whole files read at once).
class MemoryInput : public ByteInput {
public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char *dst, std::size_t n) override;
    void unread_one() override {
        if (pos_ > 0)
            --pos_;
    }
    std::size_t position() const { return pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace plat::framing
