// PZW_INVARIANT(condition, message): an assumption of the code itself, not a check of input.
// Where a broken assumption would otherwise pass silently (a wrong answer instead of a failure),
// the macro raises EInvariantBroken naming the condition, the message and the place. It is
// checked in debug and test builds (every build type but Release and MinSizeRel, or as the
// PZW_INVARIANTS option of the build says); in a release build the condition is not evaluated.
// Input from outside (files, settings, user input) is checked with its own error, never with this.
#pragma once

#include <stdexcept>
#include <string>

namespace pzw {

class EInvariantBroken : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Whether this build checks its invariants (fixed when the units layer is compiled).
bool InvariantsChecked() noexcept;
[[noreturn]] void InvariantBroken(const char* aCondition, const std::string& aMessage, const char* aFile,
                                  int aLine);

}  // namespace pzw

#define PZW_INVARIANT(condition, message)                                      \
    do {                                                                       \
        if (::pzw::InvariantsChecked() && !(condition))                        \
            ::pzw::InvariantBroken(#condition, (message), __FILE__, __LINE__); \
    } while (0)
