// The save classes of the project file (*.pzwc): plain mirrors of the model that fix the stored
// layout, so that the model can change without changing the file. The header classes carry the
// program id, the software type and the format version; the classes of format version 1 end in
// _IOV1. Every save class creates its nested objects, lists and quantities in its constructor;
// the reader fills them in place and creates only the items of object lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "geometry/point3d.h"
#include "parameter/core/domain_enums.h"
#include "parameter/persistence/quantity_persist.h"
#include "persist/persist_lists.h"
#include "persist/persist_options.h"
#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

// The header uses this type only by reference, so the declaration is enough and units that include
// it do not pull in the JSON classes.
class TPersistValue_Object;

// clang-format off
#define PZW_LIST_TSoftwareType(X) X(stNone) X(stPZW)
// stNone stands for a header without a readable software type. No constructor here assigns it, so
// it cannot match during the check of a root.
PZW_ENUM(CustomSaveParameter, TSoftwareType, PZW_LIST_TSoftwareType)
// clang-format on

// {F2F6FB00-B470-4BBE-BE50-F772277E31D6}: the program id every project file carries.
extern const TGUID cPZWSoftwareGUID;

// Fields, nested instances, create missing nested objects, type names in object lists
// (01 01 01 02): the in-memory JSON copy of the version upgrade.
const TPersistInstanceOptions& SaveCopyInstanceOptions();

// ---- header and version classes ----

class TCustomParameter_IO : public TObject {
    PZW_PERSIST_CLASS(TCustomParameter_IO)
  public:
    // The object as compact uncompressed JSON text (instance options 01 01 01 02).
    std::string GetJSON();
    // Loads JSON text into the object with the same options; false when the text holds no object.
    bool SetJSON(std::string_view aJson);
};

// Base of the chain of version classes. A concrete version provides three things: SetVersion,
// which numbers it; LoadFromOlderVersion, which lets its predecessor read the root; and a
// constructor that calls its own SetVersion. The comparison of versions itself stays in
// LoadFromJSON and need not be repeated.
class TCustomParameterSave : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TCustomParameterSave)
  public:
    ~TCustomParameterSave() override = default;

    // Checks the stored header of a parsed root against this object's own: a foreign program
    // id or software type is invalid, a newer version too new; the same version is loaded, an
    // older one upgraded.
    TLoadFileResult LoadFromJSON(TPersistValue_Object& aRoot);
    // Called by LoadFromJSON after program id and software type have matched and the stored
    // version is known to be lower than FVersion. The returned code goes to the caller unchanged.
    virtual TLoadFileResult LoadFromOlderVersion(TPersistValue_Object& aRoot) = 0;
    // Has to leave the number of the concrete class in FVersion, since LoadFromJSON chooses its
    // path by that value.
    virtual void SetVersion() = 0;

    // These three members have two roles: they are written as the file header, and during a load
    // they hold what the header is expected to contain.
    TGUID FSoftwareGUID;
    TSoftwareType FSoftware = stPZW;
    // Unsigned 32 bits wide, matching the range from 0 to 4294967295 that LoadFromJSON accepts for
    // the stored number.
    std::uint32_t FVersion = 0;

  protected:
    // The program id and software type; the concrete class calls SetVersion.
    TCustomParameterSave();
};

// The oldest format, which consists of the header alone. It is both the starting point for
// upgrades and the base class of the version 1 root.
class TParameterSave_V0 : public TCustomParameterSave {
    PZW_PERSIST_CLASS(TParameterSave_V0)
  public:
    // Also runs while a TParameterSave1 is being built. At that moment the object is still a
    // TParameterSave_V0, so version 0 is set first and the derived constructor replaces it
    // afterwards.
    TParameterSave_V0() { TParameterSave_V0::SetVersion(); }
    TLoadFileResult LoadFromOlderVersion(TPersistValue_Object& aRoot) override;
    void SetVersion() override;
};

// ---- order data, settings, steel head, element slab ----

class TBestelldaten_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TBestelldaten_IOV1)
  public:
    // Sets both dates to the current local time, which in-class defaults of the other members do
    // not cover.
    TBestelldaten_IOV1();

    std::string FIngenieurbuero;
    std::string FBauunternehmen;
    std::string FListeNummer;
    std::string FPlanNummer;
    TDate FBestelldatum;
    std::string FBestelltDurch;
    TDate FLiefertermin;
    std::string FLieferadresse;
    std::string FTelefonBaustelle;
    // Both flags start as false although the dates already hold the time of construction. A filled
    // date alone therefore does not show that it is in use.
    bool FBestelldatumEnabled = false;
    bool FLieferdatumEnabled = false;
};

