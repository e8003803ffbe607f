// Tests of the format engine against hand-worked records: every descriptor written and read, the
// decimal rounding half away from zero, asterisks on overflow, the stop and reversion rules.
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using plat::fmt_line;
using plat::fmt_read;
using plat::fmt_write;
using plat::FmtArg;
using plat::FormatError;
using plat::Text;

namespace {

struct WriteCase {
    const char *format;
    std::vector<FmtArg> items;
    std::vector<std::string> expected;
};

void check_writes(const std::vector<WriteCase> &cases) {
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(fmt_write(c.format, std::span<const FmtArg>(c.items)), c.expected);
    }
}

} // namespace

TEST(FormatWrite, FixedPointRoundsHalfAwayFromZeroOnTheDecimalValue) {
    check_writes({
        {"(F6.1)", {12.25}, {"  12.3"}}, // printf would give 12.2 (binary 12.25 is a tie)
        {"(F6.1)", {-12.25}, {" -12.3"}},
        {"(F6.1)", {12.25f}, {"  12.3"}},
        {"(F5.2)", {0.125}, {" 0.13"}},
        {"(F10.3)", {1.0005}, {"     1.001"}}, // binary 1.000499999... but the decimal value is 1.0005
        {"(F6.2)", {9.995}, {" 10.00"}},       // carry into a new digit
        {"(F4.1)", {0.45f}, {" 0.5"}},         // the float's shortest form is 0.45
        {"(F8.0)", {2.5}, {"      3."}},
        {"(F8.0)", {-2.5}, {"     -3."}},
        {"(F8.0)", {0.4}, {"      0."}},
        {"(F7.3)", {0.0}, {"  0.000"}},
        {"(F7.3)", {-0.0}, {"  0.000"}},
        {"(F10.3)", {123.4567}, {"   123.457"}},
        {"(F8.2)", {1e-9}, {"    0.00"}},
        {"(F25.0)", {1e20}, {"   100000000000000000000."}},
        {"(F8.1)", {0.05}, {"     0.1"}},
        {"(F8.1)", {0.049999}, {"     0.0"}},
    });
}

TEST(FormatWrite, FixedPointLeadingZeroSignAndOverflow) {
    check_writes({
        {"(F4.2)", {0.5}, {"0.50"}},
        {"(F3.2)", {0.5}, {".50"}},     // no room for the optional zero
        {"(F4.2)", {-0.001}, {"-.00"}}, // a negative value rounding to zero keeps its sign
        {"(F5.2)", {-0.001}, {"-0.00"}},
        {"(F5.1)", {1234.5}, {"*****"}},
        {"(F3.1)", {10.0}, {"***"}},
        {"(F3.1)", {9.96}, {"***"}}, // rounds to 10.0
        {"(F3.1)", {9.94}, {"9.9"}},
        {"(F10.3)", {1e10}, {"**********"}},
        {"(F4.1)", {-9.99}, {"****"}},
        {"(F2.0)", {0.0}, {"0."}},
        {"(SP,F6.2)", {1.5}, {" +1.50"}},
    });
}

TEST(FormatWrite, Integers) {
    check_writes({
        {"(I5)", {42}, {"   42"}},
        {"(I5)", {-42}, {"  -42"}},
        {"(I3)", {1000}, {"***"}},
        {"(I2)", {-10}, {"**"}},
        {"(I1)", {0}, {"0"}},
        {"(I4.4)", {12}, {"0012"}},
        {"(i3.3)", {7}, {"007"}},
        {"(I6.3)", {-7}, {"  -007"}},
        {"(I5.0)", {0}, {"     "}},
        {"(I3.3)", {1234}, {"***"}},
        {"(I6)", {short(-32768)}, {"-32768"}},
        {"(I12)", {-9000000000LL}, {" -9000000000"}},
        {"(SP,I3)", {5}, {" +5"}},
        {"(SP,I5.0)", {0}, {"     "}},     // no sign in the blank field of a zero
        {"(G10.3)", {12}, {"        12"}}, // G of an integer is I
    });
}

