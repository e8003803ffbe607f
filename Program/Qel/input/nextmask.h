// The course of the input masks: which mask each of the twelve steps shows, its mask group, and
// the step that follows a mask by its exit code and the beam's switches.
#pragma once

namespace qel::input {

constexpr int kMaskSteps = 12;

// The switches of the beam that decide which steps are shown.
struct SequenceSwitches {
    int design = 0;     // m02: sections designed
    int haunch = 0;     // m03: a span is variable
    int openings = 0;   // m02: web openings
    int selfweight = 0; // m02: self-weight mode
    int picture = 0;    // m02: beam pictures shown
    int geometry = 0;   // a used cross-section is not of the arbitrary type 7
};

// The switches as the blocks hold them now (the geometry flag recomputed).
SequenceSwitches sequence_switches();
// Mask number of step k (1..12); 0 for any other k.
int mask_of_step(int k);
// Mask group (1..6) of a mask number; 0 for an unknown number.
int group_of_mask(int mask);
// The step after step k left with mask exit e: -1 back, 2 forward (both passing over the steps
// the switches leave out; mask 35 is never reached backwards), any other exit k itself.
int next_step(int k, int e, const SequenceSwitches &s);

} // namespace qel::input
