/*
 * Holds the program's options in fields and exchanges them with a settings store. LoadFromRegistry
 * sets the defaults for a project kind, writes those the store lacks and then reads the stored
 * values over them. Each save method writes one group of fields back and reports whether its
 * writes succeeded. InitDefaults also builds the key paths that reading and saving use, so a load
 * comes before any save. Options and project data lie in a folder per kind, while window state,
 * panel flags, input width and Bemessung share the program key.
 */
#include "data/pzw_registry.h"

#include <cmath>

#include "platform/folders.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace {

using R = TRegistryHelper;

// An ordinal read from the settings: kept only when it names a member.
template <DomainEnum E>
void ReadOrdinal(const ISettings& aReg, std::string_view aKey, std::string_view aName, E& aField) {
    // Read into a plain integer first, so a missing value or a number that names no member leaves
    // aField with the default it already had.
    std::int32_t value = 0;
    if (!R::GetInteger(aReg, aKey, aName, value)) return;
    if (const auto member = EnumFromOrdinal<E>(value)) aField = *member;
}

template <DomainEnum E>
bool WriteOrdinal(ISettings& aReg, std::string_view aKey, std::string_view aName, E aValue) {
    // The ordinal is what gets stored, so reordering the members of such an enum would change the
    // meaning of settings already saved.
    return R::SetInteger(aReg, aKey, aName, EnumOrdinal(aValue));
}

// The eight panel flags of the navigation bar, in their order of writing and reading.
struct TPanelFlag {
    // Also the name of the value in the store: with a changed string, the flag saved under the old
    // one is no longer found.
    const char* Name;
    // A pointer to member lets writing defaults, reading and saving run over one table, so a new
    // panel needs just one more row.
    bool TPZWRegistry::*Field;
};
constexpr TPanelFlag kPanelFlags[] = {
    {"XPProjektverwaltung", &TPZWRegistry::XPProjektverwaltung},
    {"XPStuetze", &TPZWRegistry::XPStuetze},
    {"XPBeton", &TPZWRegistry::XPBeton},
    {"XPBelastung", &TPZWRegistry::XPBelastung},
    {"XPBewehrung", &TPZWRegistry::XPBewehrung},
    {"XPStahlpilz", &TPZWRegistry::XPStahlpilz},
    {"XPAussparungen", &TPZWRegistry::XPAussparungen},
    {"XPErgebnis", &TPZWRegistry::XPErgebnis},
};

}  // namespace

// Must run before the other steps of a load: it supplies both the values that WriteMissingDefaults
// stores and the keys they are stored under.
void TPZWRegistry::InitDefaults(TProjektKennungType aProjektKennung) {
    XPProjektverwaltung = false;
    XPStuetze = XPBeton = XPBelastung = XPBewehrung = XPStahlpilz = XPAussparungen = XPErgebnis = true;
    InputWidth = 350;
    Ankerdurchmesser = 0;
    Zwischenelemente = false;
    IsAeussererRundschnittCRkc = IsInnererRundschnittCRkc = false;
    AeussererRundschnittCRkc = InnererRundschnittCRkc = crknone;
    // Per kind: the folder of its keys and the defaults that differ.
    struct TKindDefaults {
        const char* Folder;
        TBemessungsvorschriftPZW Bemessung;
        TPositionSchienenType PositionSchienen;
        TAbstandhalterType Abstandhalter;
    };
    // Indexed by the ordinal of the project kind, so the rows must follow the order of that enum
    // and a new kind needs its own row.
    static constexpr TKindDefaults kKinds[] = {
        {"CH", bvSIA, pstUnten, ahtDSKV},
        {"EU", bvEC2, pstOben, ahtNone},
        {"US", bvACI318_11_US, pstUnten, ahtNone},
    };
    // The trip through the ordinal checks that the argument names a real member; any other value
    // falls back to pktCH and cannot index past the table.
    const TKindDefaults& kind =
        kKinds[EnumFromOrdinal<TProjektKennungType>(EnumOrdinal(aProjektKennung)).value_or(pktCH)];
    FKey = std::string(kProgramKey);
    // For the EU row this gives the program key followed by \EU\Options, and the project key below
    // ends in \EU\Project.
    FKeyOptions = FKey + "\\" + kind.Folder + "\\Options";
    FKeyProjekt = FKey + "\\" + kind.Folder + "\\Project";
    Bemessung = kind.Bemessung;
    Verlegeart = vaUnGeteilt;
    PositionSchienen = kind.PositionSchienen;
    Abstandhalter = kind.Abstandhalter;
}

