/*
 * Fixes the invariant switch when this translation unit is compiled, and throws with one text
 * giving place, condition and message, such as "a.cpp:12: invariant n > 0 broken: text".
 */
#include "units/invariant.h"

namespace pzw {

bool InvariantsChecked() noexcept {
#if PZW_CHECK_INVARIANTS
    return true;
#else
    return false;
#endif
}

void InvariantBroken(const char* aCondition, const std::string& aMessage, const char* aFile, int aLine) {
    throw EInvariantBroken(std::string(aFile) + ":" + std::to_string(aLine) + ": invariant " + aCondition +
                           " broken: " + aMessage);
}

}  // namespace pzw
