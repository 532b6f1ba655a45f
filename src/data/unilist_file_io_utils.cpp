#include "data/unilist_file_io_utils.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "geometry/tolerance.h"
#include "objectstore/byte_stream.h"
#include "objectstore/packers.h"
#include "objectstore/store_base.h"
#include "objectstore/universal_list.h"
#include "parameter/catalogue_access.h"
#include "parameter/code_classes.h"
#include "parameter/project.h"
#include "persist/json_parser.h"
#include "persist/persist_exceptions.h"
#include "persist/storage_files.h"

namespace pzw {

namespace {

// Type ids of the objects of an older project.
constexpr std::int32_t kTypPositionsOld = 0;  // a position below the project, update numbers 0 to 2
constexpr std::int32_t kTypPositionen = 2;    // the positions object below the project
constexpr std::int32_t kTypBestelldaten = 1;  // the order data below the positions object
constexpr std::int32_t kTypStuetze = 1, kTypBeton = 2, kTypLoad = 3, kTypBewehrung = 4, kTypResults = 5,
                       kTypElementdecke = 6, kTypEinstellung = 7, kTypStahlpilz = 8;
constexpr std::int32_t kTypAussparungen = 1;  // below the concrete
constexpr std::int32_t kTypStranglist = 1;    // below a result
constexpr std::int32_t kTypStranglistQuerkraft = 2;
constexpr std::int32_t kTypStrangOld = 0;  // a rail string below a result, update numbers 1 to 3
constexpr std::int32_t kTypMontagegittertraeger = 1, kTypSchubgittertraeger = 2;

// Dates of the store range from year 1 to year 9999 (days since 1899-12-30).
constexpr double kFirstDay = -693593.0, kLastDay = 2958466.0;

// The objects of an object's child list in order; none without a child list.
std::vector<const TUniversalObject*> Children(const TUniversalObject& aObject) {
    std::vector<const TUniversalObject*> out;
    if (const TUniversalList* list = aObject.ChildList()) {
        out.reserve(static_cast<std::size_t>(list->Count()));
        for (int i = 0; i < list->Count(); ++i)
            if (const TUniversalObject* child = list->Get(i)) out.push_back(child);
    }
    return out;
}

// The first direct child of the type; null when there is none.
const TUniversalObject* FirstChild(const TUniversalObject& aObject, std::int32_t aTypID) {
    for (const TUniversalObject* child : Children(aObject))
        if (child->TypID() == aTypID) return child;
    return nullptr;
}

// The direct children of the type in order.
std::vector<const TUniversalObject*> ChildrenOfType(const TUniversalObject& aObject, std::int32_t aTypID) {
    std::vector<const TUniversalObject*> out;
    for (const TUniversalObject* child : Children(aObject))
        if (child->TypID() == aTypID) out.push_back(child);
    return out;
}

template <class Q, class U>
void SetIn(Q& aQuantity, double aValue, U aUnit) {
    aQuantity.SetValueAndUnit(aValue, aUnit, false);
}

// While the import reads a container, the store raises its refusals instead of showing them:
// the import reports them itself, once, with the file's name.
class TStoreErrorsRaised {
  public:
    TStoreErrorsRaised() : fSaved(UniListSettings().ShowErrorsAsMessages) {
        UniListSettings().ShowErrorsAsMessages = false;
    }
    ~TStoreErrorsRaised() { UniListSettings().ShowErrorsAsMessages = fSaved; }
    TStoreErrorsRaised(const TStoreErrorsRaised&) = delete;
    TStoreErrorsRaised& operator=(const TStoreErrorsRaised&) = delete;

  private:
    bool fSaved;
};

bool HasContainerMagic(const TByteStream& aStream) {
    const std::vector<std::uint8_t>& b = aStream.Bytes();
    if (b.size() < 5) return false;
    std::int32_t magic = 0;
    std::memcpy(&magic, b.data() + 1, sizeof magic);
    return magic == kUniListMagic;
}

bool HasPackerFrame(const std::vector<std::uint8_t>& aBytes) {
    if (aBytes.size() < 8) return false;
    std::int32_t id = 0;
    std::memcpy(&id, aBytes.data(), sizeof id);
    return id == kPackerIdLzrw1Kh || id == kPackerIdLzh;
}

// The steel head of an SIA 262:2013 position sized anew for its load, as on reading a project
// file: the profile of the result's steel-head profile id, then, when the current result has a
// head, x and y from the required perimeter. Nothing while the design layer is not registered
// or the load leaves no perimeter to size for.
void RecomputeStahlpilzSIA2013(TPZWPosition& aPosition, const TCustomResultSIA2013& aResult) {
    TStahlpilz& head = *aPosition.FStahlpilz;
    const std::int32_t id = aResult.FStahlpilzResult ? aResult.FStahlpilzResult->FProfilID : 0;
    if (!head.FKonturLists) head.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(id);
    catalogue::LoadProfilByID(id, *head.FUProfil, head.FKonturLists.get());
    if (!aPosition.IsStahlpilzVorhanden()) return;
    auto* load = dynamic_cast<TLoadSIA2013*>(aPosition.FLoad.get());
    auto* stuetze = dynamic_cast<TStuetzeSIA2013*>(aPosition.FStuetze.get());
    auto* beton = dynamic_cast<TBetonEU*>(aPosition.FBeton.get());
    const TKrFunction krOf = TCodeClasses::Kr();
    if (!load || !stuetze || !beton || !krOf) return;
    const TLengthRecord dp =
        TStahlpilz::Getdp(beton->NutzhoeheAsLengthValue(), beton->EinbindetiefeAsLengthValue());
    const double kr = krOf(aPosition, TStahlpilzInfo{}, load->FVd);
    const TStressRecord vrd = TStahlpilz::GetvrdSIA(aPosition.Bemessungsvorschrift(), kr, beton->Taucd(), dp);
    const double ke = load->GetkeValue(*stuetze, load->FVd);
    if (!(vrd.FValue > 0) || !(ke > 0)) return;
    const TLengthRecord uerf = TStahlpilz::GetuerfSIA(TForceRecord(load->FVd, fu_kN), vrd, ke, dp);
    head.CalcxySIA(uerf, dp, *stuetze, head.FUProfil.get());
}

// Reads the object tree of one older project into a project that nobody else sees yet.
class TUnilistReader {
  public:
    TUnilistReader(std::int16_t aUpdateNr, std::string aSource)
        : fUpdateNr(aUpdateNr), fSource(std::move(aSource)) {}

