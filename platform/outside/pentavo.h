// The outside load-transfer library: load stores of positions (data file of kind 17) and the
// binding set of a position (kind 16). Our own stand-in and our own file formats, both written
// through a temporary file and a rename so that a failed save never leaves half a file.
//
// Load store file (text, UTF-8 free: names are kept as the bytes given, code page 1252):
//   VEMSTORE 1
//   values 0|1                       whether reaction values are stored
//   supports S / loads L             counts
//   support s "name" / load l "name" names (a quote or backslash in a name is escaped by "\")
//   reactions s l count              reaction slots of a support and load
//   reaction s l r "name" [value]    name and, with values 1, the value (%.17g)
// A missing or empty file is the empty store (handle 0).
//
// Binding file (binary, little-endian): "VBND", int32 version 1, int32 count, then count entries
// of the 64-byte binding record followed by the 260-byte path name of the bound position.
//
// Statuses: 0 success, -1 memory or disk, -2 index, -3 old or foreign file, -4 file not opened.
// Indices count from 0. Texts come in up to a null character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// ---- load stores ---------------------------------------------------------------------------
std::int16_t LoadSerializeData(int mode, std::string_view path, int &handle); // 1 read, 0 write
std::int16_t LoadFreeData(int &handle);
std::int16_t LoadAllocData(int values, int supports, int loads, int &handle);
std::int16_t LoadAllocReaction(int support, int load, int count, int &handle);
std::int16_t LoadSetSupportName(int support, std::string_view text, int &handle);
std::int16_t LoadSetLoadName(int load, std::string_view text, int &handle);
std::int16_t LoadSetReactionName(int support, int load, int reaction, int length, std::string_view text,
                                 int &handle);
std::int16_t LoadSetReactionValue(int support, int load, int reaction, double value, int &handle);
// The name lengths are the results (negative: failure); names of 16 characters, blank-padded.
int LoadGetSupportName(int support, std::string &text, int &handle);
int LoadGetLoadName(int load, std::string &text, int &handle);
int LoadGetReactionName(int support, int load, int reaction, int &word, std::string &text, int &handle);
// A store written without values has none: -2, the value unchanged.
std::int16_t LoadGetReactionValue(int support, int load, int reaction, double &value, int &handle);
// Number of reactions of a support under a load; 0 when the store, support or load does not exist.
int load_store_reactions(int support, int load, int handle);

// ---- names of positions and projects -------------------------------------------------------
// The key is the project folder followed by a data-file stem "datNNNN" or a position name; the
// result is the project folder followed by "datNNNN" and its length, -4 when there is no such
// position. Callers append ".017".
int Get_Position_File(std::string_view key, std::string &path, int size);
// Name (16 and a null), program id and two words of the position of a path; result > 0 on success.
int Get_Position_Name(std::string_view path, std::string &name, std::string &code, int &word1, int &word2);
int Get_Project_Name(std::string_view path, std::string &name);
int Get_Volume_Name(std::string_view path, std::string &name);
int Get_Gruppe_Name(std::string_view path, std::string &name);

// ---- binding sets --------------------------------------------------------------------------
using BindRecord = std::array<unsigned char, 64>;
std::int16_t InitBindData(std::string_view path, int mode, int &count); // 1 read, 0 write
std::int16_t LoadBindSerializeData(int mode);                           // 1 load, 0 store
std::int16_t GetIBindStructData(int index, BindRecord &record);
std::int16_t SetIBindStructData(int index, const BindRecord &record);
std::int16_t GetIPathName(int index, std::string &path);
std::int16_t SetIPathName(int index, std::string_view path);
void LoadBindFree();

} // namespace plat
