/*
 * Answers text requests from one process-wide std::function that is built empty on first use;
 * while it stays empty, CadText falls through to GetRes.
 */
#include "cad/cad_messages.h"

#include "platform/language_texts.h"

namespace pzw {
namespace {
TCadTextLookup& Lookup() {
    static TCadTextLookup lookup;
    return lookup;
}
}  // namespace

void SetCadTextLookup(TCadTextLookup aLookup) {
    Lookup() = std::move(aLookup);
}

std::string CadText(int aId, std::string_view aBuiltIn) {
    const auto& lookup = Lookup();
    if (lookup) return lookup(aId, aBuiltIn);
    return GetRes(aId, aBuiltIn);
}

}  // namespace pzw