    void ReadProject(const TUniversalObject& aProjectObject, TProject& aProject) {
        // The positions object: the project's first child of type 2; in containers before update
        // number 3 the positions below the project itself are appended to it.
        const TUniversalObject* positionen = FirstChild(aProjectObject, kTypPositionen);
        std::vector<const TUniversalObject*> positions;
        if (positionen) positions = Children(*positionen);
        const bool old = fUpdateNr < 3;
        if (old)
            for (const TUniversalObject* p : ChildrenOfType(aProjectObject, kTypPositionsOld))
                positions.push_back(p);

        aProject.FBauteil = Text(aProjectObject, 7);
        aProject.FBauvorhaben = Text(aProjectObject, 1);
        aProject.FProjektnummer = Text(aProjectObject, 2);
        aProject.FAnschrift = Text(aProjectObject, 3);
        aProject.FBearbeiter = Text(aProjectObject, 4);
        aProject.FFileName = Text(aProjectObject, 6);
        aProject.FDate.Value = Date(aProjectObject, 5);

        if (!positionen && !old) return;
        // The object that holds the order data is not a position.
        const TUniversalObject* bestelldaten =
            positionen ? FirstChild(*positionen, kTypBestelldaten) : nullptr;
        aProject.FPositions->Clear();
        for (const TUniversalObject* p : positions)
            if (p != bestelldaten) ReadPosition(*p, *aProject.FPositions);
        if (bestelldaten) ReadBestelldaten(*bestelldaten, *aProject.FBestelldaten);
        PostProcess(*aProject.FPositions);
    }

  private:
    // ---- property access ----

    [[noreturn]] void Malformed(const TUniversalObject& aObject, std::int32_t aID,
                                const std::string& aWhat) const {
        throw EUnilistImportError(fSource + ": " + aWhat + " (object \"" + aObject.Name() + "\", type " +
                                  std::to_string(aObject.TypID()) + ", property " + std::to_string(aID) +
                                  ")");
    }

    [[noreturn]] void NoMember(const TUniversalObject& o, std::int32_t id, std::string_view aType,
                               long long aOrdinal) const {
        std::string what(aType);
        what.append(" has no member with the ordinal ").append(std::to_string(aOrdinal));
        Malformed(o, id, what);
    }

    std::string Text(const TUniversalObject& o, std::int32_t id) const {
        std::string v;
        o.GetShortProperty_Text(id, v);
        return v;
    }
    bool Boolean(const TUniversalObject& o, std::int32_t id, bool aDefault = false) const {
        bool v = false;
        return o.GetShortProperty_Boolean(id, v) ? v : aDefault;
    }
    std::int32_t LongInt(const TUniversalObject& o, std::int32_t id) const {
        std::int32_t v = 0;
        o.GetShortProperty_LongInt(id, v);
        return v;
    }
    std::int16_t SmallInt(const TUniversalObject& o, std::int32_t id) const {
        std::int16_t v = 0;
        o.GetShortProperty_SmallInt(id, v);
        return v;
    }
    // Inputs must be finite numbers; results are taken as stored.
    double Double(const TUniversalObject& o, std::int32_t id, double aDefault = 0.0) const {
        double v = 0.0;
        if (!o.GetShortProperty_Double(id, v)) return aDefault;
        if (fInputs && !std::isfinite(v)) Malformed(o, id, "an input value is not a finite number");
        return v;
    }
    double Date(const TUniversalObject& o, std::int32_t id) const {
        double v = 0.0;
        o.GetShortProperty_Date(id, v);
        if (!(v >= kFirstDay && v < kLastDay)) Malformed(o, id, "a date lies outside the years 1 to 9999");
        return v;
    }
    // A member of E from its ordinal; an ordinal without a member is malformed data.
    template <DomainEnum E>
    E Enum(const TUniversalObject& o, std::int32_t id, long long aOrdinal) const {
        const std::optional<E> v = EnumFromOrdinal<E>(aOrdinal);
        if (!v) NoMember(o, id, EnumTypeName<E>(), aOrdinal);
        return *v;
    }
    template <DomainEnum E>
    E Enum(const TUniversalObject& o, std::int32_t id) const {
        return Enum<E>(o, id, LongInt(o, id));
    }

    // ---- positions ----