class TEinstellung_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TEinstellung_IOV1)
  public:
    // Each member of this class has an in-class default, so no constructor is needed and a new
    // object has defined values throughout.
    TVerlegeart FVerlegeart = vaStandard;
    double FAnkerdurchmesser = 0.0;
    // Only 16 bits wide, so a larger integer from the model must fit into -32768 to 32767 before
    // it is assigned.
    std::int16_t FAnkeranzahlC = 0;
    bool FAnkerlaengeRunden = false;  // always written false
    bool FZwischenelemente = false;
    TPositionSchienenType FPositionSchienen = pstOben;
    // The two flags are stored apart from the two TRundschnittCrkcType members below. Their
    // defaults, false and crknone, agree, but nothing in this class keeps them in step later; code
    // that sets one has to consider the other.
    bool FIsAeussererRundschnittCRkc = false;
    bool FIsInnererRundschnittCRkc = false;
    TLeistenanordnung FLeistenanordnung = leaAngular;
    TRundschnittCrkcType FAeussererRundschnittCRkc = crknone;
    TRundschnittCrkcType FInnererRundschnittCRkc = crknone;
    TAbstandhalterType FAbstandhalter = ahtNone;
    TAnkerLaengeRundungstype FAnkerLaengeRundungstype = alAufrunden;
};

class TStahlpilz_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TStahlpilz_IOV1)
  public:
    bool FIsChecked = false;
    // This value and FVSPTyp have counterparts ending in User further down. Both sets are stored
    // side by side, so filling one does not overwrite the other.
    std::int32_t FProfilID = 0;
    TVSPType FVSPTyp = vspAuto;
    double FStegabstandasx = 0.0;   // mm
    double FStegabstandasy = 0.0;   // mm
    double Fbbl = 0.0;              // mm
    // Stays a registered field although its value is constant, because removing it would take a
    // key out of the stored layout.
    double Fbblerforderlich = 0.0;  // always written 0
    double Ftbl = 0.0;              // mm
    bool FIsFlachblech = false;
    TPilzauflagerung FPilzauflagerung = paPlatte;
    bool FIsUserParameter = false;
    TVSPType FVSPTypUser = vspAuto;
    std::int32_t FProfilIDUser = 0;
    // The two widths here are quantity objects, while the lengths above are bare numbers whose
    // unit is given only in the comments. Copying from one kind to the other needs an explicit
    // unit.
    TLengthValue FPilzbreiteUser;
    TLengthValue FStegdickeUser;
    bool FForceStahlpilz = false;
};

// Used twice by TElementdecke_IOV1, which owns one object for each of its two members of this
// type.
class TGittertraeger_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TGittertraeger_IOV1)
  public:
    TGittertraegerType FTyp = gttMontage;
    bool FEnable = false;
    // These are plain numbers, so the type does not say which unit they are in; code that fills
    // them and code that reads them have to agree on it.
    double FDurchmesserUntergurt = 0.0;
    double FDurchmesserObergurt = 0.0;
    double FDurchmesserDiagonalstab = 0.0;
    double FTraegerbreite = 0.0;
    double FTraegerhoehe = 0.0;
    double FAbstandDiagonalen = 0.0;
    double FAbstandGittertraeger = 0.0;
    double FDiagonalstabStreckgrenze = 0.0;
    double FWiderstand = 0.0;
    double FNeigungswinkel = 0.0;
    double Ffyd = 0.0;  // always written 0
    // Belongs to this object alone and plays no part in the check of the file header, which looks
    // only at FSoftwareGUID of the root.
    TGUID FGUID;
};

class TElementdecke_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TElementdecke_IOV1)
  public:
    TElementdecke_IOV1();

    // Owned by this object and not null after construction. Because unique_ptr cannot be copied,
    // neither can the class; a copy of the content can be made through GetJSON and SetJSON.
    std::unique_ptr<TGittertraeger_IOV1> FMontagegittertraeger;
    std::unique_ptr<TGittertraeger_IOV1> FSchubgittertraeger;
    TAusrichtung FAusrichtung = stax;
    std::string FBezeichnung;
    TBetonOberflaecheType FBetonOberflaeche = botVerzahnt;
    double FBetonReibbeiwert = 0.0;
    double FBetonBeiwert_c = 0.0;
    double FBetonBeiwert_v = 0.0;
    double FAbzugsfaehigeLast = 0.0;
    // Stored next to the value it accompanies. The class itself does not react to the flag, so
    // setting it leaves FAbzugsfaehigeLast as it is.
    bool FAbzugsfaehigeLastManuell = false;
    double Fz = 0.0;
    TECMode FECMode = ecPure;
};

// ---- column, slab, loads, reinforcement ----

class TStuetze_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TStuetze_IOV1)
  public:
    TStuetzentyp FTyp = stEckig;
    TLengthValue FA;
    TLengthValue FB;
    TLengthValue FC;
    TLengthValue FRandA;
    TLengthValue FRandB;
    bool FQuerkraftbereicheBemessen = false;
    // A set, so several borders can be held at once in one field, unlike the enum FTyp above,
    // which holds exactly one value.
    TStuetzeRaenderSet FRaender;
};

// The outline points of an opening, written as {"@Items": [points]}.
class TPointList_IOV1 : public TList<TPoint3D> {
    PZW_PERSIST_CLASS(TPointList_IOV1)
};

class TAussparung_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TAussparung_IOV1)
  public:
    TAussparung_IOV1();

    // Never null after construction. An opening without points is an empty list, so code can loop
    // over it without a null test.
    std::unique_ptr<TPointList_IOV1> FBorder;
    TAussparungsTyp FTyp = atNone;
};

