// The text source as the pair is built from it: what it refuses, with the line, and the layout of
// the two files it builds.
#include "korlib5w/txtpair.h"

#include <gtest/gtest.h>

namespace kor {
namespace {

using namespace std::string_literals;

TEST(TextSource, RefusesWhatTheTextFileCannotHold) {
    struct Row {
        const char *line;
        const char *why; // part of the message; nullptr: accepted
    };
    const Row rows[] = {
        {.line = "12 Tiefe [m]", .why = nullptr},
        {.line = "13", .why = nullptr}, // an empty text
        {.line = "12abc", .why = "keine Textnummer"},
        {.line = "0 null", .why = "keine Textnummer"},
        {.line = " 14 eingerückte Nummer", .why = "keine Textnummer"},
        {.line = "15 Spannung in \xE2\x80\xB0 \xE4\xB8\xAD", .why = "Codepage 850"}, // per mille, CJK
        {.line = "16 gesch\xC3\xBC"
                 "tzt\xC2\xA0"
                 "Ende",
         .why = "beendet"}, // no-break space is byte 0xFF
        {.line = "17 kaputt \xC3", .why = "UTF-8"},
    };
    for (const Row &r : rows) {
        const TextSource s = parse_text_source(r.line);
        if (!r.why) {
            EXPECT_TRUE(s.errors.empty()) << r.line;
            continue;
        }
        ASSERT_EQ(s.errors.size(), 1u) << r.line;
        EXPECT_NE(s.errors[0].find(r.why), std::string::npos) << s.errors[0];
        EXPECT_EQ(s.errors[0].rfind("Zeile 1: ", 0), 0u) << s.errors[0];
    }

    const std::string longest(kLongestText, 'a');
    EXPECT_TRUE(parse_text_source("1 " + longest).errors.empty());
    EXPECT_EQ(parse_text_source("1 " + longest + "a").errors.size(), 1u);
    const TextSource twice = parse_text_source("# Kopf\n\n5 eins\n5 zwei\n");
    ASSERT_EQ(twice.errors.size(), 1u);
    EXPECT_EQ(twice.errors[0], "Zeile 4: Textnummer 5 steht doppelt");
}

TEST(TextPair, CountLineAndOneRecordPerNumber) {
    const TextPair p = build_text_pair(parse_text_source("3 Fu\xC3\x9F\n1 eins\r\n"));
    EXPECT_EQ(p.sqn, "    3\r\n");
    ASSERT_EQ(p.rnn.size(), 3u * kRecordLength);
    EXPECT_EQ(p.rnn.substr(0, 5), "eins\0"s);
    EXPECT_EQ(p.rnn.substr(kRecordLength, 1), "\0"s); // 2 is missing: an empty text
    EXPECT_EQ(p.rnn.substr(2 * kRecordLength, 4), "Fu\xE1\0"s);
    EXPECT_EQ(p.rnn.substr(2 * kRecordLength + 4), std::string(kRecordLength - 4, ' '));
    EXPECT_EQ(build_text_pair(parse_text_source("# nichts\n")).sqn, "    0\r\n");
}

} // namespace
} // namespace kor
