// Whether the support moments of the beam may be redistributed, and the other option rules of the
// calculation options that follow from the beam alone.
#pragma once

namespace qel::input {

// message: 0 when moment redistribution is permitted, else the number of the message that says
// why not (91 no design, 76 a support settlement, 111 a variable span, 78 a span over 12 m, 79 an
// interior support with fixity, 80 deflections switched on), the first that applies.
void M06mzu(int &message);

// Our helpers. True when two neighbouring spans differ too much for the shear design for full
// load (the shorter below 0.7 of the longer; cantilevers left out).
bool span_ratio_forbids_full_shear();
// Concrete tensile strength of the deflection calculation preset by the grade, MN/m².
float tensile_for_grade(int grade);

} // namespace qel::input
