// Texts and messages of the CAD kernel. Texts are looked up by number in the program's
// language-text service (the built-in text while it has none); a hook may replace the lookup. Messages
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
    ctxDrawingNotExported = 11020,  // "%s" stands for the reason
    ctxDrawingNotRead = 20038250,   // "%s" stands for the reason
};

using TCadTextLookup = std::function<std::string(int aId, std::string_view aBuiltIn)>;

// Installs a text lookup for the whole process in place of the language-text service (set once
// at start-up, before any document exists); an empty function restores the service.
void SetCadTextLookup(TCadTextLookup aLookup);
// The text of aId in the current language; aBuiltIn where the language has none.
std::string CadText(int aId, std::string_view aBuiltIn);

enum class TCadMessageKind { mkWarning, mkConfirmation };

// A message for the user; for a confirmation the answer is true for Yes.
using TCadMessageHook = std::function<bool(TCadMessageKind aKind, const std::string& aText)>;

}  // namespace pzw