// A named class instead of a bare TObjectList, because the registration needs a type to attach its
// stored name and list attributes to. The other list classes here follow the same pattern.
class TAussparungList_IOV1 : public TObjectList<TAussparung_IOV1> {
    PZW_PERSIST_CLASS(TAussparungList_IOV1)
};

class TBeton_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TBeton_IOV1)
  public:
    TBeton_IOV1();

    // (dx + dy) / 2 in the global display unit of lengths.
    double MittlereNutzhoehe() const;

    // An empty list, not a null pointer, stands for a slab without openings.
    std::unique_ptr<TAussparungList_IOV1> FAussparungen;
    TBauteilposition FBauteilposition = btMassivDecke;
    TLengthValue FPlattendicke;
    // The default is an ordinary strength class and not a marker for a missing value, so a new
    // object cannot be told from one that was set to bgC12_15.
    TBetonGuete FBetonGuete = bgC12_15;
    TLengthValue FBetondeckungOben;
    TLengthValue FBetondeckungUnten;
    // Together with FNutzhoehe_dy this is the input of MittlereNutzhoehe; changing either one
    // changes the mean at the next call.
    TLengthValue FNutzhoehe_dx;
    TLengthValue FNutzhoehe_dy;
    TLengthValue FFugenbreite;
    bool FAussparungManuell = false;
    TLengthValue FDeltaUKritManuell;
    TLengthValue FDeltaUaManuell;
    TLengthValue FEinbindetiefe;
    TLengthValue FFundamentueberstand_x;
    TLengthValue FFundamentueberstand_y;
    TLengthValue FGroesstkorn;
    TEinwirkungsdauerType FEinwirkungsdauer = ewdt0_85;
    // Starts at the automatic setting, in contrast to enums here whose default is a concrete
    // choice.
    TDruckstrebenwinkel FDruckstrebenwinkel = dwAuto;
    TStressValue FPrestress;
    TConcreteType FConcreteType = ctNormal;
};

class TLoad_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TLoad_IOV1)
  public:
    TLengthValue FLLinks;
    TLengthValue FLRechts;
    TLengthValue FLOben;
    TLengthValue FLUnten;
    TSurfaceValue FLasteinleitungsflaeche;
    // The loads from here to FBodenpressung_l are mostly bare numbers, while the group from FV_u
    // on uses quantity types. A value cannot be moved between the groups without naming its unit.
    double FVd = 0.0;
    double FVddyn = 0.0;
    double FBodenpressung = 0.0;
    bool FErdbebenbelastung = false;
    double FMdx = 0.0;
    double FMdy = 0.0;
    TBetaModeType FBetaMode = bmtVereinfacht;
    double FKe = 0.0;
    TKoeffizientKeType FKoeffizientKe = kktSIA;
    double FMsdx = 0.0;
    double FMsdy = 0.0;
    double FRsx = 0.0;
    double FRsy = 0.0;
    TPlattenrotationType FPlattenrotation = prtNaeherungsstufe1;
    double FBeta = 0.0;
    double FMEdxErweitert = 0.0;
    double FMEdyErweitert = 0.0;
    // Spelling counts in this class: FVd and Fvd_r differ in the case of the second letter, as do
    // FV_u and Fv_ur. The members are registered under exactly these identifiers, so making them
    // uniform would change the file.
    double Fvd_r = 0.0;
    double Fvd_l = 0.0;
    double Fvddyn_r = 0.0;
    double Fvddyn_l = 0.0;
    double FBodenpressung_r = 0.0;
    double FBodenpressung_l = 0.0;
    double FBewehrterBereich_r = 0.0;
    double FBewehrterBereich_l = 0.0;
    // These quantity members carry their dimension in the type, so assigning a moment to a force,
    // for example, is caught by the compiler unless a conversion is written out.
    TForceValue FV_u;
    TMomentValue FM_ux;
    TMomentValue FM_uy;
    TStressValue FSigma_u;
    bool FIsSeismic = false;
    TLineLoadValue Fv_ur;
    TLineLoadValue Fv_ul;
    TLengthValue Fl_Sr;
    TLengthValue Fl_Sl;
};

