// Language-text ids of the results, for the result pages.
#pragma once

#include <cstdint>

namespace pzw {

// The text both result pages show for a result of kind rkPZWKeineLeistenanordnung: no rail
// arrangement is possible, and at a wall the extent l_S of a side that needs studs is missing.
inline constexpr std::int32_t kKeineLeistenanordnungText = 20000045;

}  // namespace pzw
