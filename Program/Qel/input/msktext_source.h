// The readable source of the mask texts and its translation into the file the masks read.
#pragma once

#include <string>
#include <string_view>

namespace qel::input {

// Translates the source (UTF-8; a line "@@ NUMBER WIDTH ROW COLUMN" starts a block, the lines up to
// the next "@@" are its lines; lines before the first block are remarks) into the file format of
// Rdctxt: per block its number "(I2)", "c w y x" in columns 1-2, 4-5, 7-8, 10-11, then c lines of
// 80 characters, code page 850, CR LF. false with the line and the reason when the source is wrong.
bool compile_mask_texts(std::string_view source, std::string &file, int &blocks, std::string &error);

} // namespace qel::input