    void ReadPosition(const TUniversalObject& o, TPZWPositions& aPositions) {
        const auto code = Enum<TBemessungsvorschriftPZW>(o, 100);
        TPZWPosition& p = *aPositions.NewPosition(code);
        FCurrentPosition = &p;
        FIsStahlpilzVorhanden = false;
        FStahlpilzbblerforderlich = FStahlpilzStegdickeX = FStahlpilzStegdickeY = 0.0;
        p.SetBemessungsvorschrift(code);
        p.FAnzahl = LongInt(o, 2);
        p.FNumber = Text(o, 1);
        p.FGrafikRotation = Enum<TGrafikRotation90>(o, 101);
        p.FKonstruktiveLeisten = Boolean(o, 102);
        p.FManuellAnordnen = Boolean(o, 103);
        const std::int32_t currentResult = LongInt(o, 104);
        p.CreateClasses();

        if (const auto* c = FirstChild(o, kTypStuetze)) ReadStuetze(*c, *p.FStuetze);
        if (const auto* c = FirstChild(o, kTypBeton)) ReadBeton(*c, *p.FBeton);
        if (const auto* c = FirstChild(o, kTypLoad)) ReadLoad(*c, *p.FLoad);
        if (const auto* c = FirstChild(o, kTypBewehrung)) ReadBewehrung(*c, *p.FBewehrung);
        if (const auto* c = FirstChild(o, kTypElementdecke)) ReadElementdecke(*c, *p.FElementdecke);
        if (const auto* c = FirstChild(o, kTypEinstellung)) ReadEinstellung(*c, *p.FEinstellung);
        if (const auto* c = FirstChild(o, kTypStahlpilz)) ReadStahlpilz(*c, *p.FStahlpilz);
        if (const auto* c = FirstChild(o, kTypResults)) ReadResults(*c, p);

        TResultListEU& results = *p.FResultList;
        if (currentResult >= 0 && static_cast<std::size_t>(currentResult) < results.Count()) {
            TCustomResultEU* current = results[static_cast<std::size_t>(currentResult)];
            results.SetCurrentResult(current);
            if (const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(current);
                sia && p.FStahlpilz->FIsChecked)
                RecomputeStahlpilzSIA2013(p, *sia);
        }
    }

    void ReadStuetze(const TUniversalObject& o, TCustomStuetze& s) const {
        s.FTyp = Enum<TStuetzentyp>(o, 1);
        // The low byte holds the edges; every bit is a member.
        s.FRaender = TStuetzeRaenderSet::FromByte(static_cast<std::uint8_t>(LongInt(o, 7) & 0xFF)).value();
        SetIn(s.FA, Double(o, 2), lu_mm);
        SetIn(s.FB, Double(o, 3), lu_mm);
        SetIn(s.FC, Double(o, 4), lu_mm);
        SetIn(s.FRandA, Double(o, 5), lu_mm);
        SetIn(s.FRandB, Double(o, 6), lu_mm);
        if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(&s)) ec2->FQuerkraftbereicheBemessen = Boolean(o, 8);
    }

    void ReadBeton(const TUniversalObject& o, TCustomBeton& b) const {
        b.FBauteilposition = Enum<TBauteilposition>(o, 1);
        b.FBetonGuete = Enum<TBetonGuete>(o, 3);
        b.FAussparungManuell = Boolean(o, 8);
        SetIn(b.FDeltaUKritManuell, Double(o, 9), lu_mm);
        SetIn(b.FDeltaUaManuell, Double(o, 10), lu_mm);
        SetIn(b.FPlattendicke, Double(o, 2), lu_mm);
        SetIn(b.FBetondeckungOben, Double(o, 4), lu_mm);
        SetIn(b.FBetondeckungUnten, Double(o, 5), lu_mm);
        SetIn(b.FNutzhoehe_dx, Double(o, 11), lu_mm);
        SetIn(b.FNutzhoehe_dy, Double(o, 12), lu_mm);
        SetIn(b.FEinbindetiefe, Double(o, 13), lu_mm);
        if (auto* eu = dynamic_cast<TBetonEU*>(&b)) {
            eu->FEinwirkungsdauer = Enum<TEinwirkungsdauerType>(o, 17);
            eu->FDruckstrebenwinkel = Enum<TDruckstrebenwinkel>(o, 18);
            SetIn(eu->FFugenbreite, Double(o, 7), lu_mm);
            SetIn(eu->FFundamentueberstand_x, Double(o, 14), lu_mm);
            SetIn(eu->FFundamentueberstand_y, Double(o, 15), lu_mm);
            SetIn(eu->FGroesstkorn, Double(o, 16), lu_mm);
        }
        if (const auto* openings = FirstChild(o, kTypAussparungen)) {
            b.FAussparungen.Clear();
            for (const TUniversalObject* c : Children(*openings)) {
                TAussparung& a = *b.FAussparungen.NewAussparung();
                a.FAussparungstyp = Enum<TAussparungsTyp>(*c, 1);
                TByteStream* outline = nullptr;
                if (c->GetShortProperty_Stream(2, outline) && outline &&
                    !a.FList.LoadFromSream(std::span<const std::uint8_t>(outline->Bytes())))
                    Malformed(*c, 2, "the outline of an opening is cut short");
            }
            // The outlines were stored in millimetres.
            b.FAussparungen.Convert(lu_mm);
        }
    }