TEST(FormatWrite, ExponentForms) {
    check_writes({
        {"(E12.5)", {1.5}, {" 0.15000E+01"}},
        {"(E16.9)", {12.3456789}, {" 0.123456789E+02"}},
        {"(E10.3)", {-1.2345e-10}, {"-0.123E-09"}},
        {"(E9.3)", {-1.2345e-10}, {"-.123E-09"}}, // no room for the zero
        {"(E8.3)", {-1.2345e-10}, {"********"}},
        {"(E12.5)", {0.0}, {" 0.00000E+00"}},
        {"(E8.1)", {9.96}, {" 0.1E+02"}},
        {"(E13.6)", {123456.75}, {" 0.123457E+06"}},
        {"(E12.4)", {1e100}, {"  0.1000+101"}}, // three exponent digits drop the letter
        {"(E12.4E3)", {1.5}, {" 0.1500E+001"}},
        {"(E10.3E1)", {1e10}, {"**********"}},
        {"(D12.5)", {1.5}, {" 0.15000D+01"}},
        {"(E20.13)", {1.0 / 3.0}, {" 0.3333333333333E+00"}},
        {"(E14.7)", {0.1f}, {" 0.1000000E+00"}},
        {"(E12.5)", {-2.5e-5}, {"-0.25000E-04"}},
    });
}

TEST(FormatWrite, GeneralPicksFixedOrExponentByMagnitude) {
    check_writes({
        {"(G15.7)", {1.0}, {"   1.000000    "}},
        {"(G15.7)", {1234.5}, {"   1234.500    "}},
        {"(G15.7)", {0.5}, {"  0.5000000    "}},
        {"(G15.7)", {0.01}, {"  0.1000000E-01"}},
        {"(G15.7)", {1.0e7}, {"  0.1000000E+08"}},
        {"(G15.7)", {9999999.6}, {"  0.1000000E+08"}}, // rounds up into the next decade
        {"(G15.7)", {999999.96}, {"   1000000.    "}},
        {"(G15.7)", {0.0}, {"   0.000000    "}},
        {"(G11.4)", {0.1}, {" 0.1000    "}},
        {"(G12.5)", {-3.14159}, {" -3.1416    "}},
        {"(G14.7)", {0.09999999996}, {" 0.1000000    "}},
        {"(G15.7)", {999999.94f}, {"   999999.9    "}}, // 0.9999999E+06 rounded: stays in the F form
        {"(G6.1)", {1.0}, {"1.    "}},
        {"(G6.1)", {-1.0}, {"******"}}, // the F part "-1." does not fit its 2 columns: the whole field
        {"(G3.1)", {0.5}, {"***"}},     // no room for the F part at all, and never wider than w
        {"(G10.0)", {12}, {"        12"}},
        {"(G10.2)", {true}, {"         T"}},
        {"(G4)", {"ab"}, {"  ab"}},
    });
}

TEST(FormatWrite, TextsLogicalsAndPositions) {
    Text<6> t("AB");
    check_writes({
        {"(A5)", {"AB"}, {"   AB"}},
        {"(A2)", {"ABCD"}, {"AB"}},
        {"(A)", {t}, {"AB    "}}, // a fixed text is written in full width
        {"(A1,A1)", {'x', 'y'}, {"xy"}},
        {"(A3)", {'x'}, {"  x"}},
        {"(L3)", {true}, {"  T"}},
        {"(2L2)", {true, false}, {" T F"}},
        {"(I2,3X,I2)", {1, 2}, {" 1    2"}},
        {"(1X,A)", {"x"}, {" x"}},
        {"(T5,A2,T1,A2)", {"BB", "AA"}, {"AA  BB"}},
        {"(A3,TL2,A1)", {"abc", "X"}, {"aXc"}},
        {"(A1,TR2,A1)", {"a", "b"}, {"a  b"}},
        {"(A2,5X)", {"ab"}, {"ab"}},                         // skipped columns at the end add nothing
        {"(10X,T3,A1)", {"a"}, {"  a"}},                     // T goes back over columns X only skipped
        {"(I1.1,' = ',3(TL4),2I4)", {1000, -100}, {"-100"}}, // TL stops at column 1, later fields overwrite
        {"(2H- ,3(TR3,TL3),F8.0)", {10.0}, {"-      10."}},
    });
}

