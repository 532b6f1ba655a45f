// Texts and messages of the CAD kernel. Texts are looked up by number through a hook that the
// program points at its language-text service; without one the built-in text is used. Messages
// go to a hook of the document instead of modal boxes: this layer has no user interface.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pzw {

// Numbers of the kernel's own texts; each comes with its built-in (German or original) text.
enum TCadTextId : int {
    ctxCanNotDeleteLayer = 11001,
    ctxCanNotDeleteStyle = 11002,
    ctxCanNotDeleteLType = 11003,
    ctxConfirmDeleteLayer = 11004,  // "%s" stands for the layer name
};

using TCadTextLookup = std::function<std::string(int aId, std::string_view aBuiltIn)>;

// Installs the text lookup for the whole process (set once at start-up, before any document
// exists); an empty function restores the built-in texts.
void SetCadTextLookup(TCadTextLookup aLookup);
// The text of aId in the current language, or aBuiltIn without a lookup.
std::string CadText(int aId, std::string_view aBuiltIn);

enum class TCadMessageKind { mkWarning, mkConfirmation };

// A message for the user; for a confirmation the answer is true for Yes.
using TCadMessageHook = std::function<bool(TCadMessageKind aKind, const std::string& aText)>;

}  // namespace pzw
