/*
 * Maps the language to a coefficient, writes it with its two switches into the position's settings
 * and reports whether a value changed; other languages and positions outside the European codes
 * are left untouched.
 */
#include "data/language_defaults.h"

#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"

namespace pzw {

bool ApplyLanguageDefaults(TLanguageSelect aLanguage, TPZWPosition& aPosition) {
    if (!aPosition.IsBemessungsvorschriftEU()) return false;
    TEinstellung& settings = *aPosition.FEinstellung;
    TRundschnittCrkcType coefficient = crknone;
    switch (aLanguage) {
        case lsPL:
            coefficient = crk18div1_4;
            break;
        case lsDE_AT:
            coefficient = crk18div1_5;
            break;
        default:
            return false;
    }
    // Compared before the assignments below overwrite the old values, so a repeated call with the
    // same language on an unchanged position returns false.
    bool changed = !settings.FIsAeussererRundschnittCRkc || !settings.FIsInnererRundschnittCRkc ||
                   settings.FAeussererRundschnittCRkc != coefficient ||
                   settings.FInnererRundschnittCRkc != coefficient;
    settings.FIsAeussererRundschnittCRkc = settings.FIsInnererRundschnittCRkc = true;
    settings.FAeussererRundschnittCRkc = settings.FInnererRundschnittCRkc = coefficient;
    if (aLanguage == lsDE_AT && aPosition.FBewehrung->FStahlsorte != sstB550B) {
        aPosition.FBewehrung->FStahlsorte = sstB550B;
        changed = true;
    }
    return changed;
}

}  // namespace pzw
