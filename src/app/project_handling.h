// The window-free rules of the project commands: the design code a new project starts with,
// the repairs made to a project after opening it, and the name a "save as" writes to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parameter/core/domain_enums.h"

namespace pzw {

class ICatalogueAccess;
class TProject;

// Whether the first command-line argument is a whole number: the handle of a parent window that
// a Windows caller passes, which is no file and is ignored here (a number is never taken for a
// project file, as on Windows).
bool IsWindowHandleArgument(std::string_view aArgument);

// The Windows locale id of a locale name such as "de_CH" or "en-US" (language and territory;
// an encoding or modifier suffix is ignored); 0 for names outside the table.
std::int32_t LcidFromLocaleName(std::string_view aName);

// The project kind and design code a new project takes on a machine of the locale: en-US the
// ACI 318-11 code in US units, the Swiss locales SIA 262:2013 with the assessment report, the
// Canadian locales CSA A23.3-04 in SI units, every other Eurocode 2.
struct TLocaleDefaults {
    TProjektKennungType Kind;
    TBemessungsvorschriftPZW Code;
};
TLocaleDefaults LocaleDefaults(std::int32_t aLcid);

// The design code of a stored ordinal; none for a value that names no code.
bool DesignCodeFromStored(std::int32_t aStored, TBemessungsvorschriftPZW& aCode);

// ---- repairs after opening; each answers whether it changed anything ----

// SIA 262:2003 positions (European list) become SIA 262:2013, with the assessment report
// where they had it.
bool UpgradeSIA2003Positions(TProject& aProject);
// Drops the results whose anchor product (the anchor type of the first rail of the first
// standard string) is missing from the catalogue of the position's code family, and picks a
// new current result when the list kept results but lost its current one: the best European
// result, or the automatic US one.
bool RemoveUnknownAnchorResults(TProject& aProject, const ICatalogueAccess& aCatalogue);
// European results whose current result carries neither v_Rd,c nor v_Rd,max are dropped with
// the position's messages; a wall's results, whose resistances are held per wall side, stay.
bool RemoveInvalidResults(TProject& aProject);
// Constructive rails exist only under SIA 262:2013.
bool ResetKonstruktiveLeisten(TProject& aProject);

// The file a "save as" writes: the typed name with its extension replaced by (or extended by)
// ".pzwc".
std::string ProjectFileNameWithExtension(std::string_view aTypedName);

// The file name without its folder.
std::string FileNameOnly(std::string_view aPath);

}  // namespace pzw
