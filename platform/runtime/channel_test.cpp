// Tests of the numbered channels: bytes on disk of the three file forms, typed items, modes, and
// damaged or cut framed files giving an error status instead of a crash.
#include "platform/runtime/channel.h"
#include "platform/runtime/channel_io.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/framing.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace plat;

namespace {

class ChannelTest : public ::testing::Test {
protected:
    void TearDown() override { t_.close_all(); }
    static std::string slurp(const fs::path &p) { return suite::testing::slurp(p); }
    static void spit(const fs::path &p, std::string_view bytes) { suite::testing::spit(p, bytes); }
    suite::testing::TempTree tree_{"chan"};
    const fs::path &dir_ = tree_.root();
    ChannelTable t_;
};

const OpenSpec kSeqBin{OpenMode::Unknown, Form::Binary, Access::Sequential, 0};
const OpenSpec kSeqText{OpenMode::Unknown, Form::Text, Access::Sequential, 0};

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 251);
    return s;
}

} // namespace

TEST(Framing, BlocksOfARecord) {
    struct Row {
        std::size_t n;
        std::vector<int> leads; // lead bytes of the blocks in order
    };
    const Row rows[] = {{0, {0}},
                        {2, {2}},
                        {100, {100}},
                        {128, {128}},
                        {129, {0x81, 1}},
                        {256, {0x81, 128}},
                        {300, {0x81, 0x81, 0x2C}}};
    for (const Row &r : rows) {
        const std::string data = pattern(r.n);
        const std::string f = framing::frame_record(data);
        std::size_t pos = 0;
        for (int lead : r.leads) {
            ASSERT_LT(pos, f.size()) << r.n;
            EXPECT_EQ(static_cast<unsigned char>(f[pos]), lead) << r.n;
            const std::size_t len = lead == 0x81 ? 128 : static_cast<std::size_t>(lead);
            EXPECT_EQ(static_cast<unsigned char>(f[pos + 1 + len]), lead) << r.n;
            pos += len + 2;
        }
        EXPECT_EQ(pos, f.size()) << r.n;
        framing::MemoryInput in(f);
        std::string back;
        EXPECT_EQ(framing::read_record(in, back), 0);
        EXPECT_EQ(back, data) << r.n;
        EXPECT_EQ(framing::read_record(in, back), kIoEof);
    }
}

// The 300-byte record: 0x81, 128 bytes, 0x81, 0x81, 128 bytes, 0x81, 0x2C, 44 bytes, 0x2C, and the
// file begins with 0x4B and ends with 0x82 after the close.
TEST_F(ChannelTest, ThreeHundredByteRecordOnDisk) {
    const fs::path p = dir_ / "rec300";
    RecordOut rec;
    for (int i = 0; i < 50; ++i)
        rec.i16(static_cast<std::int16_t>(i - 25)); // 100 bytes
    for (int i = 0; i < 25; ++i)
        rec.f32(0.5f * static_cast<float>(i)); // 100 bytes
    for (int i = 0; i < 10; ++i)
        rec.f64(1.0e300 / (i + 1));      // 80 bytes
    rec.i32(-123456789).text("ABC", 16); // 20 bytes
    ASSERT_EQ(rec.size(), 300u);

    ASSERT_EQ(t_.open(7, p, kSeqBin), 0);
    ASSERT_EQ(t_.write_record(7, rec), 0);
    ASSERT_EQ(t_.close(7), 0);

    std::string expect;
    expect += '\x4B';
    expect += '\x81' + rec.bytes().substr(0, 128) + '\x81';
    expect += '\x81' + rec.bytes().substr(128, 128) + '\x81';
    expect += '\x2C' + rec.bytes().substr(256, 44) + '\x2C';
    expect += '\x82';
    const std::string disk = slurp(p);
    ASSERT_EQ(disk.size(), 1u + 130 + 130 + 46 + 1);
    EXPECT_EQ(disk, expect);
    // little-endian images: -25 as int16 is E7 FF
    EXPECT_EQ(static_cast<unsigned char>(disk[2]), 0xE7);
    EXPECT_EQ(static_cast<unsigned char>(disk[3]), 0xFF);

    ASSERT_EQ(t_.open(7, p, {OpenMode::Old, Form::Binary, Access::Sequential, 0}), 0);
    std::string got;
    ASSERT_EQ(t_.read_record(7, got), 0);
    RecordIn in(got);
    for (int i = 0; i < 50; ++i) {
        std::int16_t v = 0;
        in.i16(v);
        EXPECT_EQ(v, i - 25);
    }
    for (int i = 0; i < 25; ++i) {
        float v = 0;
        in.f32(v);
        EXPECT_EQ(v, 0.5f * static_cast<float>(i));
    }
    for (int i = 0; i < 10; ++i) {
        double v = 0;
        in.f64(v);
        EXPECT_EQ(v, 1.0e300 / (i + 1));
    }
    std::int32_t k = 0;
    std::string s;
    in.i32(k).text(s, 16);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(k, -123456789);
    EXPECT_EQ(s, "ABC             ");
    std::int16_t more = 7;
    in.i16(more);
    EXPECT_EQ(in.status(), kIoShortRecord);
    EXPECT_EQ(more, 7);
    EXPECT_EQ(t_.read_record(7, got), kIoEof);
}