class TBewehrung_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TBewehrung_IOV1)
  public:
    // Two independent flags and not one choice, so all four combinations can be stored, including
    // both and neither.
    bool FMattenbewehrung = false;
    bool FStabbewehrung = false;
    TSurfaceValue FStabbewehrung1_Asx;
    TSurfaceValue FStabbewehrung1_Asy;
    TLengthValue FStabbewehrung1_dx;
    TLengthValue FStabbewehrung1_ax;
    TLengthValue FStabbewehrung1_dy;
    TLengthValue FStabbewehrung1_ay;
    TMattensorteType FMattensorte = mstNone;
    // A bare number, although FStabbewehrung1_Asx above is a TSurfaceValue. Code that adds the two
    // has to bring them to one unit first.
    double FMattenbewehrung_Asx = 0.0;
    double FMattenbewehrung_Asy = 0.0;
    // This second set repeats the six members of the first under the number 2. A change to the
    // type of one set normally has to be made in the other as well.
    TSurfaceValue FStabbewehrung2_Asx;
    TSurfaceValue FStabbewehrung2_Asy;
    TLengthValue FStabbewehrung2_dx;
    TLengthValue FStabbewehrung2_ax;
    TLengthValue FStabbewehrung2_dy;
    TLengthValue FStabbewehrung2_ay;
    double FBiegebewehrung_Asxges = 0.0;
    double FBiegebewehrung_Asyges = 0.0;
    // Three separate stored values. The class does not derive one from another, so whoever changes
    // FRhoX or FRhoY is responsible for FRho.
    double FRhoX = 0.0;
    double FRhoY = 0.0;
    double FRho = 0.0;
    double FKollapsbewehrung_dx = 0.0;
    double FKollapsbewehrung_ax = 0.0;
    double FKollapsbewehrung_dy = 0.0;
    double FKollapsbewehrung_ay = 0.0;
    TEingabeAbstandType FEingabeAbstand1 = eatAbstand;
    TEingabeAbstandType FEingabeAbstand2 = eatAbstand;
    TStahlsorteType FStahlsorte = sstB500B;
    bool FSicherungTotaleinsturz = false;
    double FDintx = 0.0;
    double FDinty = 0.0;
    double FSintx = 0.0;
    double FSinty = 0.0;
    TBewehrungsneigungswinkelType FBetaTotaleinsturz = bnwt0Grad;
    double FRhoXErforderlich = 0.0;
    double FRhoYErforderlich = 0.0;
};

// ---- results ----

class TAnker_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TAnker_IOV1)
  public:
    // One element at the bottom of the nesting TResult_IOV1, TSchienenstrang_IOV1,
    // TAnkerschiene_IOV1, TAnker_IOV1. Each level reaches the next through an owned list.
    double FPosition = 0.0;
    double FHeight = 0.0;
    double FDurchmesserMax = 0.0;
    TVerlegebereich FBereich = beC;
};

class TAnkerList_IOV1 : public TObjectList<TAnker_IOV1> {
    PZW_PERSIST_CLASS(TAnkerList_IOV1)
};

class TAnkerschiene_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TAnkerschiene_IOV1)
  public:
    // Needed for FAnkerList, which must exist before the reader fills it; the other members would
    // manage with their defaults.
    TAnkerschiene_IOV1();

    // Start and length are bare numbers while FWidth and FHeight below are quantities, so
    // comparing them needs a unit for the first two.
    double FStart = 0.0;
    double FLength = 0.0;
    std::string FAnkertyp;
    std::unique_ptr<TAnkerList_IOV1> FAnkerList;
    TLengthValue FWidth;
    TLengthValue FHeight;
};

class TAnkerschienenList_IOV1 : public TObjectList<TAnkerschiene_IOV1> {
    PZW_PERSIST_CLASS(TAnkerschienenList_IOV1)
};

class TSchienenstrang_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TSchienenstrang_IOV1)
  public:
    TSchienenstrang_IOV1();

    double FAngle = 0.0;
    // Owned list of the rails in this line, never null after construction and empty until rails
    // are added or read.
    std::unique_ptr<TAnkerschienenList_IOV1> FAnkerschienenList;
    bool FEinVerlegebereich = false;
    // Both index members start at 0, which is also a possible real index, so the default does not
    // reveal whether an index was ever assigned.
    std::int32_t FGroupIndex = 0;
    std::int32_t FIndexVerlegebereich = 0;
    TLeistenanordnung FLeistenanordnung = leaAngular;
    TPoint3D FM;
    double FMaxAbstandC = 0.0;
    bool FStandardschiene = false;
    // The key remains part of the format even though it carries no information; a reader should
    // not take the 0 as a measured thickness.
    double FThickness = 0.0;  // always written 0
    bool FValid = false;
    double FWidth = 0.0;
};

class TSchienenstrangList_IOV1 : public TObjectList<TSchienenstrang_IOV1> {
    PZW_PERSIST_CLASS(TSchienenstrangList_IOV1)
};

// Used for both the inner and the outer section of a result. The same section is described in two
// axis systems, and the suffix of a name tells which one applies; mixing values of the two in one
// formula gives wrong results.
class TResultCriticalSection_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TResultCriticalSection_IOV1)
  public:
    TSurfaceValue FA_c;
    TLengthValue Fe_x_NaturalAxis;
    TLengthValue Fe_y_NaturalAxis;
    TAreaMomentOfInertiaValue FI_x_NaturalAxis;
    TAreaMomentOfInertiaValue FI_y_NaturalAxis;
    // Has no counterpart among the principal-axis members, because the product of inertia is zero
    // in principal axes by definition.
    TAreaMomentOfInertiaValue FI_xy_NaturalAxis;
    TForceValue FV_u_NaturalAxis;
    TMomentValue FM_ux_NaturalAxis;
    TMomentValue FM_uy_NaturalAxis;
    TStressValue Fv_u;
    TLengthValue Fx;
    TLengthValue Fy;
    TLengthValue Fb_0;
    TLengthValue Fe_1_PrincipalAxis;
    TLengthValue Fe_2_PrincipalAxis;
    TAreaMomentOfInertiaValue FI_1_PrincipalAxis;
    TAreaMomentOfInertiaValue FI_2_PrincipalAxis;
    // The angle and the two factors below it are bare numbers, as no quantity type is used for
    // them here; the unit of the angle is not visible from the type.
    double FTheta_PrincipalAxis = 0.0;
    double FGamma_v1_PrincipalAxis = 0.0;
    double FGamma_v2_PrincipalAxis = 0.0;
    TForceValue FV_u_PrincipalAxis;
    TMomentValue FM_u1_PrincipalAxis;
    TMomentValue FM_u2_PrincipalAxis;
    TStressValue FPhi_v_c;
    TStressValue FPhi_v_n;
    TStressValue FPhi_v_n_max;
    // Line loads are kept beside the stresses above because a line load is a stress multiplied by
    // a length. Without that length neither form can be worked out from the other.
    TLineLoadValue FPhi_v_c_LineLoad;
    TLineLoadValue FPhi_v_n_LineLoad;
    TLineLoadValue FPhi_v_n_max_LineLoad;
    // The values split into l and r exist only as line loads; there are no stress members to match
    // them.
    TLineLoadValue FPhi_v_nl_LineLoad;
    TLineLoadValue FPhi_v_nr_LineLoad;
    TLineLoadValue FPhi_v_nl_max_LineLoad;
    TLineLoadValue FPhi_v_nr_max_LineLoad;
};

