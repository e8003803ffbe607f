// Pull-down lists of the fields: opening, drawing and closing the list of the current field, the
// search that keeps it in step with the typed text, the keyboard and mouse choice, the reset at the
// end of a field, the packed marks of multi-select lists and the take-over filter of the load mask.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>
#include <string_view>

namespace msk {

// Mode 1 opens the current field's list (first visible = 1), 2 redraws it, 0 or less closes it (a
// pop-up list gives back the screen under it). Nothing for kind 0; kind 5 only gets its places.
void Lmpula(int mode);
// Resets the list definition at the end of a field.
void Lmpull();
// Follows the mouse over the open list: the item under it is drawn pressed and becomes current.
void Lmpulb();
// hit 1 and k = the item whose cells hold the mouse cell, else hit 0 and k 0.
void Lmpulc(int &hit, int &k);
// The next selectable item from start in direction step (+1, -1); see the file for the ends.
void Lmchkt(int step, int start, int &result);
// Search of a number list: the item whose value equals the field text within 0.001.
void Lmpuln(std::string_view text, int n);
// Search of a text list by label, value text and key part; single > 0 tests only that item.
void Lmpuls(std::string_view text, int n, int single, int &found);
// Frame line of a field or item in palette slot `slot`, widened by |width - 1| pixels.
void Lmeumr(int row, int col, int n, int slot, int width);
// Key part of item k's label in the hot-key colour, on the raised or the pressed face.
void Lmknos(int k, int raised);
// Saves (0) or restores (1) the screen under the list, with room for its frame and shadow.
void lmpacopd(int mode);
// Multi-select lists: stores (mode 1) or loads (other modes) the marks of count items, the first
// of them item `first` of the whole list, in the packed marks.
void Lmpge1(int mode, int first, plat::Arr<std::int32_t, 25> &marks, int count);
// Kind 2 only, while no scroll is in progress: mode 1 clears the packed marks and stores all marks,
// any other mode loads them.
void Lmpged(int mode, int kind, plat::Arr<std::int32_t, 25> &marks, int count);
// Packs up to 32 digits "0"/"1" into the four flag words of the take-over filter.
void Lmslun(std::string_view text, int n);

// Our helpers. The working kind of the current list (kind as set, normalised: its absolute value,
// 6 as 4, above 10 less 10) and whether the list is permanent (drawn on the mask) or strict (the
// value must be one of the items).
int list_working_kind();
bool list_permanent();
bool list_strict();
// Item k becomes the current and highlighted item, drawn pressed (the one before raised).
void list_highlight(int k);
// Makes the current list the "  JA  " / " NEIN " list of a yes/no field with the two values.
void list_yes_no_items(float yes, float no);

} // namespace msk
