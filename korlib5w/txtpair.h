// The program text pair of the excavation programs built from its readable source: the ".sqn" file
// with the number of texts and the ".rnn" file with one 80-byte record per text number.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kor {

// Source: UTF-8 lines "number text" (one blank after the number; the text runs to the end of the
// line, leading blanks kept), comment lines beginning with "#" and empty lines. A number missing
// from the source becomes an empty text.
struct TextSource {
    std::map<int, std::string> texts; // number -> text in code page 850
    std::vector<std::string> errors;  // "line N: reason", German
};

inline constexpr int kRecordLength = 80;
inline constexpr int kLongestText = kRecordLength - 1; // a text keeps room for its NUL

TextSource parse_text_source(std::string_view utf8);

// The two files: ".sqn" is the count "(I5)" as one line, ".rnn" holds record n as the text, a NUL
// and blanks up to 80 bytes, for n = 1 up to the highest number of the source.
struct TextPair {
    std::string sqn, rnn;
};
TextPair build_text_pair(const TextSource &source);

} // namespace kor
