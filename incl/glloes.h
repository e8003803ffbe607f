// Equation system of the wall beam model GLLOES: the skyline stiffness matrix with its diagonal
// pointers, the load vector (the nodal displacements after the solution), the element stiffness and
// fixed-end forces, element depths and section values, the support mark of each node, the node count.
#pragma once

#include "platform/runtime/arr.h"

#include <cstdint>

namespace tovu {

inline constexpr int MAX_NODES = 43;                // nodes of the beam model the block holds
inline constexpr int MAX_ELEMENTS = 43;             // element slots of the block
inline constexpr int MAX_EQUATIONS = 2 * MAX_NODES; // deflection 2k - 1 and rotation 2k of node k
inline constexpr int SKYLINE_SIZE = 304;            // profile of 43 nodes needs 297 entries

struct Glloes {
    plat::Arr<double, SKYLINE_SIZE> GLSY{};       // upper triangle by columns; after Bar1 its factor
    plat::Arr<double, MAX_EQUATIONS> LAST{};      // load vector; after the solution the displacements
    plat::Arr<double, MAX_EQUATIONS> ARB{};       // result of the forward reduction
    plat::Arr2<double, 10, MAX_ELEMENTS> STEIF{}; // packed element stiffness (11,12,22,13,...,44)
    plat::Arr<double, MAX_EQUATIONS> AUFLK{};     // load vector before the solution, then reactions
    plat::Arr2<double, 4, MAX_ELEMENTS> EISPK{};  // fixed-end forces: upper force, moment, lower ...
    plat::Arr2<float, 2, MAX_EQUATIONS> ZKOOR{};  // depth of the upper (1) and lower (2) end
    plat::Arr<float, MAX_ELEMENTS> STRAEG{};      // bending stiffness EI per element
    plat::Arr<float, MAX_ELEMENTS> GGST{};        // self-weight per metre of depth per element
    plat::Arr<std::int16_t, MAX_EQUATIONS> IGY{}; // address of each diagonal in GLSY
    plat::Arr<std::int16_t, MAX_NODES> KNOF{};    // 0 free, > 0 support number, -1 held rigidly
    std::int16_t IKNOT = 0;                       // number of nodes
};

extern Glloes glloes;

} // namespace tovu