TEST_F(ChannelTest, OneRecordOfFourBytesIsEightBytes) {
    const fs::path p = dir_ / "f4";
    ASSERT_EQ(t_.open(1, p, kSeqBin), 0);
    ASSERT_EQ(t_.write_record(1, RecordOut().i32(1)), 0);
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(p), std::string("\x4B\x04\x01\x00\x00\x00\x04\x82", 8));
}

// Damaged and cut files: every prefix of a good file and a few flipped bytes give an error or the
// end, never a crash or a wrong record.
TEST_F(ChannelTest, DamagedFramedFilesGiveErrors) {
    std::string good = "\x4B" + framing::frame_record(pattern(300)) + framing::frame_record("ab") + "\x82";
    struct Row {
        const char *what;
        std::string bytes;
        int first, second;
    };
    std::vector<Row> rows = {
        {"good", good, 0, 0},
        {"no head byte", good.substr(1), kIoFraming, kIoFraming},
        {"wrong head", "\x4C" + good.substr(1), kIoFraming, kIoFraming},
        {"trail differs", good.substr(0, 130) + "\x80" + good.substr(131), kIoFraming, kIoFraming},
        {"lead too big", "\x4B\x90" + good.substr(2), kIoFraming, kIoFraming},
        {"cut inside record 1", good.substr(0, 200), kIoFraming, kIoFraming},
        {"cut inside record 2", good.substr(0, good.size() - 3), 0, kIoFraming},
        {"cut before end byte", good.substr(0, good.size() - 1), 0, 0},
        {"empty file", "", kIoEof, kIoEof},
    };
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        rows.push_back({"prefix", good.substr(0, cut), -99, -99});
    for (const Row &r : rows) {
        const fs::path p = dir_ / "dmg";
        spit(p, r.bytes);
        ASSERT_EQ(t_.open(3, p, {OpenMode::Old, Form::Binary, Access::Sequential, 0}), 0);
        std::string rec1, rec2;
        const int s1 = t_.read_record(3, rec1);
        const int s2 = s1 == 0 ? t_.read_record(3, rec2) : s1;
        if (r.first != -99) {
            EXPECT_EQ(s1, r.first) << r.what;
            EXPECT_EQ(s2, r.second) << r.what;
        }
        if (s1 == 0) {
            EXPECT_EQ(rec1, pattern(300)) << r.what;
        }
        if (s2 == 0) {
            EXPECT_EQ(rec2, "ab") << r.what;
        }
        t_.close(3);
    }
}

TEST_F(ChannelTest, AppendToFramedFileKeepsOneEndByte) {
    const fs::path p = dir_ / "app";
    ASSERT_EQ(t_.open(1, p, kSeqBin), 0);
    t_.write_record(1, "one");
    t_.close(1);
    ASSERT_EQ(t_.open(1, p, {OpenMode::Old, Form::Binary, Access::Append, 0}), 0);
    t_.write_record(1, "two");
    t_.close(1);
    // an append without a write leaves the file as it was
    ASSERT_EQ(t_.open(1, p, {OpenMode::Old, Form::Binary, Access::Append, 0}), 0);
    t_.close(1);
    EXPECT_EQ(slurp(p), "\x4B\x03one\x03\x03two\x03\x82");
}

TEST_F(ChannelTest, SequentialWriteCutsTheRest) {
    const fs::path p = dir_ / "cut";
    ASSERT_EQ(t_.open(1, p, kSeqBin), 0);
    t_.write_record(1, "a");
    t_.write_record(1, "b");
    t_.write_record(1, "c");
    t_.close(1);
    ASSERT_EQ(t_.open(1, p, kSeqBin), 0);
    std::string r;
    ASSERT_EQ(t_.read_record(1, r), 0);
    ASSERT_EQ(t_.write_record(1, "X"), 0);
    t_.close(1);
    EXPECT_EQ(slurp(p), "\x4B\x01"
                        "a\x01\x01X\x01\x82");
}

