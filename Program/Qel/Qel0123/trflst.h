// The load list "ALAST" of the engine input: the loads of m05 as straight pieces that each lie
// inside one span, line and temperature loads in format A, point loads and moments in format B.
#pragma once

#include "platform/runtime/arr.h"

#include <string>

namespace qel {

using Pts = plat::Arr<float, 5>; // distances or ordinates of up to four points (and a fifth one in passing)

// Writes the block "ALAST" on the channel (open as a sequential text file). Ends the program with
// "KEINE BERECHNUNG MOEGLICH" when the placement of a point load or moment fails its check.
void Trflst(int &channel);

// Format-A records of line or temperature load i.
void Trfeld(int &i, int &channel);

// Ordinates of row IT of load i at REST before the row's end, into SG(IS) and SP(IS).
void BERLOR(int &i, int &IT, int &IS, Pts &SG, Pts &SP, float &REST);

// Format-B records of point load or moment i; they are kept in the block trflst as well.
void Trdelt(int &i, int &channel);

// One format-A line: IS points (2 to 4) in span IFLD.
void Trwlst(int &IS, Pts &S, Pts &SG, Pts &SP, int &IFLD, int &channel, const std::string &letter, int &len,
            int &gneg, int &pneg);

// One format-B line: IS points (1 to 4) in span IFLD; kind 1 point load, 2 moment.
void Trwls4(int &IFLD, int &IS, Pts &S, Pts &SG, Pts &SP, int &kind, int &channel);

// 1 when some row m >= j of load i has a value, else 0.
int Trlfnz(int &j, int &i);

} // namespace qel
