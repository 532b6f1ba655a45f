// Switching the display units of the design side between the metric and the US customary set.
#pragma once

namespace pzw {

// US customary: in, in², kipf (shown "kip"), kipf·ft ("kip-ft"), psi, °F, in (3D position),
// kipf/ft ("kip/ft") and in⁴, with one decimal for psi, in² and kipf. Metric: mm, mm², kN, kNm,
// N/mm², °C, mm, kN/m and mm⁴; decimals and suffixes stay as they are.
void SwitchUnitSystem(bool aUSCustomary);

}  // namespace pzw