TEST_F(ChannelTest, TextLinesWrittenCrLfReadLfOrCrLf) {
    const fs::path p = dir_ / "t.txt";
    ASSERT_EQ(t_.open(2, p, kSeqText), 0);
    t_.write_record(2, "erste Zeile  ");
    t_.write_record(2, "");
    t_.close(2);
    EXPECT_EQ(slurp(p), "erste Zeile  \r\n\r\n");

    spit(p, "a\r\nb\nc\r\n\nlast");
    ASSERT_EQ(t_.open(2, p, kSeqText), 0);
    std::vector<std::string> got;
    std::string line;
    while (t_.read_record(2, line) == 0)
        got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "", "last"}));
    EXPECT_EQ(t_.rewind(2), 0);
    EXPECT_EQ(t_.read_record(2, line), 0);
    EXPECT_EQ(line, "a");
    t_.close(2);

    ASSERT_EQ(t_.open(2, p, {OpenMode::Old, Form::Text, Access::Append, 0}), 0);
    t_.write_record(2, "more");
    t_.close(2);
    EXPECT_EQ(slurp(p), "a\r\nb\nc\r\n\nlastmore\r\n");
}

TEST_F(ChannelTest, DirectAccessFixedRecords) {
    const fs::path p = dir_ / "direct";
    ASSERT_EQ(t_.open(4, p, {OpenMode::Unknown, Form::Binary, Access::Direct, 52}), 0);
    ASSERT_EQ(t_.write_direct(4, 2, RecordOut().i16(13).text("\\vemtrax\\p1w\\", 50)), 0);
    ASSERT_EQ(t_.write_direct(4, 1, "AB"), 0);
    EXPECT_EQ(t_.write_direct(4, 0, "x"), kIoBadRecord);
    EXPECT_EQ(t_.write_direct(4, 1, std::string(53, 'x')), kIoBadRecord);
    // a record number whose byte position no file offset holds is refused, not wrapped around
    EXPECT_EQ(t_.write_direct(4, std::numeric_limits<long>::max(), "x"), kIoBadRecord);
    std::string far;
    EXPECT_EQ(t_.read_direct(4, std::numeric_limits<long>::max() / 52 + 2, far), kIoBadRecord);
    EXPECT_EQ(t_.write_record(4, "x"), kIoWrongForm);
    std::string r;
    ASSERT_EQ(t_.read_direct(4, 2, r), 0);
    std::int16_t len = 0;
    std::string path;
    RecordIn(r).i16(len).text(path, 50);
    EXPECT_EQ(len, 13);
    EXPECT_EQ(path.substr(0, 13), "\\vemtrax\\p1w\\");
    EXPECT_EQ(t_.read_direct(4, 3, r), kIoEof);
    EXPECT_EQ(r, std::string(52, ' '));
    t_.close(4);
    const std::string disk = slurp(p);
    ASSERT_EQ(disk.size(), 104u);
    EXPECT_EQ(disk.substr(0, 52), "AB" + std::string(50, ' '));
    EXPECT_EQ(disk.substr(52, 2), std::string("\x0D\x00", 2));
    // a short last record reads as far as it goes, padded with blanks
    spit(p, disk.substr(0, 60));
    ASSERT_EQ(t_.open(4, p, {OpenMode::Old, Form::Binary, Access::Direct, 52}), 0);
    EXPECT_EQ(t_.read_direct(4, 2, r), kIoShortRecord);
    EXPECT_EQ(r.substr(8), std::string(44, ' '));
}

