// The national settings a language of the program brings to a new position. They belong to the
// position when it is made (a new project, a new position); a later change of the language
// changes texts only and leaves every existing position as it is.
#pragma once

#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {

// The defaults of aLanguage written into aPosition, a position of a European or Swiss code
// (the North American codes have none of these settings): Polish switches both control
// perimeters' C_Rk,c on with 0.18 / 1.4, Austrian German with 0.18 / 1.5 and the steel
// B550B. Returns whether a value changed.
bool ApplyLanguageDefaults(TLanguageSelect aLanguage, TPZWPosition& aPosition);

}  // namespace pzw