TEST(FormatWrite, LiteralsAndHollerith) {
    check_writes({
        {"('dat',I4.4,'.',I3.3)", {12, 1}, {"dat0012.001"}},
        {"(I2,1H-,I2,1H-,I4)", {3, 12, 2024}, {" 3-12-2024"}},
        {"('It''s')", {}, {"It's"}},
        {"(\"ab\",'c')", {}, {"abc"}},
        {"('\\',I4,I4,I4,A)", {30, 0, 21, "POSITIONSBESCHREIBUNG"}, {"\\  30   0  21POSITIONSBESCHREIBUNG"}},
        {"(3('ab'))", {}, {"ababab"}},
        {"(68('_'))", {}, {std::string(68, '_')}},
        {"(4H( ,)I2)", {5}, {"( ,) 5"}},
        {"( i 3 , ' x ' )", {5}, {"  5 x "}}, // blanks outside literals do not count
    });
}

TEST(FormatWrite, OutputStopsAtTheFirstDataDescriptorWithoutItem) {
    check_writes({
        {"(80A1)", {'a', 'b', 'c'}, {"abc"}},
        {"(A,5(F6.1,','))", {"X", 1.0, 2.0}, {"X   1.0,   2.0,"}},
        {"(I3,' kN')", {}, {""}},
        {"('abc',I3)", {}, {"abc"}},
        {"(I3,',',I3,',',A2)", {1, 2}, {"  1,  2,"}},
        {"(I2,:,' rest')", {1}, {" 1"}},
        {"(A)", {}, {""}},
        {"()", {}, {""}},
    });
}