// The element-slab result's beta values, written as {"@Items": [numbers]}.
class TBetawertList_IOV1 : public TList<double> {
    // Holds numbers and not objects, so entries are plain copies and need no creation by type,
    // unlike the items of the object lists.
    PZW_PERSIST_CLASS(TBetawertList_IOV1)
};

class TElementdeckenResult_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TElementdeckenResult_IOV1)
  public:
    // Creates Fbetavalues, the only member that is held by pointer.
    TElementdeckenResult_IOV1();

    // The values come in families numbered 1 to 4: FBeta_r, FDeltaVEd_r, Fvedr, Fvrdr, Fur_r, Feta
    // and Fr each exist for all four. They are declared in mixed order, so a change to one number
    // should be checked against the other three by name and not by position.
    double FDeltaVEd_r3 = 0.0;
    double Fvrdmax = 0.0;
    double Ffcd = 0.0;
    double FBeta_r1 = 0.0;
    double FAist = 0.0;
    double FDeltaVEd_r1 = 0.0;
    double Fvrdmt = 0.0;
    double FAiPZW = 0.0;
    double FBeta_r4 = 0.0;
    double FDeltaVEd_r4 = 0.0;
    double FAsmt = 0.0;
    double Fvrdc = 0.0;
    std::unique_ptr<TBetawertList_IOV1> Fbetavalues;
    double Fci = 0.0;
    double Feta2 = 0.0;
    double Fvedr2 = 0.0;
    double Feta3 = 0.0;
    double Fvedr3 = 0.0;
    double Fr2 = 0.0;
    double Fr3 = 0.0;
    double Feta1 = 0.0;
    double FAimt = 0.0;
    double Fvedr1 = 0.0;
    double Fr1 = 0.0;
    double FRhoPZW = 0.0;
    double Fmue = 0.0;
    double Feta4 = 0.0;
    double Fvedr4 = 0.0;
    double Ffyd_PZW = 0.0;
    double Fvrdst = 0.0;
    double Fr4 = 0.0;
    double Fvrdpzw = 0.0;
    double Fvrdr2 = 0.0;
    double Fur_r2 = 0.0;
    double Fvrdr3 = 0.0;
    double FAsst = 0.0;
    double Fur_r3 = 0.0;
    double FAsPZW = 0.0;
    double Fvrdr1 = 0.0;
    double Fur_r1 = 0.0;
    double Fv = 0.0;
    double Fvrdr4 = 0.0;
    double Fur_r4 = 0.0;
    double Ffctd = 0.0;
    double FBeta_r2 = 0.0;
    double FDeltaVEd_r2 = 0.0;
    double FBeta_r3 = 0.0;
    // All numbers start at 0.0, so this kind is what separates a result that was never calculated
    // from one that really came out as zero.
    TElementResultKind FElementDeckenResultKind = erkNichtBerechnet;
};

class TMomentenverlauf_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TMomentenverlauf_IOV1)
  public:
    // All members of this class are bare numbers with a default of 0.0, so a new object reads as a
    // set of zeros and not as missing.
    double Falphahx = 0.0;
    double Falphahy = 0.0;
    double Falpharx = 0.0;
    double Falphary = 0.0;
    double FAhx = 0.0;
    double FAhy = 0.0;
    double Fb = 0.0;
    double Fa = 0.0;
    double Fmue = 0.0;
    double Fp = 0.0;
    double FDeltamr = 0.0;
    double FDeltamp = 0.0;
    double FDeltaM = 0.0;
};

class TNachweisHaupttraeger_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TNachweisHaupttraeger_IOV1)
  public:
    // Each value exists once for x and once for y, ten pairs in all. A new value should be added
    // for both directions, otherwise code that treats them alike breaks.
    double FMedx = 0.0;
    double FMedy = 0.0;
    double FVedx = 0.0;
    double FVedy = 0.0;
    double FMpldx = 0.0;
    double FMpldy = 0.0;
    double FVpldx = 0.0;
    double FVpldy = 0.0;
    double Fwplx = 0.0;
    double FSigmardx = 0.0;
    double Fwply = 0.0;
    double FSigmardy = 0.0;
    double Ffykx = 0.0;
    double Ffyky = 0.0;
    double FTaurdx = 0.0;
    double FTaurdy = 0.0;
    std::int32_t Fnx = 0;
    std::int32_t Fny = 0;
    double Fhpx = 0.0;
    double Fhpy = 0.0;
};