    void ReadLoad(const TUniversalObject& o, TCustomLoad& l) const {
        SetIn(l.FLLinks, Double(o, 2), lu_m);
        SetIn(l.FLRechts, Double(o, 3), lu_m);
        SetIn(l.FLOben, Double(o, 4), lu_m);
        SetIn(l.FLUnten, Double(o, 5), lu_m);
        SetIn(l.FLasteinleitungsflaeche, Double(o, 14), su_m2);
        auto* eu = dynamic_cast<TLoadEU*>(&l);
        if (!eu) return;
        eu->FVd = Double(o, 1);
        eu->FVddyn = Double(o, 7);
        eu->FBodenpressung = Double(o, 6);
        eu->FErdbebenbelastung = Boolean(o, 8);
        eu->FMdx = Double(o, 9);
        eu->FMdy = Double(o, 10);
        if (auto* sia = dynamic_cast<TCustomLoadSIA*>(eu)) {
            sia->FKe = Double(o, 17, 0.9);
            sia->FBetaMode = Enum<TBetaModeType>(o, 13);
        }
        if (auto* sia2003 = dynamic_cast<TLoadSIA2003*>(eu))
            sia2003->FKoeffizientKe = Enum<TKoeffizientKeType>(o, 11);
        if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(eu)) {
            sia2013->FMsdx = Double(o, 18);
            sia2013->FMsdy = Double(o, 19);
            sia2013->FRsx = Double(o, 20);
            sia2013->FRsy = Double(o, 21);
            sia2013->FPlattenrotation = Enum<TPlattenrotationType>(o, 22);
        }
        if (auto* ec2 = dynamic_cast<TLoadEC2*>(eu)) {
            ec2->FBeta = Double(o, 12);
            ec2->FBetaMode = Enum<TBetaModeType>(o, 13);
            ec2->FMEdxErweitert = Double(o, 15);
            ec2->FMEdyErweitert = Double(o, 16);
            ec2->Fvd_r = Double(o, 23);
            ec2->Fvd_l = Double(o, 24);
            ec2->Fvddyn_r = Double(o, 25);
            ec2->Fvddyn_l = Double(o, 26);
            ec2->FBodenpressung_r = Double(o, 27);
            ec2->FBodenpressung_l = Double(o, 28);
            ec2->FBewehrterBereich_r = Double(o, 29);
            ec2->FBewehrterBereich_l = Double(o, 30);
        }
    }

    void ReadBewehrung(const TUniversalObject& o, TCustomBewehrung& r) const {
        r.FMattenbewehrung = Boolean(o, 1);
        r.FStabbewehrung = Boolean(o, 2);
        SetIn(r.FStabbewehrung1_dx, Double(o, 10), lu_mm);
        SetIn(r.FStabbewehrung1_ax, Double(o, 11), lu_mm);
        SetIn(r.FStabbewehrung1_dy, Double(o, 12), lu_mm);
        SetIn(r.FStabbewehrung1_ay, Double(o, 13), lu_mm);
        SetIn(r.FStabbewehrung1_Asx, Double(o, 6), su_mm2);
        SetIn(r.FStabbewehrung1_Asy, Double(o, 7), su_mm2);
        r.FStahlsorte = Enum<TStahlsorteType>(o, 28);
        r.FMattensorte = Enum<TMattensorteType>(o, 3);
        auto* eu = dynamic_cast<TBewehrungEU*>(&r);
        if (!eu) return;
        eu->FMattenbewehrung_Asx = Double(o, 4);
        eu->FMattenbewehrung_Asy = Double(o, 5);
        SetIn(eu->FStabbewehrung2_Asx, Double(o, 8), su_mm2);
        SetIn(eu->FStabbewehrung2_Asy, Double(o, 9), su_mm2);
        SetIn(eu->FStabbewehrung2_dx, Double(o, 14), lu_mm);
        SetIn(eu->FStabbewehrung2_ax, Double(o, 15), lu_mm);
        SetIn(eu->FStabbewehrung2_dy, Double(o, 16), lu_mm);
        SetIn(eu->FStabbewehrung2_ay, Double(o, 17), lu_mm);
        eu->FRho = Double(o, 19);
        eu->FKollapsbewehrung_dx = Double(o, 20);
        eu->FKollapsbewehrung_ax = Double(o, 21);
        eu->FKollapsbewehrung_dy = Double(o, 22);
        eu->FKollapsbewehrung_ay = Double(o, 23);
        eu->FBiegebewehrung_Asxges = Double(o, 24);
        eu->FBiegebewehrung_Asyges = Double(o, 25);
        eu->FEingabeAbstand1 = Enum<TEingabeAbstandType>(o, 26);
        eu->FEingabeAbstand2 = Enum<TEingabeAbstandType>(o, 27);
        eu->FRhoX = Double(o, 29);
        eu->FRhoY = Double(o, 30);
        eu->FSicherungTotaleinsturz = Boolean(o, 31);
        eu->FDintx = Double(o, 32);
        eu->FDinty = Double(o, 33);
        eu->FSintx = Double(o, 34);
        eu->FSinty = Double(o, 35);
        eu->FBetaTotaleinsturz = Enum<TBewehrungsneigungswinkelType>(o, 36);
        eu->FRhoXErforderlich = Double(o, 37);
        eu->FRhoYErforderlich = Double(o, 38);
    }

