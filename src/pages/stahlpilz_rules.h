// The decisions of the steel shear head page, the settings dialog and the order data dialog
// without their widgets: item ids, the entries of their lists, how a typed number is taken,
// what a notification does to the steel-head page, which rows are shown, the letterhead
// defaults and how the settings dialog's OK writes the defaults and the current position.
// Plain code, tested without a display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/model_reaction.h"
#include "data/window_reaction.h"

#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TEinstellung;
class TPZWPosition;
class TPZWRegistry;

namespace stahlpilzpage {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kbbl;
using item::kErzwingen;
using item::khp;
using item::kIsFlachblech;
using item::kPilzauflagerung;
using item::kPilzbreite;
using item::kpp;
using item::kStegabstand;
using item::kStegdicke;
using item::kVSPTyp;

// Raised by the support question of the partial-area follow-up; no control on the page.
using item::kIsUserParameter;

// Limits of the typed values (mm) and of the concrete cover (display unit).
inline constexpr int kStegabstandMin = 100;
inline constexpr int kStegabstandMax = 500;
inline constexpr int kPilzbreiteMin = 500;
inline constexpr int kPilzbreiteMax = 1500;
inline constexpr double kppMax = 80;

// Joins every run of digits of aText into one number, raised to aMin and lowered to aMax;
// none when aText holds no digit. A digit string beyond the integer range counts as aMax.
std::optional<int> ExtractInteger(std::string_view aText, int aMin, int aMax);

// A length in mm taken to the nearest whole millimetre, halves to even.
int WholeMm(double aMillimetres);

// The millimetre entries of a list (0 stands for "automatic" where the list has it), the
// current value appended when missing.
std::vector<int> StegabstandEntries(int aCurrent);
std::vector<int> PilzbreiteEntries(int aCurrent);
std::vector<int> StegdickeEntries(int aCurrent);
std::vector<int> BblEntries();
// The head types the type list offers, in order (no entry for vsp3).
std::vector<TVSPType> VSPTypEntries();

// What a notification makes the page do, in this order.
struct TReaction {
    bool InitEditoren = false;
    bool RebindPp = false;
    bool RebindIsVorhanden = false;
    bool RebindErzwingen = false;
    // Flat plate off, its width 60 mm.
    bool ResetFlachblech = false;
    bool RebindIsFlachblech = false;
    bool RebindStegabstand = false;
    bool RebindPilzauflagerung = false;
    bool RebindBbl = false;
    bool Rebuild = false;
    bool Reset = false;
    // The head size of the position is cleared.
    bool ResetDimension = false;
};
TReaction Reaction(int aLastChangedItem);
// What the change handler writes for the page: the flat plate reset (while the position can
// have a steel shear head), then the head size cleared, as Reaction names them.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition);

// The rows of the page.
struct TRows {
    bool Vorhanden = false;   // force and user-parameter check boxes
    bool Parameter = false;   // the user parameters
    bool Flachblech = false;  // flat plate check box and width
};
TRows Rows(bool aIsChecked, bool aIsUserParameter, TPilzauflagerung aPilzauflagerung);

}  // namespace stahlpilzpage

namespace einstellungendialog {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kAdresse1;
using item::kAdresse2;
using item::kAeussererRundschnitt;
using item::kAeussererRundschnittCrkc;
using item::kAnkerdurchmesser;
using item::kFirma1;
using item::kFirma2;
using item::kGrafikAnsicht;
using item::kInnererRundschnittCrkc;
using item::kKritischerRundschnitt;
using item::kLogoLoeschen;
using item::kVerlegeart;
using item::kVoreinstellungAbstandhalter;
using item::kVoreinstellungPosition;
using item::kVoreinstellungReport;
using item::kVoreinstellungSchienenposition;
using item::kZwischenelemente;

// The dialog's working copy of the position defaults.
struct TEinstellungInfo {
    TVerlegeart Verlegeart = vaStandard;
    TAbstandhalterType Abstandhalter = ahtNone;
    TPositionSchienenType Schienenposition = pstOben;
    double Ankerdurchmesser = 0;  // 0: automatic
    bool Zwischenelemente = false;
    bool IsAeussererRundschnittCRkc = false;
    TRundschnittCrkcType AeussererRundschnittCRkc = crknone;
    bool IsInnererRundschnittCRkc = false;
    TRundschnittCrkcType InnererRundschnittCRkc = crknone;
};
TEinstellungInfo FromRegistry(const TPZWRegistry& aRegistry);

// The text ids of the four letterhead lines for a kind; none (0) for the US kind.
struct TBriefkopfTexte {
    int Firma1 = 0, Firma2 = 0, Adresse1 = 0, Adresse2 = 0;
};
// Shown when a stored line is empty: Swiss and European texts, nothing for the US.
TBriefkopfTexte LeereZeilenTexte(TProjektKennungType aKind);
// Restored by the report defaults: the Swiss texts, else the European ones.
TBriefkopfTexte VoreinstellungTexte(TProjektKennungType aKind);

// OK: the record takes laying type, spacer and rail position; then each of the anchor
// diameter, intermediate elements and the four control-perimeter values that differs from the
// record goes into the record and into the position's settings. The ids of the values that
// went into the position, in that order.
std::vector<int> ApplySettings(const TEinstellungInfo& aSettings, TPZWRegistry& aRegistry,
                               TEinstellung& aEinstellung);

// Which groups the dialog shows.
struct TRows {
    bool Position = false;            // the position tab (European and Swiss codes)
    bool Rundschnitte = false;        // the two control-perimeter groups (Eurocode 2)
    bool AeussererCrkcListe = false;  // the outer perimeter's option and symbol
    bool InnererCrkcListe = false;    // the critical perimeter's option and symbol
};
TRows Rows(TBemessungsvorschriftPZW aCode, const TEinstellungInfo& aSettings);

// The screen tip of the laying type: its header text id.
int VerlegeartTipText(TVerlegeart aVerlegeart);

// What the dialog shows of an item, in this order: its working copy's letterhead set back to the
// texts of the project kind, the logo removed, the outer and the critical perimeter's option
// following its box (its list bound anew), every editor bound anew and the logo shown; then the
// visibilities, after every item.
struct TShow {
    bool ReportDefaults = false;
    bool LogoCleared = false;
    bool OuterCrkc = false;
    bool InnerCrkc = false;
    bool InitEditoren = false;
    bool Logo = false;
};
using TReaction = TPageReaction<TShow>;

// What the dialog makes of an item in the model and what it shows: restoring the position
// defaults (1707) sets the current position's settings (of aPosition, when given) back to their
// built-in values (anchor diameter automatic, two anchors in zone C, no intermediate elements,
// both control-perimeter options off) and binds the editors anew; restoring the report defaults
// (1708) sets the working copy's letterhead back and removes the logo, deleting the logo removes
// it, a perimeter box has its option follow. The dialog's own working copy is the dialog's and
// changes when it shows the item.
TReaction Reaction(int aItem, const TPZWPosition* aPosition);
// The model's part of Reaction.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition);

}  // namespace einstellungendialog

namespace bestelldialog {

// The ids of this window's editors and commands, from the one table of item ids.
using item::kBauteil;
using item::kBauunternehmen;
using item::kBauvorhaben;
using item::kBestelldatum;
using item::kBestelldatumEnabled;
using item::kBestelltDurch;
using item::kIngenieurbuero;
using item::kLieferadresse;
using item::kLieferdatumEnabled;
using item::kLiefertermin;
using item::kListeNummer;
using item::kPlanNummer;
using item::kTelefonBaustelle;

}  // namespace bestelldialog

}  // namespace pzw