class TNachweisRandtraeger_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TNachweisRandtraeger_IOV1)
  public:
    double FMedx = 0.0;
    double FMedy = 0.0;
    double FVedx = 0.0;
    double FVedy = 0.0;
    // Only the four values above are split by direction; from here on one value serves both, in
    // contrast to TNachweisHaupttraeger_IOV1.
    double FMpld = 0.0;
    double FVpld = 0.0;
    double Ftaurd = 0.0;
    double FSigmard = 0.0;
    double Ffyk = 0.0;
    double FA = 0.0;
    double FSy = 0.0;
};

class TNachweisSchweissnaehte_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TNachweisSchweissnaehte_IOV1)
  public:
    double Fsmin = 0.0;
    double Ffed = 0.0;
    // Three members, ffw, ffs and ffy, begin with a small letter instead of the usual F. They have
    // to stay so, because the identifier is what the file layout is built on.
    double ffw = 0.0;
    double Ffue = 0.0;
    double ffs = 0.0;
    double ffy = 0.0;
    double Fawmin = 0.0;
    double FDeltaL = 0.0;
    double Faw = 0.0;
    double FFRds = 0.0;
    double FFRda = 0.0;
    double Fbw = 0.0;
};

class TNachweisTeilflaechenpressung_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TNachweisTeilflaechenpressung_IOV1)
  public:
    // Bare numbers without a unit in the type; sums that mix areas, forces and lengths are not
    // caught by the compiler.
    double Fxc = 0.0;
    double Fyc = 0.0;
    double FAc0 = 0.0;
    double FFru = 0.0;
    double FVed = 0.0;
    double FZsx = 0.0;
    double FZsy = 0.0;
    double FAsx = 0.0;
    double FAsy = 0.0;
    double Ffcd = 0.0;
};

class TStahlpilzresult_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TStahlpilzresult_IOV1)
  public:
    // Creates the five nested objects, so every check can be filled in without testing for null
    // first.
    TStahlpilzresult_IOV1();

    double FALoad = 0.0;
    double Fasx = 0.0;
    double Fasy = 0.0;
    double Fax = 0.0;
    double Fay = 0.0;
    double Fbblerforderlich = 0.0;
    double Fcx = 0.0;
    double Fcy = 0.0;
    double Fdp = 0.0;
    double Ffsd = 0.0;
    double Fhp = 0.0;
    // The object itself exists even where there is no such result, because TResult_IOV1 creates it
    // in its constructor. Presence has to be read from this flag and not from the pointer.
    bool FIsVorhanden = false;
    TVSPType FVSPType = vspAuto;
    double Fkrmin = 0.0;
    double Flmax = 0.0;
    std::unique_ptr<TMomentenverlauf_IOV1> FMomentenverlauf;
    double Fmrd = 0.0;
    std::unique_ptr<TNachweisHaupttraeger_IOV1> FNachweisHaupttraeger;
    std::unique_ptr<TNachweisRandtraeger_IOV1> FNachweisRandtraeger;
    std::unique_ptr<TNachweisSchweissnaehte_IOV1> FNachweisSchweissnaehte;
    std::unique_ptr<TNachweisTeilflaechenpressung_IOV1> FNachweisTeilflaechenpressung;
    std::int32_t FProfilID = 0;
    double Fry = 0.0;
    // The default is srkOK, whereas the other two result kinds start at a value for not
    // calculated. This field alone therefore does not prove that a calculation took place.
    TStahlPilzResultKind FStahlPilzResultKind = srkOK;
    double FStegdickeX = 0.0;
    double FStegdickeY = 0.0;
    double Fuerf = 0.0;
    double FGammaM0 = 0.0;
    double FGammaM2 = 0.0;
};

// The stored mirror, not to be confused with TResultEC2_Z90_9_901Item, which is the target of the
// type mapping registered in the source file.
class TResultEC2_Z90_9_901Item_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TResultEC2_Z90_9_901Item_IOV1)
  public:
    double Faq = 0.0;
    double Faqmin = 0.0;
    double FAsPZW = 0.0;
    double Fbw = 0.0;
    double FDeltaVed = 0.0;
    double FDeltaVedred = 0.0;
    double FDeltaVrdsy = 0.0;
    TPZWDirection FDirection = qNothing;
    double FFaktorvmin = 0.0;
    std::int32_t FFirst = 0;
    double FKappa = 0.0;
    // An integer here, while TResult_IOV1 has a member of the same name that is a TLengthValue.
    // Copying by name between the two needs a conversion.
    std::int32_t Fls = 0;
    std::int32_t Fsl = 0;
    double Fslmax = 0.0;
    std::int32_t Fsq = 0;
    double Fsqmax = 0.0;
    double FTheta = 0.0;
    double FThetaPZW = 0.0;
    double FVed = 0.0;
    double FVedred = 0.0;
    double FVmin = 0.0;
    double FVrdc = 0.0;
    double FVrdcc = 0.0;
    double FVrdmax = 0.0;
    double FVrdsy = 0.0;
};