    void ReadElementdecke(const TUniversalObject& o, TElementdecke& e) const {
        e.FBezeichnung = Text(o, 101);
        e.FBetonOberflaeche = Enum<TBetonOberflaecheType>(o, 102);
        e.FBetonReibbeiwert = Double(o, 103);
        e.FBetonBeiwert_c = Double(o, 104);
        e.FBetonBeiwert_v = Double(o, 105);
        e.FAbzugsfaehigeLast = Double(o, 106);
        e.FAbzugsfaehigeLastManuell = Boolean(o, 107);
        e.Fz = Double(o, 108);
        e.FECMode = Enum<TECMode>(o, 109);
        e.FAusrichtung = Enum<TAusrichtung>(o, 110);
        if (const auto* c = FirstChild(o, kTypMontagegittertraeger))
            ReadGittertraeger(*c, *e.FMontagegittertraeger);
        if (const auto* c = FirstChild(o, kTypSchubgittertraeger))
            ReadGittertraeger(*c, *e.FSchubgittertraeger);
    }

    void ReadGittertraeger(const TUniversalObject& o, TGittertraeger& g) const {
        g.FTyp = Enum<TGittertraegerType>(o, 1);
        g.FEnable = Boolean(o, 2);
        g.FDurchmesserUntergurt = Double(o, 3);
        g.FDurchmesserObergurt = Double(o, 4);
        g.FDurchmesserDiagonalstab = Double(o, 5);
        g.FTraegerbreite = Double(o, 6);
        g.FTraegerhoehe = Double(o, 7);
        g.FAbstandDiagonalen = Double(o, 8);
        g.FAbstandGittertraeger = Double(o, 9);
        g.FDiagonalstabStreckgrenze = Double(o, 10);
        g.FNeigungswinkel = Double(o, 11);
        g.FWiderstand = Double(o, 12);
        const std::string guid = Text(o, 13);
        g.FGUID = TGUID{};
        if (!guid.empty()) {
            try {
                g.FGUID = StringToGUID(guid);
            } catch (const EConvertError&) {
                Malformed(o, 13, "\"" + guid + "\" is not a GUID");
            }
        }
    }

    void ReadEinstellung(const TUniversalObject& o, TEinstellung& e) const {
        e.FVerlegeart = Enum<TVerlegeart>(o, 1);
        e.FAnkerdurchmesser = Double(o, 2);
        e.FAnkeranzahlC = SmallInt(o, 3);
        e.FZwischenelemente = Boolean(o, 6);
        e.FPositionSchienen = Enum<TPositionSchienenType>(o, 7);
        e.FIsAeussererRundschnittCRkc = Boolean(o, 8);
        e.FLeistenanordnung = Enum<TLeistenanordnung>(o, 9);
        e.FAeussererRundschnittCRkc = Enum<TRundschnittCrkcType>(o, 10);
        e.FIsInnererRundschnittCRkc = Boolean(o, 11);
        e.FInnererRundschnittCRkc = Enum<TRundschnittCrkcType>(o, 12);
        e.FAbstandhalter = Enum<TAbstandhalterType>(o, 13);
    }

    void ReadStahlpilz(const TUniversalObject& o, TStahlpilz& s) {
        s.FIsChecked = Boolean(o, 1);
        s.FProfilID = LongInt(o, 2);
        s.FVSPTyp = Enum<TVSPType>(o, 3);
        SetIn(s.FStegabstandasx, Double(o, 8), lu_mm);
        SetIn(s.FStegabstandasy, Double(o, 9), lu_mm);
        SetIn(s.Fbbl, Double(o, 11), lu_mm);
        SetIn(s.Ftbl, Double(o, 12), lu_mm);
        s.FIsFlachblech = Boolean(o, 13);
        s.FPilzauflagerung = Enum<TPilzauflagerung>(o, 14);
        // Kept for the position's results.
        FIsStahlpilzVorhanden = Boolean(o, 16);
        FStahlpilzbblerforderlich = Double(o, 15);
        FStahlpilzStegdickeX = Double(o, 6);
        FStahlpilzStegdickeY = Double(o, 7);
        s.FIsUserParameter = false;
        SetIn(s.FPilzbreiteUser, 0.0, lu_mm);
        SetIn(s.FStegdickeUser, 0.0, lu_mm);
        s.FForceStahlpilz = false;
        const std::int32_t profile = s.FProfilID != 0 ? s.FProfilID : 3;
        s.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(profile);
        catalogue::LoadProfilByID(profile, *s.FUProfil, s.FKonturLists.get());
    }

    void ReadBestelldaten(const TUniversalObject& o, TBestelldaten& b) const {
        b.FIngenieurbuero = Text(o, 1);
        b.FBauunternehmen = Text(o, 2);
        b.FListeNummer = Text(o, 3);
        b.FPlanNummer = Text(o, 4);
        b.FBestelldatum.Value = Date(o, 5);
        b.FBestelltDurch = Text(o, 6);
        b.FLiefertermin.Value = Date(o, 7);
        b.FLieferadresse = Text(o, 8);
        b.FTelefonBaustelle = Text(o, 9);
        b.FBestelldatumEnabled = Boolean(o, 10);
        b.FLieferdatumEnabled = Boolean(o, 11);
    }

    // ---- results ----

    void ReadResults(const TUniversalObject& o, TPZWPosition& p) {
        TResultListEU& list = *p.FResultList;
        list.Clear();
        list.SetCurrentResult(nullptr);
        fInputs = false;
        for (const TUniversalObject* c : Children(o)) {
            TCustomResultEU* r = list.NewResult(p.Bemessungsvorschrift(), p.FStuetze->A(), p.FStuetze->B(),
                                                p.FStuetze->FTyp, p.FBeton->Nutzhoehe());
            if (!r) break;  // the codes without European results
            ReadResult(*c, *r);
        }
        fInputs = true;
    }