TEST(FormatWrite, RecordBreaksAndReversion) {
    check_writes({
        {"(I2/I2)", {1, 2}, {" 1", " 2"}},
        {"(I2,//,I2)", {1, 2}, {" 1", "", " 2"}},
        {"(I2,2/,I2)", {1, 2}, {" 1", "", " 2"}},
        {"(/,1X,'KOEFF',/,(1X,4F6.1))",
         {1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
         {"", " KOEFF", "    1.0   2.0   3.0   4.0", "    5.0   6.0"}},
        {"(2I3)", {1, 2, 3, 4, 5}, {"  1  2", "  3  4", "  5"}},
        // reversion takes the last group with its repeat count
        {"(I2,2(I3,A1))", {1, 2, "a", 3, "b", 4, "c", 5, "d"}, {" 1  2a  3b", "  4c  5d"}},
        // and goes on with what follows the group
        {"(I2,(I3),I4)", {1, 2, 3, 4, 5}, {" 1  2   3", "  4   5"}},
        {"(2(I1,2(A1)))", {1, "a", "b", 2, "c", "d"}, {"1ab2cd"}},
        {"((A))", {"x", "y"}, {"x", "y"}},
        {"(A1,7(I3,A1))", {"*", 1, ",", 2, ";"}, {"*  1,  2;"}},
    });
}

TEST(FormatWrite, ArraysAreWrittenElementByElement) {
    plat::Arr<int, 5> a;
    for (int i = 1; i <= 5; ++i)
        a(i) = i;
    plat::Arr<Text<3>, 2> t;
    t(1) = "abc";
    t(2) = "d";
    plat::Arr2<float, 2, 2> m;
    m(1, 1) = 1;
    m(2, 1) = 2;
    m(1, 2) = 3;
    m(2, 2) = 4;
    std::vector<double> v{0.5, 1.5};
    EXPECT_EQ(fmt_line("(5I2)", {a}), " 1 2 3 4 5");
    EXPECT_EQ(fmt_line("(5I2)", {plat::slice(a, 2, 3)}), " 2 3");
    EXPECT_EQ(fmt_line("(5I2)", {plat::slice(a, 3, 2), 9}), " 9"); // an empty slice gives no items
    EXPECT_EQ(fmt_line("(2A)", {t}), "abcd  ");
    EXPECT_EQ(fmt_line("(4F4.1)", {m}), " 1.0 2.0 3.0 4.0"); // column-major, as the records store it
    EXPECT_EQ(fmt_line("(I1,2F4.1)", {7, v}), "7 0.5 1.5");
    EXPECT_THROW(plat::slice(a, 0, 2), plat::IndexError);
}

TEST(FormatWrite, DollarLeavesTheLineOpen) {
    struct Sink : plat::RecordSink {
        std::vector<std::string> full, partial;
        void put_record(std::string_view b) override { full.emplace_back(b); }
        void put_partial_record(std::string_view b) override { partial.emplace_back(b); }
    } sink;
    EXPECT_EQ(plat::fmt_write(sink, "(1H ,5A,$)", {"ab", "c", "d", "e", "f"}), plat::io_ok);
    EXPECT_TRUE(sink.full.empty());
    EXPECT_EQ(sink.partial, std::vector<std::string>{" abcdef"});
    // a format that stops at a data descriptor without item never reaches the "$"
    EXPECT_EQ(plat::fmt_write(sink, "(1H ,5A,$)", {"ab"}), plat::io_ok);
    EXPECT_EQ(sink.full, std::vector<std::string>{" ab"});
}

TEST(FormatWrite, BadFormatsAndMismatchedItemsAreErrors) {
    for (const char *bad : {"(I5", "I5)", "(Q5)", "(I)", "(F.2)", "(1PE12.5)", "('abc)", "(0I5)", "(A0)",
                            "(5H abc)", "(I5.)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(fmt_write(bad, {1}), FormatError);
    }
    EXPECT_THROW(fmt_write("(I5)", {1.0}), FormatError);
    EXPECT_THROW(fmt_write("(F5.1)", {1}), FormatError);
    EXPECT_THROW(fmt_write("(A5)", {1}), FormatError);
    EXPECT_THROW(fmt_write("(L2)", {1}), FormatError);
    EXPECT_THROW(fmt_write("(E8.0)", {1.0}), FormatError); // no digit of the value would show
    EXPECT_THROW(fmt_write("(D9.0)", {1.0f}), FormatError);
    EXPECT_THROW(fmt_write("(G10.0)", {1.0}), FormatError);
    EXPECT_THROW(fmt_write("(E12)", {1.0}), FormatError);
    EXPECT_THROW(fmt_write("('abc')", {1}), FormatError);   // items but no data descriptor
    EXPECT_THROW(fmt_line("(I2/I2)", {1, 2}), FormatError); // two records
    EXPECT_THROW(fmt_write(std::string(30, '(') + "I5" + std::string(30, ')'), {1}), FormatError);
    EXPECT_THROW(fmt_write("(1000000('ab'))", {}), FormatError);    // a record beyond any sense
    EXPECT_THROW(fmt_write("(999999(999999''))", {}), FormatError); // a format that would not end
    EXPECT_EQ(fmt_line(std::string(10, '(') + "I5" + std::string(10, ')'), {1}), "    1");
    plat::LineSink sink;
    EXPECT_EQ(plat::fmt_write(sink, "(I5", {1}), plat::io_bad_format);
    EXPECT_EQ(plat::fmt_write(sink, "(I5/F5.1)", {1, 2}), plat::io_mismatch);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"    1"}); // what came before the fault is written
}