// Relies on the fields still holding the defaults from InitDefaults. The results of the writes are
// not looked at, so a write reported as failed does not stop the load. WindowState, Grafik and the
// text fields get no entry here.
void TPZWRegistry::WriteMissingDefaults() {
    ISettings& reg = *FReg;
    const auto flag = [&](const std::string& aKey, std::string_view aName, bool aValue) {
        // The existence check keeps a value that was saved earlier from being overwritten by the
        // default.
        if (!R::ValueExists(reg, aKey, aName)) R::SetBoolean(reg, aKey, aName, aValue);
    };
    const auto integer = [&](const std::string& aKey, std::string_view aName, std::int32_t aValue) {
        if (!R::ValueExists(reg, aKey, aName)) R::SetInteger(reg, aKey, aName, aValue);
    };
    for (const TPanelFlag& panel : kPanelFlags) flag(FKey, panel.Name, this->*panel.Field);
    integer(FKey, "InputWidth", InputWidth);
    integer(FKey, "Bemessung", EnumOrdinal(Bemessung));
    integer(FKeyOptions, "Verlegeart", EnumOrdinal(Verlegeart));
    if (!R::ValueExists(reg, FKeyOptions, "Ankerdurchmesser"))
        R::SetDouble(reg, FKeyOptions, "Ankerdurchmesser", Ankerdurchmesser);
    flag(FKeyOptions, "Zwischenelemente", Zwischenelemente);
    integer(FKeyOptions, "PositionSchienen", EnumOrdinal(PositionSchienen));
    integer(FKeyOptions, "Abstandhalter", EnumOrdinal(Abstandhalter));
    // Store names and field names differ here: the plain name holds the on/off flag of the Is...
    // field, and the name ending in Value holds the chosen member. ReadFields and
    // SaveToRegistryOptions must use the same pairing.
    flag(FKeyOptions, "AeussererRundschnittCRkc", IsAeussererRundschnittCRkc);
    integer(FKeyOptions, "AeussererRundschnittCRkcValue", EnumOrdinal(AeussererRundschnittCRkc));
    flag(FKeyOptions, "InnererRundschnittCRkc", IsInnererRundschnittCRkc);
    integer(FKeyOptions, "InnererRundschnittCRkcValue", EnumOrdinal(InnererRundschnittCRkc));
}

void TPZWRegistry::ReadFields() {
    const ISettings& reg = *FReg;
    R::GetInteger(reg, FKey, "WindowState", WindowState);
    for (const TPanelFlag& panel : kPanelFlags) R::GetBoolean(reg, FKey, panel.Name, this->*panel.Field);
    R::GetInteger(reg, FKey, "InputWidth", InputWidth);
    ReadOrdinal(reg, FKey, "Bemessung", Bemessung);
    ReadOrdinal(reg, FKeyOptions, "Verlegeart", Verlegeart);
    double diameter = 0;
    // Goes through a local variable so that a negative, infinite or NaN entry never reaches the
    // field: a stored -5 leaves the default 0, while a stored 0 is accepted.
    if (R::GetDouble(reg, FKeyOptions, "Ankerdurchmesser", diameter) && std::isfinite(diameter) &&
        diameter >= 0)
        Ankerdurchmesser = diameter;
    R::GetBoolean(reg, FKeyOptions, "Zwischenelemente", Zwischenelemente);
    ReadOrdinal(reg, FKeyOptions, "PositionSchienen", PositionSchienen);
    ReadOrdinal(reg, FKeyOptions, "Abstandhalter", Abstandhalter);
    R::GetBoolean(reg, FKeyOptions, "AeussererRundschnittCRkc", IsAeussererRundschnittCRkc);
    ReadOrdinal(reg, FKeyOptions, "AeussererRundschnittCRkcValue", AeussererRundschnittCRkc);
    R::GetBoolean(reg, FKeyOptions, "InnererRundschnittCRkc", IsInnererRundschnittCRkc);
    ReadOrdinal(reg, FKeyOptions, "InnererRundschnittCRkcValue", InnererRundschnittCRkc);
    R::GetString(reg, FKeyOptions, "Logo", Logo);
    R::GetString(reg, FKeyOptions, "Firma1", Firma1);
    R::GetString(reg, FKeyOptions, "Firma2", Firma2);
    R::GetString(reg, FKeyOptions, "Adresse1", Adresse1);
    R::GetString(reg, FKeyOptions, "Adresse2", Adresse2);
    R::GetInteger(reg, FKeyOptions, "Grafik", Grafik);
    R::GetString(reg, FKeyProjekt, "Anschrift", Anschrift);
    R::GetString(reg, FKeyProjekt, "Bearbeiter", Bearbeiter);
}