class TEC_ZResultList_IOV1 : public TObjectList<TResultEC2_Z90_9_901Item_IOV1> {
    PZW_PERSIST_CLASS(TEC_ZResultList_IOV1)
};

// One result of any kind: the union of the fields of every model result class.
class TResult_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TResult_IOV1)
  public:
    // Creates the seven nested lists and objects. They exist for every result, whatever its kind,
    // so an empty list or an object full of zeros is normal.
    TResult_IOV1();

    // A member that does not apply to a given result simply keeps its default. A 0 can thus mean
    // unused as well as calculated, and FResultKind or the code family has to be consulted before
    // it is shown.
    double FAcrit = 0.0;
    TSurfaceValue FApzw;
    bool FAnkeranzahlReduziert = false;
    TLengthValue FAnkerdurchmesser;
    std::string FAnkertyp;
    std::int32_t FAnzahlKurzeStraenge = 0;
    std::int32_t FAnzahlLangeStraenge = 0;
    std::int32_t FAnzahlStraenge = 0;
    double FAout = 0.0;
    double FAsc = 0.0;
    double FAsmin = 0.0;
    double FAuslastung = 0.0;
    bool FAutoresult = false;
    double FBereichAussen = 0.0;
    double FBereichC = 0.0;
    double FBereichD = 0.0;
    double Fbeta = 0.0;
    double Fbetared = 0.0;
    double Fbw = 0.0;
    bool FChangedGeometrie = false;
    double FCRdcCrit = 0.0;
    double FCRdcCritMitPZW = 0.0;
    double FCRdcout = 0.0;
    double FCRkcCrit = 0.0;
    double FCRkcCritMitPZW = 0.0;
    double Fcv = 0.0;
    double Fdv = 0.0;
    bool FErhoehungLeistenlaenge = false;
    bool FErhoehungLeistenAnzahl = false;
    TLengthValue FErsterAbstand;
    TLengthValue FErsterAnker;
    double FEta = 0.0;
    double FFaktorNachweisMoeglich = 0.0;
    double FFaktorvmin = 0.0;
    double FFsd = 0.0;
    double Ffsd_PZW = 0.0;
    double Fkappa = 0.0;
    double Fke = 0.0;
    double Fkg = 0.0;
    double Fkr = 0.0;
    double FkrAussen = 0.0;
    double FkrMitBewehrung = 0.0;
    bool FKurzeSchienenMoeglich = false;
    TLengthValue Fls;
    double Fm0d = 0.0;
    double FMaxAnkerabstand = 0.0;
    double FmRd = 0.0;
    double FmRdx = 0.0;
    double FmRdy = 0.0;
    double Fnc = 0.0;
    double Fpsi = 0.0;
    double Fpsix = 0.0;
    double Fpsiy = 0.0;
    double Fr1 = 0.0;
    double FrAussen = 0.0;
    // Starts as not calculated, so a result that was created but never filled is recognisable in
    // spite of its zeros.
    TResultKind FResultKind = rkNichtBerechnet;
    double Frho1 = 0.0;
    double FRhoErdbeben = 0.0;
    double FRhoErdbebenErf = 0.0;
    double Frhoout = 0.0;
    double FRhoX = 0.0;
    double FRhoY = 0.0;
    double Fry = 0.0;
    double FryAussen = 0.0;
    double FryMitBewehrung = 0.0;
    double FSigmasd = 0.0;
    TLengthValue Fu1;
    TLengthValue Fu2;
    double Fuint = 0.0;
    double FVd = 0.0;
    double FVd2 = 0.0;
    double Fvedbeta = 0.0;
    double Fvedbetaa = 0.0;
    double Fvedred = 0.0;
    // A separate copy of the setting that TEinstellung_IOV1 also holds. Changing the setting later
    // does not alter results stored earlier, so the two may differ.
    TVerlegeart FVerlegeart = vaStandard;
    double Fvmin = 0.0;
    double FVrdAnker = 0.0;
    double Fvrdc = 0.0;
    double Fvrdca = 0.0;
    double FVrdeffAussen = 0.0;
    double FVrdeffMitBewehrung = 0.0;
    double FVrdeffOhneBewehrung = 0.0;
    double Fvrdmax = 0.0;
    double FVres = 0.0;
    TPoint3D FW1;
    double Fz = 0.0;
    double FZweiterAbstand = 0.0;
    // This list and the next have the same type and are separate instances; the compiler will not
    // notice if they are exchanged.
    std::unique_ptr<TSchienenstrangList_IOV1> FSchienenstrangList;
    std::unique_ptr<TSchienenstrangList_IOV1> FSchienenstrangListQuerkraft;
    // Written with a small r, unlike FStahlpilzResult below. The difference belongs to the stored
    // name and has to be kept.
    std::unique_ptr<TElementdeckenResult_IOV1> FElementdeckenresult;
    std::unique_ptr<TStahlpilzresult_IOV1> FStahlpilzResult;
    std::unique_ptr<TEC_ZResultList_IOV1> FEC_ZResultList;
    double FVdout = 0.0;
    TStressValue Ffyt;
    TLengthValue Flmin;
    TLengthValue Flmax;
    TLengthValue FD_head;
    TLengthValue Ft_head;
    TLengthValue Fb_rail;
    TLengthValue Ft_rail;
    // Inner and outer section are both created up front, so their presence says nothing about
    // whether the result uses them.
    std::unique_ptr<TResultCriticalSection_IOV1> FInnerCriticalSection;
    std::unique_ptr<TResultCriticalSection_IOV1> FOuterCriticalSection;
    // FS_0 and FS each have a Min, a Max and a Raster member below, while FS_l and FS_r have none.
    // Code that treats all four alike will not find matching limits.
    TLengthValue FS_0;
    TLengthValue FS;
    TLengthValue FS_l;
    TLengthValue FS_r;
    TLengthValue FS_0_Min;
    TLengthValue FS_Min;
    TLengthValue FS_0_Max;
    TLengthValue FS_Max;
    TLengthValue FS_0_Raster;
    TLengthValue FS_Raster;
    // The limits of this count are doubles, whereas FCurrentStudrailCount in the result list is a
    // 32-bit integer. Comparing them needs a deliberate choice of rounding if a limit is not
    // whole.
    double FStudrailCount_Min = 0.0;
    double FStudrailCount_Max = 0.0;
    TLengthValue FOAH;
};