// A record of a file that is read back never holds asterisks: the checked line refuses the number
// that does not fit, while the plain line keeps the asterisks the listings rely on.
TEST(FormatWrite, CheckedLineRefusesANumberThatDoesNotFitItsField) {
    struct Case {
        const char *format;
        std::vector<FmtArg> items;
        int status;
        const char *line;
    };
    const float largest = std::numeric_limits<float>::max();
    // clang-format off
    const Case cases[] = {
        {.format = "(10I8)",   .items = {2, 0, 99999999},  .status = plat::io_ok,       .line = "       2       099999999"},
        {.format = "(10I8)",   .items = {2, 0, 100000000}, .status = plat::io_overflow, .line = ""},
        {.format = "(10I8)",   .items = {-9999999},        .status = plat::io_ok,       .line = "-9999999"},
        {.format = "(10I8)",   .items = {-10000000},       .status = plat::io_overflow, .line = ""},
        // the largest 32-bit real, from its shortest decimal 3.4028235E38: every real fits E16.9
        {.format = "(5E16.9)", .items = {-largest},        .status = plat::io_ok,       .line = "-0.340282350E+39"},
        {.format = "(F5.1)",   .items = {1234.5},          .status = plat::io_overflow, .line = ""},
        {.format = "(I5/I5)",  .items = {1, 2},            .status = plat::io_mismatch, .line = ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        std::string line = "old";
        EXPECT_EQ(plat::fmt_line_checked(c.format, std::span<const FmtArg>(c.items), line), c.status);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(fmt_line("(10I8)", {2, 0, 100000000}), "       2       0********");
}

TEST(FormatWrite, SingleNumberHelpers) {
    EXPECT_EQ(plat::fmt_i(5, 3, 2), " 05");
    EXPECT_EQ(plat::fmt_f(12.25, 6, 1), "  12.3");
    EXPECT_EQ(plat::fmt_e(1.5, 12, 5), " 0.15000E+01");
    EXPECT_EQ(plat::fmt_g(1.0, 15, 7), "   1.000000    ");
    EXPECT_EQ(plat::fmt_f(0.45f, 4, 1, true), " 0.5");
}

TEST(FormatWrite, CachedFormatsAreSafeAcrossThreads) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &wrong] {
            for (int k = 0; k < 200; ++k) {
                const std::string f = "(I" + std::to_string(2 + k % 7) + ")";
                const std::string s = fmt_line(f, {t});
                if (s.size() != static_cast<std::size_t>(2 + k % 7) || s.back() != '0' + t)
                    ++wrong[t];
            }
        });
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
    EXPECT_EQ(plat::Format::get("(I5)"), plat::Format::get("(I5)")); // parsed once
}

// ---- Reading ----

