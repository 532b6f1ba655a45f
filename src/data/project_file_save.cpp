/*
 * Registers the stored fields of the project file's save classes and loads a parsed project root
 * into the newest of them. Loading starts at the JSON header: program id and software type decide
 * whether the file is accepted at all, then the version decides between reading in place and
 * upgrading. An upgrade lets the previous version's class read the root first and hands its
 * content on as JSON text, so each version class needs to know only its direct predecessor.
 * Registered names and field names form the file layout, and constructors prepare the nested
 * objects before anything is read into them.
 */
#include "data/project_file_save.h"

#include <cmath>

#include "parameter/core/custom_parameter.h"
#include "parameter/persistence/geometry_persist.h"
#include "parameter/results/result_eu.h"
#include "persist/json_backends.h"
#include "persist/persist.h"

namespace pzw {

// LoadFromJSON compares this value with the stored one, so changing a single digit makes every
// existing project file come back as lfr_Error_Invalid. The extern declaration in the header gives
// the constant external linkage; without it, a const at namespace scope would be private to this
// unit.
const TGUID cPZWSoftwareGUID =
    TGUID{0xF2F6FB00, 0xB470, 0x4BBE, {0xBE, 0x50, 0xF7, 0x72, 0x27, 0x7E, 0x31, 0xD6}};

// GetJSON, SetJSON and the same-version load all go through this one object, so writer and reader
// cannot drift apart in their options.
const TPersistInstanceOptions& SaveCopyInstanceOptions() {
    // The local static is built on the first call, so other static initialisers can use it
    // whatever the order in which units are initialised.
    static const TPersistInstanceOptions options = TPersistInstanceOptions::Create(
        pidFields, pinIncludedNestedInstances, picCreateIfNil, pitSaveTypeInObjectList);
    return options;
}

namespace {

// Approval check items kept as JSON text inside legacy project files carry the class name of an
// earlier unit; they are read into the current item class.
[[maybe_unused]] const bool gItemTypeMapped = [] {
    // Runs as a side effect of initialising the constant, before any project is read by normal
    // program code. The target name is taken from the class itself instead of a literal, so it
    // follows a change of the registered name.
    TPersist::Register_Global_TypeMapping("PZWParameter.TResultEC2_Z90_9_901Item",
                                          TResultEC2_Z90_9_901Item::StaticClass().QualifiedName());
    return true;
}();

}  // namespace

// ---- header and version classes ----

PZW_PERSIST_REGISTER(TCustomParameter_IO, TObject, "CustomSaveParameter.TCustomParameter_IO") {
    // This base only supplies GetJSON and SetJSON and has no fields of its own, so it is
    // registered without a factory.
    c.Factory(nullptr);
}

PZW_PERSIST_REGISTER(TCustomParameterSave, TCustomParameter_IO, "CustomSaveParameter.TCustomParameterSave") {
    // The class has pure virtual methods and cannot be instantiated, so there is nothing a factory
    // could create.
    c.Factory(nullptr);
    // LoadFromJSON looks up these three names as string literals before any object is filled.
    // Renaming one of the members therefore also means changing the literal there, and files
    // already written keep the old key.
    PZW_FIELD(FSoftwareGUID);
    PZW_FIELD(FSoftware);
    PZW_FIELD(FVersion);
}

// The empty body is deliberate in effect: version 0 stores nothing beyond the header fields
// registered for its parent class.
PZW_PERSIST_REGISTER(TParameterSave_V0, TCustomParameterSave, "CustomSaveParameter.TParameterSave_V0") {}

// Nested objects are written along with the fields, which is what lets AssignFromPrevious move a
// whole project with one string.
std::string TCustomParameter_IO::GetJSON() {
    return TPersist_Json::Object_SaveToJsonString(*this, SaveCopyInstanceOptions(),
                                                  TPersistSaveOptions{pscUncompressed, psoCompact});
}

bool TCustomParameter_IO::SetJSON(std::string_view aJson) {
    return TPersist_Json::Object_LoadFromJsonString(aJson, *this, SaveCopyInstanceOptions());
}

// FVersion stays at its initial 0 here. SetVersion is pure virtual at this level and a call from
// this constructor could not reach the derived override, so each concrete constructor makes that
// call itself.
TCustomParameterSave::TCustomParameterSave() : FSoftwareGUID(cPZWSoftwareGUID), FSoftware(stPZW) {}

// Reads the three header values into locals first and leaves this object untouched until the file
// is accepted. The values in this object serve as the expected ones, so the concrete constructor
// must have set FVersion before this is called.
TLoadFileResult TCustomParameterSave::LoadFromJSON(TPersistValue_Object& aRoot) {
    // The root must belong to a TPersist, because the pointer is dereferenced without a test.
    TPersist& persist = *aRoot.ParentPersist();
    TGUID guid;
    if (const TPersistValue* v = aRoot.GetValueByKey("FSoftwareGUID")) {
        try {
            // A failed conversion may come back as false or as EConvertError. Both end in a reset
            // id, so the comparison further down decides the outcome and no conversion error
            // leaves the method.
            if (!persist.TryToValue(v, guid)) guid = TGUID{};
        } catch (const EConvertError&) {
            guid = TGUID{};
        }
    }
    // stNone differs from the stPZW set by the constructor, so a root whose software type is
    // missing or unreadable is turned down as invalid.
    TSoftwareType software = stNone;
    if (const TPersistValue* v = aRoot.GetValueByKey("FSoftware")) {
        try {
            if (!persist.TryToValue(v, software)) software = stNone;
        } catch (const EConvertError&) {
            software = stNone;
        }
    }
    // A root without a numeric FVersion is treated as version 0 and takes the route of the oldest
    // format.
    std::int64_t version = 0;
    if (const auto* n = PersistValueAs<TPersistValue_Number>(aRoot.GetValueByKey("FVersion"))) {
        // The range test is written as a negation so that NaN fails it too, since every comparison
        // with NaN is false. It must come before the cast, because converting a double outside the
        // integer's range is undefined. For example, -1 and 1.5 are rejected, while 4294967295
        // passes.
        const double d = n->Value();
        // A version that is no whole number of the Cardinal range is no version of ours.
        if (!(d >= 0 && d <= 4294967295.0) || std::floor(d) != d) return lfr_Error_Invalid;
        // A signed 64-bit integer holds the full unsigned 32-bit range, so the comparisons below
        // need no care about sign or wrap-around.
        version = static_cast<std::int64_t>(d);
    }
    // Identity is tested before the version, so a foreign file with a high version number is
    // reported as invalid and not as too new.
    if (guid != FSoftwareGUID || software != FSoftware) return lfr_Error_Invalid;
    // With FVersion 1, a stored 2 is too new, a stored 1 is loaded directly below, and a stored 0
    // goes on to LoadFromOlderVersion.
    if (version > static_cast<std::int64_t>(FVersion)) return lfr_Error_TooNew;
    if (version == static_cast<std::int64_t>(FVersion))
        return TPersist::Object_LoadFromPersistObject(&aRoot, *this, SaveCopyInstanceOptions())
                   ? lfr_Success
                   : lfr_Error_Invalid;
    // Only a version strictly below FVersion gets here. The call is virtual, so the concrete class
    // picks the predecessor that reads the root.
    return LoadFromOlderVersion(aRoot);
}

// Ends the chain of upgrades. LoadFromJSON has already refused negative versions, so with FVersion
// 0 no stored version can be lower.
TLoadFileResult TParameterSave_V0::LoadFromOlderVersion(TPersistValue_Object&) {
    return lfr_Error_Invalid;  // there is nothing older
}

void TParameterSave_V0::SetVersion() {
    FVersion = 0;
}

// ---- order data, settings, steel head, element slab ----

PZW_PERSIST_REGISTER(TBestelldaten_IOV1, TCustomParameter_IO, "ParameterSave_V1.TBestelldaten_IOV1") {
    PZW_FIELD(FIngenieurbuero);
    PZW_FIELD(FBauunternehmen);
    PZW_FIELD(FListeNummer);
    PZW_FIELD(FPlanNummer);
    PZW_FIELD(FBestelldatum);
    PZW_FIELD(FBestelltDurch);
    PZW_FIELD(FLiefertermin);
    PZW_FIELD(FLieferadresse);
    PZW_FIELD(FTelefonBaustelle);
    PZW_FIELD(FBestelldatumEnabled);
    PZW_FIELD(FLieferdatumEnabled);
}

TBestelldaten_IOV1::TBestelldaten_IOV1() {
    // The clock is read once so that both dates start with exactly the same value.
    const double now = LocalNow();
    FBestelldatum.Value = now;
    FLiefertermin.Value = now;
}

PZW_PERSIST_REGISTER(TEinstellung_IOV1, TCustomParameter_IO, "ParameterSave_V1.TEinstellung_IOV1") {
    PZW_FIELD(FVerlegeart);
    PZW_FIELD(FAnkerdurchmesser);
    PZW_FIELD(FAnkeranzahlC);
    PZW_FIELD(FAnkerlaengeRunden);
    PZW_FIELD(FZwischenelemente);
    PZW_FIELD(FPositionSchienen);
    PZW_FIELD(FIsAeussererRundschnittCRkc);
    PZW_FIELD(FIsInnererRundschnittCRkc);
    PZW_FIELD(FLeistenanordnung);
    PZW_FIELD(FAeussererRundschnittCRkc);
    PZW_FIELD(FInnererRundschnittCRkc);
    PZW_FIELD(FAbstandhalter);
    PZW_FIELD(FAnkerLaengeRundungstype);
}

PZW_PERSIST_REGISTER(TStahlpilz_IOV1, TCustomParameter_IO, "ParameterSave_V1.TStahlpilz_IOV1") {
    PZW_FIELD(FIsChecked);
    PZW_FIELD(FProfilID);
    PZW_FIELD(FVSPTyp);
    PZW_FIELD(FStegabstandasx);
    PZW_FIELD(FStegabstandasy);
    PZW_FIELD(Fbbl);
    PZW_FIELD(Fbblerforderlich);
    PZW_FIELD(Ftbl);
    PZW_FIELD(FIsFlachblech);
    PZW_FIELD(FPilzauflagerung);
    PZW_FIELD(FIsUserParameter);
    PZW_FIELD(FVSPTypUser);
    PZW_FIELD(FProfilIDUser);
    PZW_FIELD(FPilzbreiteUser);
    PZW_FIELD(FStegdickeUser);
    PZW_FIELD(FForceStahlpilz);
}

PZW_PERSIST_REGISTER(TGittertraeger_IOV1, TCustomParameter_IO, "ParameterSave_V1.TGittertraeger_IOV1") {
    PZW_FIELD(FTyp);
    PZW_FIELD(FEnable);
    PZW_FIELD(FDurchmesserUntergurt);
    PZW_FIELD(FDurchmesserObergurt);
    PZW_FIELD(FDurchmesserDiagonalstab);
    PZW_FIELD(FTraegerbreite);
    PZW_FIELD(FTraegerhoehe);
    PZW_FIELD(FAbstandDiagonalen);
    PZW_FIELD(FAbstandGittertraeger);
    PZW_FIELD(FDiagonalstabStreckgrenze);
    PZW_FIELD(FWiderstand);
    PZW_FIELD(FNeigungswinkel);
    PZW_FIELD(Ffyd);
    PZW_FIELD(FGUID);
}

PZW_PERSIST_REGISTER(TElementdecke_IOV1, TCustomParameter_IO, "ParameterSave_V1.TElementdecke_IOV1") {
    PZW_FIELD(FMontagegittertraeger);
    PZW_FIELD(FSchubgittertraeger);
    PZW_FIELD(FAusrichtung);
    PZW_FIELD(FBezeichnung);
    PZW_FIELD(FBetonOberflaeche);
    PZW_FIELD(FBetonReibbeiwert);
    PZW_FIELD(FBetonBeiwert_c);
    PZW_FIELD(FBetonBeiwert_v);
    PZW_FIELD(FAbzugsfaehigeLast);
    PZW_FIELD(FAbzugsfaehigeLastManuell);
    PZW_FIELD(Fz);
    PZW_FIELD(FECMode);
}

// Two separate instances are created, so a change to one never shows up in the other.
TElementdecke_IOV1::TElementdecke_IOV1()
    : FMontagegittertraeger(std::make_unique<TGittertraeger_IOV1>()),
      FSchubgittertraeger(std::make_unique<TGittertraeger_IOV1>()) {}

// ---- column, slab, loads, reinforcement ----

PZW_PERSIST_REGISTER(TStuetze_IOV1, TCustomParameter_IO, "ParameterSave_V1.TStuetze_IOV1") {
    PZW_FIELD(FTyp);
    PZW_FIELD(FA);
    PZW_FIELD(FB);
    PZW_FIELD(FC);
    PZW_FIELD(FRandA);
    PZW_FIELD(FRandB);
    PZW_FIELD(FQuerkraftbereicheBemessen);
    PZW_FIELD(FRaender);
}

PZW_PERSIST_REGISTER(TPointList_IOV1, TList<TPoint3D>, "ParameterSave_V1.TPointList_IOV1") {}

PZW_PERSIST_REGISTER(TAussparung_IOV1, TCustomParameter_IO, "ParameterSave_V1.TAussparung_IOV1") {
    // The list attributes are given for this member here, whereas the object lists below carry
    // theirs on the list class.
    PZW_FIELD(FBorder, PersistList(true, false));
    PZW_FIELD(FTyp);
}

TAussparung_IOV1::TAussparung_IOV1() : FBorder(std::make_unique<TPointList_IOV1>()) {}

PZW_PERSIST_REGISTER(TAussparungList_IOV1, TObjectList<TAussparung_IOV1>,
                     "ParameterSave_V1.TAussparungList_IOV1") {
    // Set on the class, so the attributes hold wherever the list is used as a member;
    // FAussparungen in TBeton_IOV1 is therefore registered without any.
    c.Attributes(PersistObjectList(true, false));
}

PZW_PERSIST_REGISTER(TBeton_IOV1, TCustomParameter_IO, "ParameterSave_V1.TBeton_IOV1") {
    PZW_FIELD(FAussparungen);
    PZW_FIELD(FBauteilposition);
    PZW_FIELD(FPlattendicke);
    PZW_FIELD(FBetonGuete);
    PZW_FIELD(FBetondeckungOben);
    PZW_FIELD(FBetondeckungUnten);
    PZW_FIELD(FNutzhoehe_dx);
    PZW_FIELD(FNutzhoehe_dy);
    PZW_FIELD(FFugenbreite);
    PZW_FIELD(FAussparungManuell);
    PZW_FIELD(FDeltaUKritManuell);
    PZW_FIELD(FDeltaUaManuell);
    PZW_FIELD(FEinbindetiefe);
    PZW_FIELD(FFundamentueberstand_x);
    PZW_FIELD(FFundamentueberstand_y);
    PZW_FIELD(FGroesstkorn);
    PZW_FIELD(FEinwirkungsdauer);
    PZW_FIELD(FDruckstrebenwinkel);
    PZW_FIELD(FPrestress);
    PZW_FIELD(FConcreteType);
}

TBeton_IOV1::TBeton_IOV1() : FAussparungen(std::make_unique<TAussparungList_IOV1>()) {}

// Calculated on each call and not stored, so it follows later changes of either value. With 200
// and 190 the result is (200 + 190) / 2 = 195. Both Value() calls must return the same unit for
// the sum to make sense.
double TBeton_IOV1::MittlereNutzhoehe() const {
    return (FNutzhoehe_dx.Value() + FNutzhoehe_dy.Value()) / 2;
}

PZW_PERSIST_REGISTER(TLoad_IOV1, TCustomParameter_IO, "ParameterSave_V1.TLoad_IOV1") {
    PZW_FIELD(FLLinks);
    PZW_FIELD(FLRechts);
    PZW_FIELD(FLOben);
    PZW_FIELD(FLUnten);
    PZW_FIELD(FLasteinleitungsflaeche);
    PZW_FIELD(FVd);
    PZW_FIELD(FVddyn);
    PZW_FIELD(FBodenpressung);
    PZW_FIELD(FErdbebenbelastung);
    PZW_FIELD(FMdx);
    PZW_FIELD(FMdy);
    PZW_FIELD(FBetaMode);
    PZW_FIELD(FKe);
    PZW_FIELD(FKoeffizientKe);
    PZW_FIELD(FMsdx);
    PZW_FIELD(FMsdy);
    PZW_FIELD(FRsx);
    PZW_FIELD(FRsy);
    PZW_FIELD(FPlattenrotation);
    PZW_FIELD(FBeta);
    PZW_FIELD(FMEdxErweitert);
    PZW_FIELD(FMEdyErweitert);
    PZW_FIELD(Fvd_r);
    PZW_FIELD(Fvd_l);
    PZW_FIELD(Fvddyn_r);
    PZW_FIELD(Fvddyn_l);
    PZW_FIELD(FBodenpressung_r);
    PZW_FIELD(FBodenpressung_l);
    PZW_FIELD(FBewehrterBereich_r);
    PZW_FIELD(FBewehrterBereich_l);
    PZW_FIELD(FV_u);
    PZW_FIELD(FM_ux);
    PZW_FIELD(FM_uy);
    PZW_FIELD(FSigma_u);
    PZW_FIELD(FIsSeismic);
    PZW_FIELD(Fv_ur);
    PZW_FIELD(Fv_ul);
    PZW_FIELD(Fl_Sr);
    PZW_FIELD(Fl_Sl);
}

PZW_PERSIST_REGISTER(TBewehrung_IOV1, TCustomParameter_IO, "ParameterSave_V1.TBewehrung_IOV1") {
    PZW_FIELD(FMattenbewehrung);
    PZW_FIELD(FStabbewehrung);
    PZW_FIELD(FStabbewehrung1_Asx);
    PZW_FIELD(FStabbewehrung1_Asy);
    PZW_FIELD(FStabbewehrung1_dx);
    PZW_FIELD(FStabbewehrung1_ax);
    PZW_FIELD(FStabbewehrung1_dy);
    PZW_FIELD(FStabbewehrung1_ay);
    PZW_FIELD(FMattensorte);
    PZW_FIELD(FMattenbewehrung_Asx);
    PZW_FIELD(FMattenbewehrung_Asy);
    PZW_FIELD(FStabbewehrung2_Asx);
    PZW_FIELD(FStabbewehrung2_Asy);
    PZW_FIELD(FStabbewehrung2_dx);
    PZW_FIELD(FStabbewehrung2_ax);
    PZW_FIELD(FStabbewehrung2_dy);
    PZW_FIELD(FStabbewehrung2_ay);
    PZW_FIELD(FBiegebewehrung_Asxges);
    PZW_FIELD(FBiegebewehrung_Asyges);
    PZW_FIELD(FRhoX);
    PZW_FIELD(FRhoY);
    PZW_FIELD(FRho);
    PZW_FIELD(FKollapsbewehrung_dx);
    PZW_FIELD(FKollapsbewehrung_ax);
    PZW_FIELD(FKollapsbewehrung_dy);
    PZW_FIELD(FKollapsbewehrung_ay);
    PZW_FIELD(FEingabeAbstand1);
    PZW_FIELD(FEingabeAbstand2);
    PZW_FIELD(FStahlsorte);
    PZW_FIELD(FSicherungTotaleinsturz);
    PZW_FIELD(FDintx);
    PZW_FIELD(FDinty);
    PZW_FIELD(FSintx);
    PZW_FIELD(FSinty);
    PZW_FIELD(FBetaTotaleinsturz);
    PZW_FIELD(FRhoXErforderlich);
    PZW_FIELD(FRhoYErforderlich);
}

// ---- position and root ----

PZW_PERSIST_REGISTER(TPosition_IOV1, TCustomParameter_IO, "ParameterSave_V1.TPosition_IOV1") {
    PZW_FIELD(FAnzahl);
    PZW_FIELD(FNumber);
    PZW_FIELD(FBemessungsvorschrift);
    PZW_FIELD(FGrafikRotation);
    PZW_FIELD(FKonstruktiveLeisten);
    PZW_FIELD(FManuellAnordnen);
    PZW_FIELD(FStuetze);
    PZW_FIELD(FBeton);
    PZW_FIELD(FLoad);
    PZW_FIELD(FBewehrung);
    PZW_FIELD(FElementdecke);
    PZW_FIELD(FEinstellung);
    PZW_FIELD(FStahlpilz);
    // Both result lists have the same type, so only the field name tells the reader which list an
    // entry belongs to.
    PZW_FIELD(FResultList);
    PZW_FIELD(FResultListUS);
    PZW_FIELD(FCurrentResultID);
}

// All nested parts exist as soon as a position is created, so code that fills or reads a position
// can use them without creating them first.
TPosition_IOV1::TPosition_IOV1()
    : FStuetze(std::make_unique<TStuetze_IOV1>()),
      FBeton(std::make_unique<TBeton_IOV1>()),
      FLoad(std::make_unique<TLoad_IOV1>()),
      FBewehrung(std::make_unique<TBewehrung_IOV1>()),
      FElementdecke(std::make_unique<TElementdecke_IOV1>()),
      FEinstellung(std::make_unique<TEinstellung_IOV1>()),
      FStahlpilz(std::make_unique<TStahlpilz_IOV1>()),
      FResultList(std::make_unique<TResultList_IOV1>()),
      FResultListUS(std::make_unique<TResultList_IOV1>()) {}

PZW_PERSIST_REGISTER(TPositionList_IOV1, TObjectList<TPosition_IOV1>, "ParameterSave_V1.TPositionList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
}

// The header fields come from the parent registrations, so only the fields added by version 1 are
// listed.
PZW_PERSIST_REGISTER(TParameterSave1, TParameterSave_V0, "ParameterSave_V1.TParameterSave1") {
    PZW_FIELD(FBauteil);
    PZW_FIELD(FBauvorhaben);
    PZW_FIELD(FProjektnummer);
    PZW_FIELD(FAnschrift);
    PZW_FIELD(FBearbeiter);
    PZW_FIELD(FDate);
    PZW_FIELD(FPositions);
    PZW_FIELD(FCurrentPositionID);
    PZW_FIELD(FBestelldaten);
}

TParameterSave1::TParameterSave1()
    : FPositions(std::make_unique<TPositionList_IOV1>()),
      FBestelldaten(std::make_unique<TBestelldaten_IOV1>()) {
    // The base constructor has already set version 0, and this call raises it to 1. The qualified
    // name makes plain that a constructor runs this class's own version; a class derived from this
    // one has to repeat the step in its constructor.
    TParameterSave1::SetVersion();
}

void TParameterSave1::SetVersion() {
    // The chain runs from the oldest class upward and the last assignment wins, so this call has
    // to stay ahead of the line below.
    TParameterSave_V0::SetVersion();
    FVersion = 1;
}

// For a stored version 0, this object expects 1 and LoadFromJSON comes here; the TParameterSave_V0
// object expects 0, finds a match and loads the root. Its content is then passed on. Any other
// outcome of the inner load is reported as lfr_Error_Invalid, whatever its own code was.
TLoadFileResult TParameterSave1::LoadFromOlderVersion(TPersistValue_Object& aRoot) {
    TParameterSave_V0 previous;
    if (previous.LoadFromJSON(aRoot) != lfr_Success) return lfr_Error_Invalid;
    return AssignFromPrevious(previous) ? lfr_Success : lfr_Error_Invalid;
}

// A later version can override this to convert fields whose meaning or shape changed. A false from
// SetJSON reaches the caller of the load as lfr_Error_Invalid.
bool TParameterSave1::AssignFromPrevious(TParameterSave_V0& aPrevious) {
    return SetJSON(aPrevious.GetJSON());
}

}  // namespace pzw