// The results of one code family; the five selection fields are those of the US list.
class TResultList_IOV1 : public TObjectList<TResult_IOV1> {
    PZW_PERSIST_CLASS(TResultList_IOV1)
  public:
    TResult_IOV1* AddResult();

    // The only list class here with fields besides its items. As TPosition_IOV1 uses it for both
    // of its lists, FResultList has these members too.
    std::int32_t FCurrentStudrailCount = 0;
    TLengthValue FCurrentS_0;
    TLengthValue FCurrentS;
    TLengthValue FCurrentMinGap;
    TLengthValue FCurrentD;
};

// ---- position and root ----

class TPosition_IOV1 : public TCustomParameter_IO {
    PZW_PERSIST_CLASS(TPosition_IOV1)
  public:
    TPosition_IOV1();

    std::int32_t FAnzahl = 0;
    // Text and not a number, so a plain comparison sorts by character: "10" comes before "9".
    std::string FNumber;
    TBemessungsvorschriftPZW FBemessungsvorschrift = bvSIA;
    TGrafikRotation90 FGrafikRotation = gr0;
    bool FKonstruktiveLeisten = false;
    bool FManuellAnordnen = false;
    // The nine parts from here on are owned by the position and are destroyed with it. Their
    // classes have to be defined above this one, because the implicit destructor needs the
    // complete types.
    std::unique_ptr<TStuetze_IOV1> FStuetze;
    std::unique_ptr<TBeton_IOV1> FBeton;
    std::unique_ptr<TLoad_IOV1> FLoad;
    std::unique_ptr<TBewehrung_IOV1> FBewehrung;
    std::unique_ptr<TElementdecke_IOV1> FElementdecke;
    std::unique_ptr<TEinstellung_IOV1> FEinstellung;
    std::unique_ptr<TStahlpilz_IOV1> FStahlpilz;
    std::unique_ptr<TResultList_IOV1> FResultList;
    std::unique_ptr<TResultList_IOV1> FResultListUS;
    // Starts at 0, unlike FCurrentPositionID in the root, which starts at -1; a test for no
    // selection cannot be shared between the two.
    std::int32_t FCurrentResultID = 0;
};

class TPositionList_IOV1 : public TObjectList<TPosition_IOV1> {
    PZW_PERSIST_CLASS(TPositionList_IOV1)
};

// The root of format version 1.
class TParameterSave1 : public TParameterSave_V0 {
    PZW_PERSIST_CLASS(TParameterSave1)
  public:
    // Creates the position list and the order data, then sets the version, so a new object is
    // ready both for saving and for LoadFromJSON.
    TParameterSave1();

    // Handles a stored version 0 by way of a temporary TParameterSave_V0 and AssignFromPrevious.
    TLoadFileResult LoadFromOlderVersion(TPersistValue_Object& aRoot) override;
    void SetVersion() override;
    // Takes over the content of a root of the previous format version through JSON text.
    virtual bool AssignFromPrevious(TParameterSave_V0& aPrevious);

    std::string FBauteil;
    std::string FBauvorhaben;
    std::string FProjektnummer;
    std::string FAnschrift;
    std::string FBearbeiter;
    // Not set by the constructor of this class, in contrast to the two dates in
    // TBestelldaten_IOV1, which begin with the current time.
    TDate FDate;
    // Owns the positions and through them all results. It is empty for a new project, so code must
    // not assume that a first position exists.
    std::unique_ptr<TPositionList_IOV1> FPositions;
    // -1 lies outside the non-negative values and fits the empty list of a new project. Code that
    // uses it to find a position has to handle this case first.
    std::int32_t FCurrentPositionID = -1;
    std::unique_ptr<TBestelldaten_IOV1> FBestelldaten;
};

}  // namespace pzw