    void ReadResult(const TUniversalObject& o, TCustomResultEU& r) {
        // Before update number 4 the rail strings could lie below the result itself; they
        // belong behind those of its rail-string list.
        std::vector<const TUniversalObject*> strings;
        if (const auto* list = FirstChild(o, kTypStranglist)) strings = Children(*list);
        if (fUpdateNr >= 1 && fUpdateNr <= 3)
            for (const TUniversalObject* s : ChildrenOfType(o, kTypStrangOld)) strings.push_back(s);

        r.FAnkeranzahlReduziert = Boolean(o, 66);
        r.FAnkertyp = Text(o, 22);
        r.FAnzahlKurzeStraenge = LongInt(o, 27);
        r.FAnzahlLangeStraenge = LongInt(o, 26);
        r.FAnzahlStraenge = LongInt(o, 25);
        r.FAsc = Double(o, 28);
        r.FAuslastung = Double(o, 123);
        r.FAutoresult = Boolean(o, 70);
        r.FBereichAussen = Double(o, 19);
        r.FBereichC = Double(o, 9);
        r.FBereichD = Double(o, 18);
        r.FChangedGeometrie = Boolean(o, 39);
        r.FErhoehungLeistenlaenge = Boolean(o, 67);
        r.FFaktorNachweisMoeglich = Double(o, 32);
        r.FKurzeSchienenMoeglich = Boolean(o, 21);
        r.FMaxAnkerabstand = Double(o, 13);
        r.Fnc = LongInt(o, 81);
        r.FResultKind = Enum<TResultKind>(o, 8);
        r.FRhoErdbeben = Double(o, 31);
        r.FRhoErdbebenErf = Double(o, 30);
        r.FSigmasd = Double(o, 82);
        r.FVrdAnker = Double(o, 15);
        r.FVerlegeart = Enum<TVerlegeart>(o, 85);
        r.FZweiterAbstand = LongInt(o, 64);
        SetIn(r.FApzw, Double(o, 56), su_mm2);
        SetIn(r.FAnkerdurchmesser, Double(o, 115), lu_mm);
        SetIn(r.FErsterAbstand, LongInt(o, 52), lu_mm);
        SetIn(r.FErsterAnker, LongInt(o, 65), lu_mm);
        SetIn(r.Fls, LongInt(o, 16), lu_mm);
        SetIn(r.Fu1, Double(o, 6), lu_mm);
        SetIn(r.Fu2, Double(o, 11), lu_mm);

        ReadStraenge(strings, *r.FSchienenstrangList);
        if (r.FResultKind == rkPZWErforderlich && r.FSchienenstrangList->Count() == 0)
            r.FResultKind = rkNichtBerechnet;

        if (auto* sia = dynamic_cast<TCustomResultSIA2003*>(&r)) ReadSIA2003(o, *sia);
        if (auto* sia = dynamic_cast<TCustomResultSIA2013*>(&r)) ReadSIA2013(o, *sia);
        if (auto* ec2 = dynamic_cast<TResultEC2*>(&r)) ReadEC2(o, *ec2);
        if (auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&r)) {
            ReadZulassung(o, r, *column->FItems);
            const auto* zones = FirstChild(o, kTypStranglistQuerkraft);
            ReadStraenge(zones ? Children(*zones) : std::vector<const TUniversalObject*>{},
                         *column->FStranglistQuerkraft);
        }
        if (auto* wall = dynamic_cast<TResultEC2_Z90_9_901Wand*>(&r)) ReadZulassung(o, r, *wall->FItems);
    }

    void ReadSIA2003(const TUniversalObject& o, TCustomResultSIA2003& r) const {
        r.FEta = Double(o, 14);
        r.Fkg = Double(o, 71);
        r.Fkr = Double(o, 2);
        r.FkrAussen = Double(o, 37);
        r.FkrMitBewehrung = Double(o, 34);
        r.Fm0d = Double(o, 4);
        r.FmRd = Double(o, 5);
        r.Fry = Double(o, 3);
        r.FryAussen = Double(o, 38);
        r.FryMitBewehrung = Double(o, 35);
        r.FVd = Double(o, 7);
        r.FVdout = Double(o, 10);
        r.FVrdeffAussen = Double(o, 36);
        r.FVrdeffMitBewehrung = Double(o, 33);
        r.FVrdeffOhneBewehrung = Double(o, 1);
    }

    void ReadSIA2013(const TUniversalObject& o, TCustomResultSIA2013& r) const {
        r.FAsmin = Double(o, 80);
        r.Fcv = Double(o, 121);
        r.Fdva = Double(o, 84);
        r.Fke = Double(o, 20);
        r.Fkg = Double(o, 71);
        r.Fkr = Double(o, 2);
        r.Fpsi = Double(o, 74);
        r.Fpsix = Double(o, 72);
        r.Fpsiy = Double(o, 73);
        r.FmRdx = Double(o, 75);
        r.FmRdy = Double(o, 76);
        r.FVd = Double(o, 7);
        r.Fvrdc = Double(o, 46);
        r.Fvrdmax = Double(o, 48);
        r.Fuint = Double(o, 78);
        r.FVres = Double(o, 79);
        r.Fvrdca = Double(o, 49);
        TStahlpilzResultSIA& head = *r.FStahlpilzResult;
        LoadJson(o, 86, head);
        head.FIsVorhanden = FIsStahlpilzVorhanden;
        head.Fbblerforderlich = FStahlpilzbblerforderlich;
        head.FStegdickeX = FStahlpilzStegdickeX;
        head.FStegdickeY = FStahlpilzStegdickeY;
    }

    void ReadEC2(const TUniversalObject& o, TResultEC2& r) const {
        r.FAsmin = Double(o, 80);
        r.Fr1 = Double(o, 40);
        r.FrOut = Double(o, 61);
        r.FAcrit = Double(o, 59);
        r.FAout = Double(o, 60);
        r.Fbeta = Double(o, 42);
        r.Fbetared = Double(o, 51);
        r.FCRdcCrit = Double(o, 54);
        r.FCRdcout = Double(o, 58);
        r.FCRkcCrit = Double(o, 68);
        r.FCRkcCritMitPZW = Double(o, 83);
        r.FCRdcCritMitPZW = Double(o, 122);
        r.FEta = Double(o, 14);
        r.FFaktorvmin = Double(o, 57);
        r.Fkappa = Double(o, 43);
        r.Frho1 = Double(o, 44);
        r.Frhoout = Double(o, 88);
        r.FVd = Double(o, 7);
        r.Fvedred = Double(o, 69);
        r.Fvedbeta = Double(o, 47);
        r.Fvedbetaa = Double(o, 50);
        r.Fvmin = Double(o, 45);
        r.Fvrdc = Double(o, 46);
        r.Fvrdca = Double(o, 49);
        r.Fvrdmax = Double(o, 48);
        r.FW1 = TPoint3D{Double(o, 62), Double(o, 63), 0.0};
        LoadJson(o, 87, *r.FElementDeckenResult);
    }

    void ReadZulassung(const TUniversalObject& o, TCustomResultEU& r,
                       TResultEC2_Z90_9_901ItemList& aItems) const {
        r.Fz = Double(o, 100);
        r.FEC_ZResult = Text(o, 120);
        LoadJson(o, 120, aItems);
    }

    // A JSON text property into its object. The reader's own refusals (an answer of false) leave
    // the object as far as it was read; text that does not parse or a value that does not
    // convert is malformed data.
    template <class T>
    void LoadJson(const TUniversalObject& o, std::int32_t id, T& aTarget) const {
        const std::string json = Text(o, id);
        if (json.empty()) return;
        try {
            aTarget.FromJSON(json);
        } catch (const EConvertError& e) {
            Malformed(o, id, std::string("a value of the JSON text does not convert: ") + e.what());
        } catch (const EJsonParseError& e) {
            Malformed(o, id, std::string("the JSON text does not read: ") + e.what());
        } catch (const EPersistenceError& e) {
            Malformed(o, id, std::string("the JSON text does not read: ") + e.what());
        }
    }

    // Rail strings of a result, each with its rails and studs, in the order of the list sort.
    void ReadStraenge(const std::vector<const TUniversalObject*>& aStrings,
                      TCustomSchienenstrangList& aList) const {
        aList.Clear();
        for (const TUniversalObject* so : aStrings) {
            TSchienenstrang& s = *aList.NewStrang(FCurrentPosition->FEinstellung->FLeistenanordnung);
            s.FIndexVerlegebereich = LongInt(*so, 1);
            s.FAngle = Double(*so, 2);
            s.FM = TPoint3D{Double(*so, 3), Double(*so, 4), Double(*so, 5)};
            s.FStandardschiene = Boolean(*so, 6, true);
            s.FEinVerlegebereich = Boolean(*so, 7);
            s.FGroupIndex = LongInt(*so, 8);
            s.FLeistenanordnung = Enum<TLeistenanordnung>(*so, 9);
            s.FMaxAbstandC = Double(*so, 10);
            TAnkerschienenList& rails = s.SchienenList();
            rails.Clear();
            for (const TUniversalObject* ro : Children(*so)) {
                TAnkerschiene& rail = *rails.NewRail(&s);
                rail.FStart = Double(*ro, 5);
                rail.FLength = Double(*ro, 6);
                rail.FAnkertyp = Text(*ro, 7);
                TAnkerList& studs = rail.AnkerList();
                studs.Clear();
                for (const TUniversalObject* ao : Children(*ro)) {
                    TAnker& a = *studs.NewAnker();
                    a.FPosition = Double(*ao, 1);
                    a.FHeight = Double(*ao, 2);
                    std::uint8_t bereich = 0;
                    ao->GetShortProperty_Byte(3, bereich);
                    a.FBereich = Enum<TVerlegebereich>(*ao, 3, bereich);
                    a.FDurchmesserMax = Double(*ao, 4);
                }
            }
        }
        aList.Sort();
    }

    // ---- repairs after reading ----

    void PostProcess(TPZWPositions& aPositions) const {
        for (std::size_t i = 0; i < aPositions.Count(); ++i) {
            TPZWPosition& p = *aPositions[i];
            TCustomBeton& beton = *p.FBeton;
            // Element-slab results of the first containers do not hold.
            if (fUpdateNr < 2 && beton.FBauteilposition == btElementDecke) ClearResults(p);
            auto* ec2 = dynamic_cast<TLoadEC2*>(p.FLoad.get());
            if (ec2 && beton.FBauteilposition == btStreifenFundament && !SameValue(ec2->Fvd_r, ec2->Fvd_l)) {
                // A strip footing carries its load in equal halves on both sides.
                ec2->Fvd_r = ec2->Fvd_l = ec2->FVd / 2;
                ec2->Fvddyn_r = ec2->Fvddyn_l = ec2->FVddyn / 2;
                const auto* eu = dynamic_cast<const TBetonEU*>(&beton);
                const double ue = eu ? eu->FFundamentueberstand_x.GetValueIn(lu_mm) : 0.0;
                const double width = 0.002 * ue + 0.001 * p.FStuetze->FA.GetValueIn(lu_mm);
                // No width leaves no area to spread the load over.
                ec2->FBodenpressung_r = width > 0 ? 2 * ec2->Fvd_r / width : 0.0;
                ec2->FBodenpressung_l = width > 0 ? 2 * ec2->Fvd_l / width : 0.0;
                ClearResults(p);
            }
            if (dynamic_cast<TLoadEU*>(p.FLoad.get())) {
                const TCustomStuetze& s = *p.FStuetze;
                const double spanA = s.FA.GetValueIn(lu_mm) + 2 * s.FRandA.GetValueIn(lu_mm);
                const double spanB = s.FB.GetValueIn(lu_mm) + 2 * s.FRandB.GetValueIn(lu_mm);
                TCustomLoad& l = *p.FLoad;
                if (s.IsRandLinks()) SetIn(l.FLLinks, spanA, lu_mm);
                if (s.IsRandRechts()) SetIn(l.FLRechts, spanA, lu_mm);
                if (s.IsRandOben()) SetIn(l.FLOben, spanB, lu_mm);
                if (s.IsRandUnten()) SetIn(l.FLUnten, spanB, lu_mm);
            }
            if (p.FEinstellung->FAnkeranzahlC == 0) p.FEinstellung->FAnkeranzahlC = 2;
        }
    }

    static void ClearResults(TPZWPosition& p) {
        p.FResultList->SetCurrentResult(nullptr);
        p.FResultList->Clear();
    }

    std::int16_t fUpdateNr;
    std::string fSource;
    bool fInputs = true;
    // The position being read and what its steel-head object tells its results.
    TPZWPosition* FCurrentPosition = nullptr;
    bool FIsStahlpilzVorhanden = false;
    double FStahlpilzbblerforderlich = 0.0;
    double FStahlpilzStegdickeX = 0.0;
    double FStahlpilzStegdickeY = 0.0;
};

}  // namespace