TEST(FormatRead, NumbersFromFields) {
    struct Case {
        const char *format;
        const char *record;
        double expected;
    };
    const Case cases[] = {
        {"(F8.2)", "    1234", 12.34},  // implied decimals
        {"(F8.2)", "  12.345", 12.345}, // an explicit point wins
        {"(F8.3)", "   123.4", 123.4},
        {"(F8.2)", "  12 34 ", 12.34}, // blanks are ignored
        {"(F8.2)", "        ", 0.0},
        {"(F8.2)", "", 0.0}, // a short record is padded with blanks
        {"(F8.2)", "   -1.5", -1.5},
        {"(E12.5)", " 0.15000E+01", 1.5},
        {"(F10.0)", "1.5D2", 150.0},
        {"(F10.0)", "1.5d-2", 0.015},
        {"(F10.0)", "1.5-3", 0.0015}, // exponent without its letter
        {"(F10.0)", "1.5+3", 1500.0},
        {"(F10.2)", "15E1", 1.5},      // implied decimals apply before the exponent
        {"(E20.0)", "12.5,xyz", 12.5}, // a comma ends the field
        {"(G15.7)", "  0.1000000E-01", 0.01},
        {"(D25.16)", "1.0000000000000002", 1.0000000000000002},
        {"(F25.0)", "-1e-400", 0.0},  // below the smallest number
        {"(BZ,F5.1)", "1 5E ", 10.5}, // BZ: "105E0" with one implied decimal
        {"(F8.2)", "-1234", -12.34},
        {"(2X,F3.1)", "xx2.5", 2.5},
        {"(T4,F2.0)", "abc12", 12.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " \"" + c.record + "\"");
        double v = -99;
        EXPECT_EQ(fmt_read(c.record, c.format, {v}), plat::io_ok);
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
    float f = 0;
    EXPECT_EQ(fmt_read("0.1", "(F10.0)", {f}), plat::io_ok);
    EXPECT_EQ(f, 0.1f); // rounded once, straight to float
}

TEST(FormatRead, Integers) {
    struct Case {
        const char *format;
        const char *record;
        long long expected;
    };
    const Case cases[] = {
        {"(I5)", "   42", 42}, {"(I5)", " 4 2 ", 42},     {"(I5)", "     ", 0},  {"(I5)", "", 0},
        {"(i3)", "-12", -12},  {"(I3)", "+ 7", 7},        {"(I3.3)", "007", 7},  {"(BZ,I5)", "  1 2", 102},
        {"(BZ,I4)", "12", 12}, {"(BZ,I4)", "12  ", 1200}, {"(I5)", "12,45", 12}, {"(G5.0)", "  -3 ", -3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " \"" + c.record + "\"");
        long long v = -99;
        EXPECT_EQ(fmt_read(c.record, c.format, {v}), plat::io_ok);
        EXPECT_EQ(v, c.expected);
    }
}

TEST(FormatRead, BadCharactersAndRangesAreErrors) {
    int i = 5;
    double d = 5;
    short s = 5;
    bool b = false;
    EXPECT_EQ(fmt_read("1a2", "(I3)", {i}), plat::io_bad_data);
    EXPECT_EQ(i, 5); // unchanged on error
    EXPECT_EQ(fmt_read("1.5", "(I3)", {i}), plat::io_bad_data);
    EXPECT_EQ(fmt_read(" - ", "(I3)", {i}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("1,5", "(F3.0)", {d}), plat::io_ok); // the comma ends the field: 1
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(fmt_read("1.2.3", "(F5.0)", {d}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("1.5E", "(F5.0)", {d}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("1e999", "(F5.0)", {d}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("100000", "(I6)", {s}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("x ", "(L2)", {b}), plat::io_bad_data);
    EXPECT_EQ(fmt_read("12", "(F5.1)", {i}), plat::io_mismatch);
    EXPECT_EQ(fmt_read("12", "(I5)", {d}), plat::io_mismatch);
    EXPECT_EQ(fmt_read("12", "(I5", {i}), plat::io_bad_format);
    EXPECT_EQ(fmt_read("12", "(A2)", {i}), plat::io_mismatch);
}

TEST(FormatRead, LogicalsAndTexts) {
    bool b = false;
    EXPECT_EQ(fmt_read("T", "(L1)", {b}), plat::io_ok);
    EXPECT_TRUE(b);
    EXPECT_EQ(fmt_read(" .FAL", "(L5)", {b}), plat::io_ok);
    EXPECT_FALSE(b);

    Text<3> t3;
    Text<4> t4;
    std::string s;
    char c = ' ';
    EXPECT_EQ(fmt_read("abcde", "(A5)", {t3}), plat::io_ok);
    EXPECT_EQ(t3.view(), "cde"); // a wider field gives its rightmost characters
    EXPECT_EQ(fmt_read("ab", "(A2)", {t4}), plat::io_ok);
    EXPECT_EQ(t4.view(), "ab  ");
    EXPECT_EQ(fmt_read("ab", "(A)", {t4}), plat::io_ok);
    EXPECT_EQ(t4.view(), "ab  "); // the short record is padded
    EXPECT_EQ(fmt_read("hello  ", "(A)", {s}), plat::io_ok);
    EXPECT_EQ(s, "hello  ");
    EXPECT_EQ(fmt_read("hello", "(A3)", {s}), plat::io_ok);
    EXPECT_EQ(s, "hel");
    EXPECT_EQ(fmt_read("xyz", "(1X,A1)", {c}), plat::io_ok);
    EXPECT_EQ(c, 'y');
}

TEST(FormatRead, RecordsReversionAndEndOfFile) {
    plat::LineSource src({" 1 2", " 3 4", " 5", " 6"});
    plat::Arr<short, 5> a;
    EXPECT_EQ(fmt_read(src, "(2I2)", {a}), plat::io_ok);
    EXPECT_EQ(a(1), 1);
    EXPECT_EQ(a(4), 4);
    EXPECT_EQ(a(5), 5);
    int x = 0;
    EXPECT_EQ(fmt_read(src, "(I2)", {x}), plat::io_ok); // the next read starts a new record
    EXPECT_EQ(x, 6);
    EXPECT_EQ(fmt_read(src, "(I2)", {x}), plat::io_end);

    plat::LineSource two({" 1 2", " 3"});
    int p = 0, q = 0;
    EXPECT_EQ(fmt_read(two, "(I2)", {p}), plat::io_ok); // the rest of the record is skipped
    EXPECT_EQ(fmt_read(two, "(I2)", {q}), plat::io_ok);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(q, 3);

    plat::LineSource one({" 7"});
    EXPECT_EQ(fmt_read(one, "(I2/I2)", {p, q}), plat::io_end);
    EXPECT_EQ(p, 7); // what was read before the end keeps its value
    EXPECT_EQ(fmt_read(" 1", "(I2/I2)", {p, q}), plat::io_end); // an internal record is one record
    EXPECT_EQ(fmt_read(Text<4>("  42"), "(I4)", {p}), plat::io_ok);
    EXPECT_EQ(p, 42);

    plat::LineSource lines({"first", "second", "third"});
    plat::Arr<Text<6>, 3> t;
    EXPECT_EQ(fmt_read(lines, "((A))", {t}), plat::io_ok);
    EXPECT_EQ(t(3).view(), "third ");
}

TEST(FormatRead, HandOverRecordWithTextBetweenNumbers) {
    // "(12I5,A5,2I5)": twelve numbers, a five-character version text, two numbers
    std::string rec;
    for (int i = 1; i <= 12; ++i)
        rec += plat::fmt_i(i * 10, 5);
    rec += "V2.1a" + plat::fmt_i(-3, 5) + plat::fmt_i(99999, 5);
    plat::Arr<int, 14> n;
    Text<5> v;
    EXPECT_EQ(fmt_read(rec, "(12I5,A5,2I5)", {plat::slice(n, 1, 12), v, plat::slice(n, 13, 14)}),
              plat::io_ok);
    EXPECT_EQ(n(12), 120);
    EXPECT_EQ(v.view(), "V2.1a");
    EXPECT_EQ(n(13), -3);
    EXPECT_EQ(n(14), 99999);
}

TEST(FormatRoundTrip, NineDigitsKeepEveryFloat) {
    for (float f : {0.1f, 1.0f / 3.0f, 25.0f, 1.17549435e-38f, 3.40282347e38f, -7.0e-5f, 123456.789f}) {
        const std::string s = fmt_line("(E16.9)", {f});
        float back = 0;
        ASSERT_EQ(fmt_read(s, "(E16.9)", {back}), plat::io_ok) << s;
        EXPECT_EQ(back, f) << s;
    }
}

TEST(FormatRobustness, RandomFormatsAndRecordsGiveAStatusNeverACrash) {
    // formats may come from data files: whatever the text, the engine answers with a status
    const std::string alphabet = "()IFEDGALXTHP/$:,.'\"0123456789 ";
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    int parsed = 0;
    for (int k = 0; k < 20000; ++k) {
        std::string f = "(";
        const unsigned len = next() % 16;
        for (unsigned i = 0; i < len; ++i)
            f += alphabet[next() % alphabet.size()];
        f += ")";
        std::string rec;
        const unsigned rlen = next() % 24;
        for (unsigned i = 0; i < rlen; ++i)
            rec += static_cast<char>(next() % 2 ? ' ' + next() % 95 : '0' + next() % 10);
        int i = 0;
        double d = 0;
        Text<5> t;
        bool b = false;
        const int status = fmt_read(rec, f, {i, d, t, b});
        EXPECT_TRUE(status == plat::io_ok || status == plat::io_end || status == plat::io_bad_data ||
                    status == plat::io_bad_format || status == plat::io_mismatch)
            << f;
        plat::LineSink sink;
        const int ws = plat::fmt_write(sink, f, {i, d, t, b});
        parsed += ws != plat::io_bad_format;
    }
    EXPECT_GT(parsed, 100); // the random texts include valid formats
}