// Records written one after another wait in the stream's buffer: a read between them, a write
// after a read, a gap or a rewrite of an earlier record must still find and leave the bytes a
// plain model of the file says; a framed file read again from its start reads its head again.
TEST_F(ChannelTest, BufferedRecordsKeepTheirPlaceBetweenWritesAndReads) {
    const fs::path p = dir_ / "lastda.dat";
    ASSERT_EQ(t_.open(4, p, {OpenMode::Unknown, Form::Text, Access::Direct, 4}), 0);
    std::string model;
    auto put = [&](long n, std::string_view rec) {
        const std::size_t at = static_cast<std::size_t>(n - 1) * 6;
        if (model.size() < at + 6)
            model.resize(at + 6, '\0');
        std::copy(rec.begin(), rec.end(), model.begin() + static_cast<long>(at));
        model[at + 4] = '\r';
        model[at + 5] = '\n';
    };
    struct Op {
        char kind; // 'w' write, 'r' read
        long n;
        const char *rec;
    } ops[] = {{'w', 1, "aaaa"}, {'w', 2, "bbbb"}, {'w', 3, "cccc"}, {'r', 1, "aaaa"}, {'w', 4, "dddd"},
               {'r', 2, "bbbb"}, {'w', 3, "eeee"}, {'w', 5, "ffff"}, {'w', 2, "gggg"}, {'w', 7, "hhhh"},
               {'r', 4, "dddd"}, {'r', 3, "eeee"}, {'r', 7, "hhhh"}, {'w', 8, "iiii"}};
    for (const Op &op : ops) {
        SCOPED_TRACE(::testing::Message() << op.kind << op.n);
        std::string rec;
        if (op.kind == 'w') {
            ASSERT_EQ(t_.write_direct(4, op.n, op.rec), 0);
            put(op.n, op.rec);
        } else {
            ASSERT_EQ(t_.read_direct(4, op.n, rec), 0);
            EXPECT_EQ(rec, op.rec);
        }
    }
    std::string rec;
    EXPECT_EQ(t_.read_direct(4, 9, rec), kIoEof);
    ASSERT_EQ(t_.close(4), 0);
    EXPECT_EQ(slurp(p), model);

    const fs::path f = dir_ / "ergebn.dat";
    spit(f, "\x4B\x04"
            "eins\x04\x04zwei\x04\x82");
    ASSERT_EQ(t_.open(1, f, kSeqBin), 0);
    for (const char *want : {"eins", "zwei"}) {
        ASSERT_EQ(t_.read_record(1, rec), 0);
        EXPECT_EQ(rec, want);
    }
    ASSERT_EQ(t_.rewind(1), 0);
    ASSERT_EQ(t_.read_record(1, rec), 0);
    EXPECT_EQ(rec, "eins");
    ASSERT_EQ(t_.write_record(1, "drei"), 0); // goes on in a new file beside the old one
    ASSERT_EQ(t_.rewind(1), 0);
    for (const char *want : {"eins", "drei"}) {
        ASSERT_EQ(t_.read_record(1, rec), 0);
        EXPECT_EQ(rec, want);
    }
    EXPECT_EQ(t_.read_record(1, rec), kIoEof);
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(f), "\x4B\x04"
                        "eins\x04\x04"
                        "drei\x04\x82");

    // records that a full disk refuses after they went into the buffer: the close says so
    const int child = plat::testing::with_file_limit(8192, [&] {
        ChannelTable t;
        if (t.open(1, dir_ / "geserg.dat", {OpenMode::Unknown, Form::Text, Access::Direct, 4}) != 0)
            return 2;
        for (long k = 1; k < 4000 && t.write_direct(1, k, "neu!") == 0; ++k) {
        }
        return t.close(1) != 0 ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
}

// Records a full disk refuses while they are still in the buffer fail at the flush, before the
// close: the caller can stop there. A channel dropped after a failure leaves the file it replaces
// as it was.
TEST_F(ChannelTest, FlushReportsABufferedFailureAndDropKeepsTheOldFile) {
    const fs::path f = dir_ / "STAP";
    const std::string old(360, 'A');
    spit(f, old);
    const int child = plat::testing::with_file_limit(1000, [&] {
        ChannelTable t;
        if (t.open(1, f, {OpenMode::Unknown, Form::Binary, Access::Direct, 36}) != 0 ||
            t.replace_at_close(1, true) != 0)
            return 2;
        for (long k = 1; k <= 60; ++k)
            if (t.write_direct(1, k, "neu") != 0)
                return 3; // still in the buffer
        const int flushed = t.flush(1);
        if (flushed != kIoHostBase + EFBIG || t.write_direct(1, 1, "neu") != flushed)
            return 1;
        t.drop(1);
        return t.is_open(1) ? 4 : 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(f), old);
}

TEST_F(ChannelTest, OpenModesAndStatuses) {
    const fs::path p = dir_ / "m";
    EXPECT_EQ(t_.open(1, p, {OpenMode::Old, Form::Text, Access::Sequential, 0}), kIoHostBase + ENOENT);
    EXPECT_FALSE(t_.is_open(1));
    ASSERT_EQ(t_.open(1, p, {OpenMode::New, Form::Text, Access::Sequential, 0}), 0);
    EXPECT_EQ(t_.open(1, p, kSeqText), kIoInUse);
    t_.close(1);
    EXPECT_EQ(t_.open(1, p, {OpenMode::New, Form::Text, Access::Sequential, 0}), kIoExists);
    EXPECT_EQ(t_.open(1, dir_, kSeqText), kIoHostBase + EISDIR);
    std::string r;
    EXPECT_EQ(t_.read_record(5, r), kIoNotOpen);
    EXPECT_EQ(t_.write_record(5, "x"), kIoNotOpen);
    EXPECT_EQ(t_.close(5), 0);
    // a read-only file opens for reading; a write is refused, and the close says so (a caller that
    // checks only the close must not take the file for written); root runs this as "nobody"
    spit(p, "nur lesen\r\n");
    ::chmod(p.c_str(), 0444);
    ::chmod(dir_.c_str(), 0777);
    const int child = plat::testing::with_file_limit(1 << 20, [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        ChannelTable t;
        std::string line;
        if (t.open(1, p, {OpenMode::Old, Form::Text, Access::Sequential, 0}) != 0 ||
            t.read_record(1, line) != 0 || line != "nur lesen")
            return 4;
        const int wrote = t.write_record(1, "x");
        const int closed = t.close(1);
        return wrote == kIoDenied && closed == kIoDenied ? 0 : 1;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(slurp(p), "nur lesen\r\n");
    ::chmod(p.c_str(), 0644);
}

TEST_F(ChannelTest, TextChannelAsRecordSinkAndSource) {
    const fs::path p = dir_ / "sink.txt";
    ASSERT_EQ(t_.open(9, p, kSeqText), 0);
    ChannelSink sink(9, t_);
    sink.put_partial_record("Eingabe: ");
    sink.put_record("12");
    sink.put_record("zweite");
    EXPECT_EQ(sink.status(), 0);
    t_.close(9);
    EXPECT_EQ(slurp(p), "Eingabe: 12\r\nzweite\r\n");
    ChannelSink closed(9, t_);
    closed.put_record("x");
    EXPECT_EQ(closed.status(), kIoNotOpen);

    ASSERT_EQ(t_.open(9, p, kSeqText), 0);
    ChannelSource src(9, t_);
    std::string r;
    EXPECT_TRUE(src.get_record(r));
    EXPECT_EQ(r, "Eingabe: 12");
    EXPECT_TRUE(src.get_record(r));
    EXPECT_FALSE(src.get_record(r));
    EXPECT_EQ(src.status(), kIoEof);
}

// Random bytes after a good head: every read ends in a record, the end or a framing error, and
// never reads past the end of the file.
TEST_F(ChannelTest, RandomBytesNeverCrash) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<char>(seed >> 24);
    };
    const fs::path p = dir_ / "random";
    for (int round = 0; round < 200; ++round) {
        std::string bytes = "\x4B";
        const int n = round % 40 == 0 ? 0 : 1 + (round * 37) % 700;
        for (int i = 0; i < n; ++i)
            bytes.push_back(next());
        spit(p, bytes);
        ASSERT_EQ(t_.open(3, p, {OpenMode::Old, Form::Binary, Access::Sequential, 0}), 0);
        std::string rec;
        std::size_t total = 0;
        int st = 0, reads = 0;
        while ((st = t_.read_record(3, rec)) == 0 && reads++ < 1000)
            total += rec.size();
        EXPECT_TRUE(st == kIoEof || st == kIoFraming) << round;
        EXPECT_LE(total, bytes.size());
        t_.close(3);
    }
}

TEST(RecordItems, WholeArraysFirstIndexFastest) {
    Arr2<float, 2, 3> m;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            m(i, j) = static_cast<float>(10 * i + j);
    Arr<std::int16_t, 3> k;
    k(1) = 1;
    k(2) = -2;
    k(3) = 3;
    Arr<Text<4>, 2> t;
    t(1) = "AB";
    t(2) = "CDEF";
    RecordOut out;
    out.items(m).items(k).items(t);
    ASSERT_EQ(out.size(), 6u * 4 + 3 * 2 + 8);
    float second = 0;
    RecordIn(out.bytes().substr(4, 4)).f32(second);
    EXPECT_EQ(second, 21.0f); // m(2,1) follows m(1,1)
    EXPECT_EQ(out.bytes().substr(30), "AB  CDEF");
    Arr2<float, 2, 3> m2;
    Arr<std::int16_t, 3> k2;
    Arr<Text<4>, 2> t2;
    RecordIn in(out.bytes());
    in.items(m2).items(k2).items(t2);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(m2(2, 3), 23.0f);
    EXPECT_EQ(k2(2), -2);
    EXPECT_EQ(t2(2), "CDEF");
    in.items(k2);
    EXPECT_EQ(in.status(), kIoShortRecord);
}

TEST_F(ChannelTest, RewriteLeavesTheOldFileWholeUntilTheClose) {
    const fs::path f = dir_ / "stapcom";
    spit(f, "alt 1\r\nalt 2\r\nalt 3\r\n");
    ::chmod(f.c_str(), 0640);
    std::string line;
    ASSERT_EQ(t_.open(1, f, kSeqText), 0);
    ASSERT_EQ(t_.read_record(1, line), 0); // the first record stays, the rest is rewritten
    ASSERT_EQ(t_.write_record(1, "neu 2"), 0);
    // A program that stops now, before its close, has not touched the file.
    EXPECT_EQ(slurp(f), "alt 1\r\nalt 2\r\nalt 3\r\n");
    ASSERT_EQ(t_.rewind(1), 0);
    ASSERT_EQ(t_.read_record(1, line), 0);
    EXPECT_EQ(line, "alt 1");
    ASSERT_EQ(t_.read_record(1, line), 0);
    EXPECT_EQ(line, "neu 2");
    EXPECT_EQ(t_.read_record(1, line), kIoEof);
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(f), "alt 1\r\nneu 2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u); // the rights of the old file
    // nothing is left beside it
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // A channel dropped without its close (the program's end never came) keeps the old file.
    spit(f, "alt\r\n");
    {
        ChannelTable lost;
        ASSERT_EQ(lost.open(2, f, kSeqBin), 0);
        ASSERT_EQ(lost.write_record(2, "abc"), 0);
    }
    EXPECT_EQ(slurp(f), std::string("\x4B\x03"
                                    "abc\x03\x82",
                                    7)); // the table's end closes it
    spit(f, "alt\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
        ChannelTable dying;
        if (dying.open(3, f, kSeqText) != 0 || dying.write_record(3, "halb") != 0)
            ::_exit(1);
        ::_exit(0); // killed halfway: no close, no destructor
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(f), "alt\r\n");
    // the killed run's new file is recognised and removed by the next program's rewrite
    const pid_t next = ::fork();
    if (next == 0) {
        ChannelTable again;
        const bool ok =
            again.open(4, f, kSeqText) == 0 && again.write_record(4, "neu") == 0 && again.close(4) == 0;
        ::_exit(ok ? 0 : 1);
    }
    ::waitpid(next, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(f), "neu\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A rewrite whose write fails (a full disk) keeps the old file and says so at the close, in both
// sequential forms; a name that is a planted link is never written through.
TEST_F(ChannelTest, FailedRewriteKeepsTheOldFileAndTheCloseReportsIt) {
    const std::string old = "alt 1\r\nalt 2\r\n";
    struct Row {
        const char *name;
        OpenSpec how;
    } rows[] = {{"text", kSeqText}, {"framed", kSeqBin}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path f = dir_ / "LPOSN";
        spit(f, old);
        const int child = plat::testing::with_file_limit(8192, [&] {
            ChannelTable t;
            if (t.open(1, f, row.how) != 0)
                return 2;
            for (int k = 0; k < 2000 && t.write_record(1, "neuer Satz " + std::to_string(k)) == 0; ++k) {
            }
            // the failure is remembered: the close reports it and keeps the old file
            return t.close(1) != 0 ? 0 : 1;
        });
        EXPECT_EQ(child, 0);
        EXPECT_EQ(slurp(f), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }

    const fs::path outside = dir_ / "outside";
    const fs::path linked = dir_ / "dat0001.003";
    spit(outside, old);
    fs::create_symlink(outside, linked);
    for (const OpenSpec how : {kSeqText, kSeqBin, OpenSpec{OpenMode::Unknown, Form::Text, Access::Append, 0},
                               OpenSpec{OpenMode::Old, Form::Binary, Access::Direct, 4}}) {
        ASSERT_EQ(t_.open(2, linked, how), 0);
        const int st = how.access == Access::Direct ? t_.write_direct(2, 1, "abcd") : t_.write_record(2, "x");
        EXPECT_EQ(st, kIoLinkRefused);
        EXPECT_EQ(t_.close(2), kIoLinkRefused) << "the close says so too";
        EXPECT_EQ(slurp(outside), old);
    }
}

// A file to be made anew through replace_at_close: a direct file keeps its records until the
// close, which puts the new ones in its place; a text file opened for it and never written is
// empty after the close; writes that fail (a full disk) keep the old file and the close says so.
TEST_F(ChannelTest, ReplacedAtCloseKeepsTheOldFileUntilTheCloseWentThrough) {
    const OpenSpec direct{OpenMode::Unknown, Form::Text, Access::Direct, 4};
    const fs::path d = dir_ / "geserg.dat";
    spit(d, "aaaa\r\nbbbb\r\n");
    ASSERT_EQ(t_.open(1, d, direct), 0);
    ASSERT_EQ(t_.replace_at_close(1, true), 0);
    ASSERT_EQ(t_.write_direct(1, 3, "cccc"), 0);
    EXPECT_EQ(slurp(d), "aaaa\r\nbbbb\r\n") << "written in place";
    std::string rec;
    ASSERT_EQ(t_.read_direct(1, 2, rec), 0);
    EXPECT_EQ(rec, "bbbb");
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(d), "aaaa\r\nbbbb\r\ncccc\r\n");

    ASSERT_EQ(t_.open(1, d, direct), 0);
    ASSERT_EQ(t_.replace_at_close(1, false), 0);
    ASSERT_EQ(t_.write_direct(1, 1, "dddd"), 0);
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(d), "dddd\r\n") << "made anew";

    const fs::path listing = dir_ / "ARB2";
    spit(listing, "Liste der ersten Stufe\r\n");
    ASSERT_EQ(t_.open(2, listing, OpenSpec{OpenMode::Old, Form::Text, Access::Append, 0}), 0);
    ASSERT_EQ(t_.replace_at_close(2, true), 0);
    ASSERT_EQ(t_.write_record(2, "der zweiten"), 0);
    EXPECT_EQ(slurp(listing), "Liste der ersten Stufe\r\n");
    ASSERT_EQ(t_.close(2), 0);
    EXPECT_EQ(slurp(listing), "Liste der ersten Stufe\r\nder zweiten\r\n") << "appended";

    spit(listing, "Liste eines frueheren Laufs\r\n");
    ASSERT_EQ(t_.open(2, listing, kSeqText), 0);
    ASSERT_EQ(t_.replace_at_close(2, false), 0);
    ASSERT_EQ(t_.close(2), 0);
    EXPECT_EQ(slurp(listing), "");

    const std::string old(4000, 'x');
    for (const OpenSpec how : {direct, kSeqText}) {
        spit(d, old);
        const int child = plat::testing::with_file_limit(8192, [&] {
            ChannelTable t;
            if (t.open(1, d, how) != 0 || t.replace_at_close(1, how.access == Access::Direct) != 0)
                return 2;
            for (int k = 1; k < 4000; ++k)
                if ((how.access == Access::Direct ? t.write_direct(1, k, "neu!")
                                                  : t.write_record(1, "neu!")) != 0)
                    break;
            return t.close(1) != 0 ? 0 : 1;
        });
        EXPECT_EQ(child, 0);
        EXPECT_EQ(slurp(d), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
            << "nothing left beside";
    }
}

// A channel kept for its explicit close: the end of the program (close_all) drops what it wrote and
// leaves the old file; the channel's own close puts the new file in its place.
TEST_F(ChannelTest, KeptChannelReplacesItsFileOnlyByItsOwnClose) {
    const fs::path f = dir_ / "dat0001.003";
    spit(f, "Liste des letzten Laufs\r\n");
    ASSERT_EQ(t_.open(1, f, kSeqText), 0);
    t_.keep_unless_closed(1);
    ASSERT_EQ(t_.write_record(1, "Kopf"), 0);
    ASSERT_EQ(t_.open(2, dir_ / "ARB2", kSeqText), 0);
    ASSERT_EQ(t_.write_record(2, "Liste"), 0);
    t_.close_all();
    EXPECT_EQ(slurp(f), "Liste des letzten Laufs\r\n");
    EXPECT_EQ(slurp(dir_ / "ARB2"), "Liste\r\n") << "the others are closed as ever";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

    ASSERT_EQ(t_.open(1, f, kSeqText), 0);
    t_.keep_unless_closed(1);
    ASSERT_EQ(t_.write_record(1, "Liste dieses Laufs"), 0);
    ASSERT_EQ(t_.close(1), 0);
    EXPECT_EQ(slurp(f), "Liste dieses Laufs\r\n");
    ASSERT_EQ(t_.open(1, f, kSeqText), 0);
    ASSERT_EQ(t_.write_record(1, "neu"), 0);
    t_.close_all();
    EXPECT_EQ(slurp(f), "neu\r\n") << "the mark went with the close";
}

// A file that was not there is written beside its name as well: in every form a write the disk
// refuses leaves no file under the name and nothing beside it, a program killed while writing
// leaves only its temporary beside the name, a dropped channel nothing; a whole one takes its name.
TEST_F(ChannelTest, NewFileIsWholeOrAbsent) {
    struct Row {
        const char *name;
        OpenSpec how;
    } rows[] = {
        {"text", kSeqText},
        {"framed", kSeqBin},
        {"appended", OpenSpec{OpenMode::New, Form::Text, Access::Append, 0}},
        {"direct", OpenSpec{OpenMode::Unknown, Form::Binary, Access::Direct, 80}},
    };
    auto write = [](ChannelTable &t, const OpenSpec &how, int k) {
        const std::string rec(80, static_cast<char>('a' + k % 26));
        return how.access == Access::Direct ? t.write_direct(1, k + 1, rec) : t.write_record(1, rec);
    };
    auto entries = [&] { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); };
    const fs::path f = dir_ / "dat0001.107";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int full = plat::testing::with_file_limit(4096, [&] {
            ChannelTable t;
            if (t.open(1, f, row.how) != 0)
                return 2;
            for (int k = 0; k < 200 && write(t, row.how, k) == 0; ++k) {
            }
            return t.close(1) != 0 ? 0 : 1;
        });
        EXPECT_EQ(full, 0) << "the close reports the failed write";
        EXPECT_FALSE(fs::exists(f)) << "no cut file under the name";
        EXPECT_EQ(entries(), 0);

        const int killed = plat::testing::with_file_limit(1 << 20, [&] {
            ChannelTable t;
            if (t.open(1, f, row.how) != 0)
                return 2;
            for (int k = 0; k < 200; ++k)
                write(t, row.how, k);
            std::raise(SIGKILL);
            return 3;
        });
        EXPECT_EQ(killed, 99) << "killed while writing";
        EXPECT_FALSE(fs::exists(f));
        EXPECT_EQ(entries(), 1) << "the temporary, removed by the next writer in the folder";
        fs::remove_all(dir_);
        fs::create_directories(dir_);

        ASSERT_EQ(t_.open(1, f, row.how), 0);
        ASSERT_EQ(write(t_, row.how, 0), 0);
        t_.keep_unless_closed(1);
        t_.close_all();
        EXPECT_EQ(entries(), 0) << "a dropped channel leaves nothing";

        ASSERT_EQ(t_.open(1, f, row.how), 0);
        ASSERT_EQ(write(t_, row.how, 0), 0);
        EXPECT_FALSE(fs::exists(f)) << "not under its name before the close";
        ASSERT_EQ(t_.close(1), 0);
        EXPECT_GE(fs::file_size(f), 80u);
        EXPECT_EQ(entries(), 1);
        fs::remove(f);
    }
}

// After a failed write, or a failed start of replace_at_close, a direct channel takes no record
// more: the old file of a replacement stays as it was, and a record below the limit written after
// the failure does not go in either. The close reports the first failure.
TEST_F(ChannelTest, DirectChannelRefusesEveryWriteAfterAFailure) {
    const OpenSpec direct{OpenMode::Old, Form::Binary, Access::Direct, 80};
    const std::string old(100 * 80, 'o');
    const fs::path f = dir_ / "lastda.dat";
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced at the close" : "written in place");
        spit(f, old);
        const int child = plat::testing::with_file_limit(4000, [&] {
            ChannelTable t;
            if (t.open(1, f, direct) != 0)
                return 2;
            // the copy of the 8000 old bytes into the new file cannot be made under the limit
            const int begun = replaced ? t.replace_at_close(1, true) : 0;
            if (replaced && begun == 0)
                return 3;
            int first = begun;
            for (int k = 1; k <= 60 && first == 0; ++k)
                first = t.write_direct(1, k, std::string(80, 'n'));
            if (first == 0)
                return 4;
            if (t.write_direct(1, 1, std::string(80, 'x')) != first)
                return 5;
            return t.close(1) == first ? 0 : 6;
        });
        EXPECT_EQ(child, 0);
        const std::string now = slurp(f);
        ASSERT_EQ(now.size(), old.size());
        if (replaced)
            EXPECT_TRUE(now == old) << "the old file as it was";
        else
            EXPECT_EQ(now.substr(0, 80), std::string(80, 'n')) << "record 1 after the failure not taken";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
}

// The host's file errors in the users' words: a full disk and the file-size limit of the process
// are different causes and named so.
TEST(ChannelStatusText, FullDiskAndFileSizeLimitAreNamedApart) {
    EXPECT_EQ(channel_status_text(kIoHostBase + ENOSPC), "kein Platz auf dem Datentr\x84ger");
    EXPECT_EQ(channel_status_text(kIoHostBase + EFBIG), "Dateigr\x94\xe1"
                                                        "engrenze des Prozesses erreicht");
}

// Lines held in memory on a unit behave as a text file rewritten through a new one.
TEST_F(ChannelTest, MemoryFileOnAUnit) {
    auto file = std::make_shared<MemoryFile>();
    file->lines = {"eins", "zwei", "drei"};
    ASSERT_EQ(t_.attach_memory(4, file), 0);
    EXPECT_EQ(t_.attach_memory(4, file), kIoInUse);
    EXPECT_EQ(t_.open(4, dir_ / "x", kSeqText), kIoInUse);
    std::string line;
    ASSERT_EQ(t_.read_record(4, line), 0);
    EXPECT_EQ(line, "eins");
    ASSERT_EQ(t_.write_partial(4, "neu "), 0); // the rest is cut, the line continues
    ASSERT_EQ(t_.write_record(4, "2"), 0);
    EXPECT_EQ(t_.read_record(4, line), kIoEof);
    EXPECT_EQ(t_.write_direct(4, 1, "x"), kIoWrongForm);
    ASSERT_EQ(t_.close(4), 0);
    EXPECT_TRUE(file->closed);
    EXPECT_EQ(file->lines, (std::vector<std::string>{"eins", "neu 2"}));

    file->fail_write_from = 1;
    ASSERT_EQ(t_.attach_memory(4, file), 0);
    EXPECT_EQ(t_.write_record(4, "a"), 0);
    EXPECT_EQ(t_.write_record(4, "b"), file->fail_status);
    EXPECT_EQ(t_.close(4), file->fail_status);
    EXPECT_EQ(file->lines, (std::vector<std::string>{"eins", "neu 2"})) << "the old lines stay";
}