// The order matters. With an empty store, InputWidth is set to 350, written and read back as 350;
// with 420 stored, the write is skipped and reading replaces 350 by 420.
void TPZWRegistry::LoadFromRegistry(TProjektKennungType aProjektKennung) {
    FProjektKennung = aProjektKennung;
    InitDefaults(aProjektKennung);
    WriteMissingDefaults();
    ReadFields();
}

// Bemessung lies under the program key and not among the options of a kind, so
// SaveToRegistryOptions does not write it.
bool TPZWRegistry::SaveToRegistryBemessung() {
    return WriteOrdinal(*FReg, FKey, "Bemessung", Bemessung);
}

bool TPZWRegistry::SaveToRegistryWindow() {
    return R::SetInteger(*FReg, FKey, "WindowState", WindowState);
}

bool TPZWRegistry::SaveToRegistryXPBar() {
    // Collected with &= and not &&, so the remaining values are still written after one has
    // failed; the result is true only if all writes succeeded.
    bool ok = true;
    for (const TPanelFlag& panel : kPanelFlags)
        ok &= R::SetBoolean(*FReg, FKey, panel.Name, this->*panel.Field);
    ok &= R::SetInteger(*FReg, FKey, "InputWidth", InputWidth);
    return ok;
}

// Writes to the folder of the kind loaded last, because FKeyOptions changes only in InitDefaults.
// Unlike WriteMissingDefaults it overwrites existing values and includes the logo, company and
// address texts and Grafik.
bool TPZWRegistry::SaveToRegistryOptions() {
    ISettings& reg = *FReg;
    const std::string& key = FKeyOptions;
    bool ok = WriteOrdinal(reg, key, "Verlegeart", Verlegeart);
    ok &= R::SetDouble(reg, key, "Ankerdurchmesser", Ankerdurchmesser);
    ok &= R::SetBoolean(reg, key, "Zwischenelemente", Zwischenelemente);
    ok &= WriteOrdinal(reg, key, "PositionSchienen", PositionSchienen);
    ok &= WriteOrdinal(reg, key, "Abstandhalter", Abstandhalter);
    ok &= R::SetBoolean(reg, key, "AeussererRundschnittCRkc", IsAeussererRundschnittCRkc);
    ok &= WriteOrdinal(reg, key, "AeussererRundschnittCRkcValue", AeussererRundschnittCRkc);
    ok &= R::SetBoolean(reg, key, "InnererRundschnittCRkc", IsInnererRundschnittCRkc);
    ok &= WriteOrdinal(reg, key, "InnererRundschnittCRkcValue", InnererRundschnittCRkc);
    ok &= R::SetString(reg, key, "Logo", Logo);
    ok &= R::SetString(reg, key, "Firma1", Firma1);
    ok &= R::SetString(reg, key, "Firma2", Firma2);
    ok &= R::SetString(reg, key, "Adresse1", Adresse1);
    ok &= R::SetString(reg, key, "Adresse2", Adresse2);
    ok &= R::SetInteger(reg, key, "Grafik", Grafik);
    return ok;
}

// Goes to the project key of the kind loaded last; the second text is written even when the first
// fails.
bool TPZWRegistry::SaveToRegistryProject() {
    bool ok = R::SetString(*FReg, FKeyProjekt, "Anschrift", Anschrift);
    ok &= R::SetString(*FReg, FKeyProjekt, "Bearbeiter", Bearbeiter);
    return ok;
}

}  // namespace pzw