TUnilistFileIOUtils::TUnilistFileIOUtils(TProject& aProject) : FProject(aProject) {}

bool TUnilistFileIOUtils::IsUniListProject(const std::vector<std::uint8_t>& aBytes) {
    TByteStream s(aBytes);
    try {
        DecryptAndUnpackStream(s, "");
    } catch (const EUniListReadError&) {
        return false;
    }
    return HasContainerMagic(s);
}

bool TUnilistFileIOUtils::ConvertFromUnilistFile(const std::filesystem::path& aFileName) {
    std::optional<TBytes> bytes = ReadFileBytes(aFileName);
    if (!bytes) return false;
    return ConvertFromUnilistBytes(std::move(*bytes), aFileName.string());
}

bool TUnilistFileIOUtils::ConvertFromUnilistBytes(std::vector<std::uint8_t> aBytes,
                                                  const std::string& aSourceName) {
    const bool packed = HasPackerFrame(aBytes);
    TByteStream s(std::move(aBytes));
    if (!packed && !HasContainerMagic(s)) return false;
    const std::string damaged = aSourceName + ": the project file of the older program generation is damaged";
    if (packed) {
        try {
            DecryptAndUnpackStream(s, "");
        } catch (const EUniListReadError& e) {
            throw EUnilistImportError(damaged + ": " + e.what());
        }
        if (!HasContainerMagic(s))
            throw EUnilistImportError(damaged + ": the packed content is no container");
    }
    // The byte behind the magic marks a container protected by a password.
    if (s.Size() > 5 && s.Bytes()[5] != 0)
        throw EUnilistImportError(aSourceName +
                                  ": the project file of the older program generation is protected by a "
                                  "password and cannot be imported");

    TUniversalList list(nullptr);
    {
        TStoreErrorsRaised raised;
        try {
            if (!list.LoadFrom_ExternMemoryStream(s, "", true)) throw EUnilistImportError(damaged);
        } catch (const EUniListError& e) {
            throw EUnilistImportError(damaged + ": " + e.what());
        }
    }
    const TUniversalObject* projectObject = list.SearchObjectByName("Project", true, false);
    if (!projectObject) throw EUnilistImportError(aSourceName + ": the container holds no project");

    // Everything is read into a project of its own and taken over only when it was read whole.
    TProject scratch;
    TUnilistReader(list.UpdateNr(), aSourceName).ReadProject(*projectObject, scratch);
    FProject.SetCurrentPosition(nullptr);
    FProject.FBauteil = std::move(scratch.FBauteil);
    FProject.FBauvorhaben = std::move(scratch.FBauvorhaben);
    FProject.FProjektnummer = std::move(scratch.FProjektnummer);
    FProject.FAnschrift = std::move(scratch.FAnschrift);
    FProject.FBearbeiter = std::move(scratch.FBearbeiter);
    FProject.FFileName = std::move(scratch.FFileName);
    FProject.FDate = scratch.FDate;
    std::swap(FProject.FPositions, scratch.FPositions);
    std::swap(FProject.FBestelldaten, scratch.FBestelldaten);
    return true;
}

}  // namespace pzw
