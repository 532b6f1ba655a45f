/*
 * Imports a project saved in the older container format into the current project model. The bytes
 * are recognised by their magic or packer id, unpacked, loaded as a tree of typed objects with
 * numbered properties, and walked by a reader that fills a scratch project position by position.
 * Within a position the order matters: results come last because they use the geometry, settings
 * and steel-head values read before. Repairs run once the positions are read, and only then does
 * the target project take over the contents. Bytes of another format give false, while damaged or
 * password-protected ones raise EUnilistImportError.
 */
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
#include "parameter/model/project.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/json_parser.h"
#include "persist/persist_exceptions.h"
#include "persist/storage_files.h"
#include "units/quantities.h"
#include "units/unit_system.h"

namespace pzw {

namespace {

// Type ids of the objects of an older project.
constexpr std::int32_t kTypPositionsOld = 0;  // a position below the project, update numbers 0 to 2
// Type ids count anew below each parent: 1 is the order data below the positions object, the
// column below a position, the openings below the concrete and the rail strings below a result. An
// id therefore means something only together with the parent it is looked up in.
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
    // Null entries of the list are skipped, so a place in the result need not be the index in the
    // child list.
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

// Restores the display units of the metric or the US customary set found at construction,
// unless dismissed.
class TDisplayUnitsKept {
  public:
    // Only the length unit is asked: inches stand for the US customary set, and any other unit
    // makes the destructor restore the metric set.
    TDisplayUnitsKept() : fUSCustomary(TLengthValue::GlobalUnit == lu_in) {}
    // Takes effect when an exception leaves the scope before Dismiss was called, which is how a
    // refused import ends.
    ~TDisplayUnitsKept() {
        if (!fDismissed) SwitchUnitSystem(fUSCustomary);
    }
    TDisplayUnitsKept(const TDisplayUnitsKept&) = delete;
    TDisplayUnitsKept& operator=(const TDisplayUnitsKept&) = delete;
    void Dismiss() { fDismissed = true; }

  private:
    bool fUSCustomary;
    bool fDismissed = false;
};

bool HasContainerMagic(const TByteStream& aStream) {
    const std::vector<std::uint8_t>& b = aStream.Bytes();
    // The magic stands in bytes 1 to 4, behind one leading byte, hence the minimum of 5 bytes. It
    // is copied out because that offset is not aligned for a 32-bit read.
    if (b.size() < 5) return false;
    std::int32_t magic = 0;
    std::memcpy(&magic, b.data() + 1, sizeof magic);
    return magic == kUniListMagic;
}

bool HasPackerFrame(const std::vector<std::uint8_t>& aBytes) {
    // At least 8 bytes are asked for, although only the first 4, the packer id, are compared.
    if (aBytes.size() < 8) return false;
    std::int32_t id = 0;
    std::memcpy(&id, aBytes.data(), sizeof id);
    return id == kPackerIdLzrw1Kh || id == kPackerIdLzh;
}

// The steel head of an SIA 262:2013 position sized anew for its load, as on reading a project
// file: the profile of the result's steel-head profile id, then, when the current result has a
// head, x and y from the required perimeter.
void RecomputeStahlpilzSIA2013(TPZWPosition& aPosition, const TCustomResultSIA2013& aResult) {
    TStahlpilz& head = *aPosition.FStahlpilz;
    // A result without steel-head data falls back to the profile id of the position's own head.
    const std::int32_t id = aResult.FStahlpilzResult ? aResult.FStahlpilzResult->FProfilID : head.FProfilID;
    if (!head.FKonturLists) head.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(id);
    // The profile is loaded before the sizing, so that the head is sized with the section of this
    // id and not with the one it held before.
    catalogue::LoadProfilByID(id, *head.FUProfil, head.FKonturLists.get());
    if (aPosition.IsStahlpilzVorhanden()) aPosition.SizeStahlpilzSIA2013();
}

// Reads the object tree of one older project into a project that nobody else sees yet.
class TUnilistReader {
  public:
    TUnilistReader(std::int16_t aUpdateNr, std::string aSource)
        : fUpdateNr(aUpdateNr), fSource(std::move(aSource)) {}

    // The header texts are read in any case, the positions only when there is a place for them.
    // The order of the final steps is fixed: the positions are cleared, read, and then repaired as
    // a whole.
    void ReadProject(const TUniversalObject& aProjectObject, TProject& aProject) {
        // The positions object: the project's first child of type 2; in containers before update
        // number 3 the positions below the project itself are appended to it.
        const TUniversalObject* positionen = FirstChild(aProjectObject, kTypPositionen);
        std::vector<const TUniversalObject*> positions;
        if (positionen) positions = Children(*positionen);
        // Update numbers 0 to 2 can hold positions in both places. With 2 children below the
        // positions object and 3 old ones below the project, the list has 5 entries, the old ones
        // last.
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

        // A newer container without a positions object is accepted with its header data alone; an
        // older one goes on, since its positions may lie below the project.
        if (!positionen && !old) return;
        // The object that holds the order data is not a position.
        const TUniversalObject* bestelldaten =
            positionen ? FirstChild(*positionen, kTypBestelldaten) : nullptr;
        aProject.FPositions->Clear();
        // The order data is a child of the positions object and so is in this list too. It is told
        // apart by its address, since the old positions come from another parent with its own type
        // ids.
        for (const TUniversalObject* p : positions)
            if (p != bestelldaten) ReadPosition(*p, *aProject.FPositions);
        if (bestelldaten) ReadBestelldaten(*bestelldaten, *aProject.FBestelldaten);
        PostProcess(*aProject.FPositions);
    }

  private:
    // ---- property access ----

    [[noreturn]] void Malformed(const TUniversalObject& aObject, std::int32_t aID,
                                const std::string& aWhat) const {
        // Every refusal of the reader passes through here, so a message carries the source name,
        // the object's name and type, and the property id needed to find the place in the
        // container.
        throw EUnilistImportError(fSource + ": " + aWhat + " (object \"" + aObject.Name() + "\", type " +
                                  std::to_string(aObject.TypID()) + ", property " + std::to_string(aID) +
                                  ")");
    }

    [[noreturn]] void NoMember(const TUniversalObject& o, std::int32_t id, std::string_view aType,
                               long long aOrdinal) const {
        // Shared by the enumeration reader and by the result kind, which has a narrower limit than
        // its enumeration.
        std::string what(aType);
        what.append(" has no member with the ordinal ").append(std::to_string(aOrdinal));
        Malformed(o, id, what);
    }

    std::string Text(const TUniversalObject& o, std::int32_t id) const {
        // This and the following readers start from an empty or zero value and do not test the
        // getter's answer, so a property the getter does not fill gives that value and no error.
        std::string v;
        o.GetShortProperty_Text(id, v);
        return v;
    }
    bool Boolean(const TUniversalObject& o, std::int32_t id, bool aDefault = false) const {
        bool v = false;
        // The default replaces a property that is not there; a stored false stays false even when
        // the default is true.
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
        // The default is returned before the finiteness test, which concerns stored values only.
        if (!o.GetShortProperty_Double(id, v)) return aDefault;
        // fInputs is false while results are read, so a NaN or an infinity in an old result does
        // not stop the import, whereas one in a load or a dimension does.
        if (fInputs && !std::isfinite(v)) Malformed(o, id, "an input value is not a finite number");
        return v;
    }
    double Date(const TUniversalObject& o, std::int32_t id) const {
        double v = 0.0;
        o.GetShortProperty_Date(id, v);
        // The test is written as a negated range so that a NaN, which fails every comparison, is
        // refused too. The upper bound is exclusive: 2958465.75, an evening time on the last day
        // of 9999, passes and 2958466 does not. A date left at 0 passes as 1899-12-30.
        if (!(v >= kFirstDay && v < kLastDay)) Malformed(o, id, "a date lies outside the years 1 to 9999");
        return v;
    }
    // A member of E from its ordinal; an ordinal without a member is malformed data.
    template <DomainEnum E>
    E Enum(const TUniversalObject& o, std::int32_t id, long long aOrdinal) const {
        // Nothing is cast unchecked: the ordinal is looked up first, so a field never holds a
        // value outside its enumeration.
        const std::optional<E> v = EnumFromOrdinal<E>(aOrdinal);
        if (!v) NoMember(o, id, EnumTypeName<E>(), aOrdinal);
        return *v;
    }
    template <DomainEnum E>
    E Enum(const TUniversalObject& o, std::int32_t id) const {
        // With LongInt starting from 0, a property that is not filled selects the member with the
        // ordinal 0, or is refused if there is none.
        return Enum<E>(o, id, LongInt(o, id));
    }

    // Fields of one kind from their property ids, for the tables of the older layout.
    template <class T>
    using TFields = std::initializer_list<std::pair<std::int32_t, double T::*>>;
    template <class T>
    void Doubles(const TUniversalObject& o, T& aTarget, TFields<T> aFields) const {
        // Each pair names a property id and the member that takes it: {1, &E::FVd} stores property
        // 1 in FVd. Callers name T themselves, because the object passed may be of a class derived
        // from the one that owns the members.
        for (const auto& [id, field] : aFields) aTarget.*field = Double(o, id);
    }
    // Quantities stored as plain numbers in aUnit.
    template <class T, class Q, class U>
    void Quantities(const TUniversalObject& o, T& aTarget,
                    std::initializer_list<std::pair<std::int32_t, Q T::*>> aFields, U aUnit) const {
        // The unit must be the one the container used, not the one on display: {2, &S::FA} with
        // lu_mm turns a stored 300 into 300 mm. A value that is not there becomes 0 in that unit.
        for (const auto& [id, field] : aFields) SetIn(aTarget.*field, Double(o, id), aUnit);
    }

    // ---- positions ----

    void ReadPosition(const TUniversalObject& o, TPZWPositions& aPositions) {
        // The design code is read before anything else, as the position is created for it and its
        // parts are later told apart by their class.
        const auto code = Enum<TBemessungsvorschriftPZW>(o, 100);
        TPZWPosition& p = *aPositions.NewPosition(code);
        // Kept for the rail strings, which are read several calls deeper and need the position's
        // settings.
        FCurrentPosition = &p;
        // The steel-head values are reset for each position; otherwise one without a steel-head
        // object would pass on those of the position before it.
        FIsStahlpilzVorhanden = false;
        FStahlpilzbblerforderlich = FStahlpilzStegdickeX = FStahlpilzStegdickeY = 0.0;
        p.SetBemessungsvorschrift(code);
        p.FAnzahl = LongInt(o, 2);
        p.FNumber = Text(o, 1);
        p.FGrafikRotation = Enum<TGrafikRotation90>(o, 101);
        p.FKonstruktiveLeisten = Boolean(o, 102);
        p.FManuellAnordnen = Boolean(o, 103);
        // Only remembered here: the index can be resolved once the result list has been filled.
        const std::int32_t currentResult = LongInt(o, 104);
        // The reads below dereference the parts of the position, so this call stays ahead of them
        // and behind the setting of the code.
        p.CreateClasses();

        if (const auto* c = FirstChild(o, kTypStuetze)) ReadStuetze(*c, *p.FStuetze);
        if (const auto* c = FirstChild(o, kTypBeton)) ReadBeton(*c, *p.FBeton);
        if (const auto* c = FirstChild(o, kTypLoad)) ReadLoad(*c, *p.FLoad);
        if (const auto* c = FirstChild(o, kTypBewehrung)) ReadBewehrung(*c, *p.FBewehrung);
        if (const auto* c = FirstChild(o, kTypElementdecke)) ReadElementdecke(*c, *p.FElementdecke);
        if (const auto* c = FirstChild(o, kTypEinstellung)) ReadEinstellung(*c, *p.FEinstellung);
        if (const auto* c = FirstChild(o, kTypStahlpilz)) ReadStahlpilz(*c, *p.FStahlpilz);
        // Results come last although their type id, 5, is lower than that of the settings and the
        // steel head. They are created from the column's sides and type and the concrete's
        // effective depth, and they take the rail arrangement and the steel-head values read
        // above.
        if (const auto* c = FirstChild(o, kTypResults)) ReadResults(*c, p);

        TResultListEU& results = *p.FResultList;
        // An index outside the list selects nothing: with 3 results, 0 to 2 are accepted, while -1
        // and 3 leave the current result as it is.
        if (currentResult >= 0 && static_cast<std::size_t>(currentResult) < results.Count()) {
            TCustomResultEU* current = results[static_cast<std::size_t>(currentResult)];
            results.SetCurrentResult(current);
            // Only a result of this class with a checked steel head is sized anew; other codes
            // keep what was read.
            if (const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(current);
                sia && p.FStahlpilz->FIsChecked)
                RecomputeStahlpilzSIA2013(p, *sia);
        }
    }

    void ReadStuetze(const TUniversalObject& o, TCustomStuetze& s) const {
        s.FTyp = Enum<TStuetzentyp>(o, 1);
        // The low byte holds the edges; every bit is a member.
        s.FRaender = TStuetzeRaenderSet::FromByte(static_cast<std::uint8_t>(LongInt(o, 7) & 0xFF)).value();
        using S = TCustomStuetze;
        Quantities<S, TLengthRecord>(
            o, s, {{2, &S::FA}, {3, &S::FB}, {4, &S::FC}, {5, &S::FRandA}, {6, &S::FRandB}}, lu_mm);
        // The class of the part decides what is read, not the presence of the property: for
        // another code the cast gives null and property 8 is ignored.
        if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(&s)) ec2->FQuerkraftbereicheBemessen = Boolean(o, 8);
    }

    void ReadBeton(const TUniversalObject& o, TCustomBeton& b) const {
        b.FBauteilposition = Enum<TBauteilposition>(o, 1);
        b.FBetonGuete = Enum<TBetonGuete>(o, 3);
        b.FAussparungManuell = Boolean(o, 8);
        using B = TCustomBeton;
        Quantities<B, TLengthValue>(o, b,
                                    {{9, &B::FDeltaUKritManuell},
                                     {10, &B::FDeltaUaManuell},
                                     {2, &B::FPlattendicke},
                                     {4, &B::FBetondeckungOben},
                                     {5, &B::FBetondeckungUnten},
                                     {11, &B::FNutzhoehe_dx},
                                     {12, &B::FNutzhoehe_dy},
                                     {13, &B::FEinbindetiefe}},
                                    lu_mm);
        // The fields from here on exist only in the European concrete class; for other codes these
        // properties are passed over.
        if (auto* eu = dynamic_cast<TBetonEU*>(&b)) {
            eu->FEinwirkungsdauer = Enum<TEinwirkungsdauerType>(o, 17);
            eu->FDruckstrebenwinkel = Enum<TDruckstrebenwinkel>(o, 18);
            SetIn(eu->FFugenbreite, Double(o, 7), lu_mm);
            Quantities<TBetonEU, TLengthValue>(o, *eu,
                                               {{14, &TBetonEU::FFundamentueberstand_x},
                                                {15, &TBetonEU::FFundamentueberstand_y},
                                                {16, &TBetonEU::FGroesstkorn}},
                                               lu_mm);
        }
        // Without an openings object the list is left as it was created; with one it is cleared
        // first, so that only stored openings remain.
        if (const auto* openings = FirstChild(o, kTypAussparungen)) {
            b.FAussparungen.Clear();
            for (const TUniversalObject* c : Children(*openings)) {
                TAussparung& a = *b.FAussparungen.NewAussparung();
                a.FAussparungstyp = Enum<TAussparungsTyp>(*c, 1);
                TByteStream* outline = nullptr;
                // An opening without an outline stream is accepted and keeps the outline it was
                // created with. A stream that is there but does not load completely refuses the
                // whole import. The stream is borrowed from the object and not freed here.
                if (c->GetShortProperty_Stream(2, outline) && outline &&
                    !a.FList.LoadFromSream(std::span<const std::uint8_t>(outline->Bytes())))
                    Malformed(*c, 2, "the outline of an opening is cut short");
            }
            // The outlines were stored in millimetres.
            b.FAussparungen.Convert(lu_mm);
        }
    }

    void ReadLoad(const TUniversalObject& o, TCustomLoad& l) const {
        using L = TCustomLoad;
        // The load's lengths are stored in metres and its area in square metres, unlike the column
        // and the concrete, which use millimetres.
        Quantities<L, TLengthValue>(
            o, l, {{2, &L::FLLinks}, {3, &L::FLRechts}, {4, &L::FLOben}, {5, &L::FLUnten}}, lu_m);
        SetIn(l.FLasteinleitungsflaeche, Double(o, 14), su_m2);
        auto* eu = dynamic_cast<TLoadEU*>(&l);
        // A load of a code without the European class ends here with its lengths and its area
        // only.
        if (!eu) return;
        using E = TLoadEU;
        Doubles<E>(o, *eu,
                   {{1, &E::FVd}, {7, &E::FVddyn}, {6, &E::FBodenpressung}, {9, &E::FMdx}, {10, &E::FMdy}});
        eu->FErdbebenbelastung = Boolean(o, 8);
        if (auto* sia = dynamic_cast<TCustomLoadSIA*>(eu)) {
            // Here a missing value does not mean 0: 0.9 is used when the container has no property
            // 17.
            sia->FKe = Double(o, 17, 0.9);
            sia->FBetaMode = Enum<TBetaModeType>(o, 13);
        }
        if (auto* sia2003 = dynamic_cast<TLoadSIA2003*>(eu))
            sia2003->FKoeffizientKe = Enum<TKoeffizientKeType>(o, 11);
        if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(eu)) {
            using S = TLoadSIA2013;
            Doubles<S>(o, *sia2013, {{18, &S::FMsdx}, {19, &S::FMsdy}, {20, &S::FRsx}, {21, &S::FRsy}});
            sia2013->FPlattenrotation = Enum<TPlattenrotationType>(o, 22);
        }
        if (auto* ec2 = dynamic_cast<TLoadEC2*>(eu)) {
            using C = TLoadEC2;
            // The same property 13 as in the SIA branch, but stored in the EC2 class's own field.
            ec2->FBetaMode = Enum<TBetaModeType>(o, 13);
            Doubles<C>(o, *ec2,
                       {{12, &C::FBeta},
                        {15, &C::FMEdxErweitert},
                        {16, &C::FMEdyErweitert},
                        {23, &C::Fvd_r},
                        {24, &C::Fvd_l},
                        {25, &C::Fvddyn_r},
                        {26, &C::Fvddyn_l},
                        {27, &C::FBodenpressung_r},
                        {28, &C::FBodenpressung_l},
                        {29, &C::FBewehrterBereich_r},
                        {30, &C::FBewehrterBereich_l}});
        }
    }

    void ReadBewehrung(const TUniversalObject& o, TCustomBewehrung& r) const {
        r.FMattenbewehrung = Boolean(o, 1);
        r.FStabbewehrung = Boolean(o, 2);
        using R = TCustomBewehrung;
        Quantities<R, TLengthValue>(o, r,
                                    {{10, &R::FStabbewehrung1_dx},
                                     {11, &R::FStabbewehrung1_ax},
                                     {12, &R::FStabbewehrung1_dy},
                                     {13, &R::FStabbewehrung1_ay}},
                                    lu_mm);
        // The bar areas go in as square millimetres, next to the diameters and spacings in
        // millimetres read above.
        Quantities<R, TSurfaceValue>(o, r, {{6, &R::FStabbewehrung1_Asx}, {7, &R::FStabbewehrung1_Asy}},
                                     su_mm2);
        r.FStahlsorte = Enum<TStahlsorteType>(o, 28);
        r.FMattensorte = Enum<TMattensorteType>(o, 3);
        auto* eu = dynamic_cast<TBewehrungEU*>(&r);
        // The second bar layer, the ratios and the collapse reinforcement below belong to the
        // European class, so other codes stop after the steel and mesh grades.
        if (!eu) return;
        using E = TBewehrungEU;
        Quantities<E, TSurfaceValue>(o, *eu, {{8, &E::FStabbewehrung2_Asx}, {9, &E::FStabbewehrung2_Asy}},
                                     su_mm2);
        Quantities<E, TLengthValue>(o, *eu,
                                    {{14, &E::FStabbewehrung2_dx},
                                     {15, &E::FStabbewehrung2_ax},
                                     {16, &E::FStabbewehrung2_dy},
                                     {17, &E::FStabbewehrung2_ay}},
                                    lu_mm);
        // These fields are plain doubles and take the stored number unchanged; no unit is attached
        // or converted.
        Doubles<E>(o, *eu,
                   {{4, &E::FMattenbewehrung_Asx},
                    {5, &E::FMattenbewehrung_Asy},
                    {19, &E::FRho},
                    {20, &E::FKollapsbewehrung_dx},
                    {21, &E::FKollapsbewehrung_ax},
                    {22, &E::FKollapsbewehrung_dy},
                    {23, &E::FKollapsbewehrung_ay},
                    {24, &E::FBiegebewehrung_Asxges},
                    {25, &E::FBiegebewehrung_Asyges},
                    {29, &E::FRhoX},
                    {30, &E::FRhoY},
                    {32, &E::FDintx},
                    {33, &E::FDinty},
                    {34, &E::FSintx},
                    {35, &E::FSinty},
                    {37, &E::FRhoXErforderlich},
                    {38, &E::FRhoYErforderlich}});
        eu->FEingabeAbstand1 = Enum<TEingabeAbstandType>(o, 26);
        eu->FEingabeAbstand2 = Enum<TEingabeAbstandType>(o, 27);
        eu->FSicherungTotaleinsturz = Boolean(o, 31);
        eu->FBetaTotaleinsturz = Enum<TBewehrungsneigungswinkelType>(o, 36);
    }

    void ReadElementdecke(const TUniversalObject& o, TElementdecke& e) const {
        e.FBezeichnung = Text(o, 101);
        e.FBetonOberflaeche = Enum<TBetonOberflaecheType>(o, 102);
        using E = TElementdecke;
        Doubles<E>(o, e,
                   {{103, &E::FBetonReibbeiwert},
                    {104, &E::FBetonBeiwert_c},
                    {105, &E::FBetonBeiwert_v},
                    {106, &E::FAbzugsfaehigeLast},
                    {108, &E::Fz}});
        e.FAbzugsfaehigeLastManuell = Boolean(o, 107);
        e.FECMode = Enum<TECMode>(o, 109);
        e.FAusrichtung = Enum<TAusrichtung>(o, 110);
        // Both girders have the same property layout and share one reader; only the type id tells
        // which is which. A girder that is not stored keeps the values it was created with.
        if (const auto* c = FirstChild(o, kTypMontagegittertraeger))
            ReadGittertraeger(*c, *e.FMontagegittertraeger);
        if (const auto* c = FirstChild(o, kTypSchubgittertraeger))
            ReadGittertraeger(*c, *e.FSchubgittertraeger);
    }

    void ReadGittertraeger(const TUniversalObject& o, TGittertraeger& g) const {
        g.FTyp = Enum<TGittertraegerType>(o, 1);
        g.FEnable = Boolean(o, 2);
        using G = TGittertraeger;
        Doubles<G>(o, g,
                   {{3, &G::FDurchmesserUntergurt},
                    {4, &G::FDurchmesserObergurt},
                    {5, &G::FDurchmesserDiagonalstab},
                    {6, &G::FTraegerbreite},
                    {7, &G::FTraegerhoehe},
                    {8, &G::FAbstandDiagonalen},
                    {9, &G::FAbstandGittertraeger},
                    {10, &G::FDiagonalstabStreckgrenze},
                    {11, &G::FNeigungswinkel},
                    {12, &G::FWiderstand}});
        const std::string guid = Text(o, 13);
        // The GUID is zeroed first, so an empty text means no catalogue type. A text that is there
        // but does not parse refuses the import, with the conversion error turned into one that
        // names the object.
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
        // A 0 read here is not final: the repairs after reading turn it into 2.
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

    // Not const, unlike the readers of the other parts: four values of the old steel-head object
    // belong to the results in the current model and are parked in the reader until those are
    // read.
    void ReadStahlpilz(const TUniversalObject& o, TStahlpilz& s) {
        s.FIsChecked = Boolean(o, 1);
        s.FProfilID = LongInt(o, 2);
        s.FVSPTyp = Enum<TVSPType>(o, 3);
        using S = TStahlpilz;
        Quantities<S, TLengthRecord>(
            o, s, {{8, &S::FStegabstandasx}, {9, &S::FStegabstandasy}, {11, &S::Fbbl}, {12, &S::Ftbl}},
            lu_mm);
        s.FIsFlachblech = Boolean(o, 13);
        s.FPilzauflagerung = Enum<TPilzauflagerung>(o, 14);
        // Kept for the position's results.
        FIsStahlpilzVorhanden = Boolean(o, 16);
        FStahlpilzbblerforderlich = Double(o, 15);
        FStahlpilzStegdickeX = Double(o, 6);
        FStahlpilzStegdickeY = Double(o, 7);
        // None of these four is read from the container, so they are set to their off state: no
        // user dimensions and no forced steel head.
        s.FIsUserParameter = false;
        SetIn(s.FPilzbreiteUser, 0.0, lu_mm);
        SetIn(s.FStegdickeUser, 0.0, lu_mm);
        s.FForceStahlpilz = false;
        // An id of 0 loads profile 3, so that the head has a section and contours to work with.
        // FProfilID itself stays 0.
        const std::int32_t profile = s.FProfilID != 0 ? s.FProfilID : 3;
        // The contour lists are made for exactly the id that is loaded next; both must name the
        // same profile.
        s.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(profile);
        catalogue::LoadProfilByID(profile, *s.FUProfil, s.FKonturLists.get());
    }

    void ReadBestelldaten(const TUniversalObject& o, TBestelldaten& b) const {
        b.FIngenieurbuero = Text(o, 1);
        b.FBauunternehmen = Text(o, 2);
        b.FListeNummer = Text(o, 3);
        b.FPlanNummer = Text(o, 4);
        // Both dates must lie in the valid range even when their enabled flags, read below, are
        // false.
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
        // No result is current while the list is refilled; the position picks one by its stored
        // index afterwards.
        list.SetCurrentResult(nullptr);
        // Stored results may hold values that are not finite, so the check on inputs is lifted for
        // them and set again after the loop. If a result is refused in between, the whole reader
        // is discarded, so the flag needs no guard.
        fInputs = false;
        for (const TUniversalObject* c : Children(o)) {
            // A new result is built from the column and concrete read before, not from the stored
            // result; its stored values are filled in afterwards.
            TCustomResultEU* r = list.NewResult(p.Bemessungsvorschrift(), p.FStuetze->A(), p.FStuetze->B(),
                                                p.FStuetze->FTyp, p.FBeton->Nutzhoehe());
            if (!r) break;  // the codes without European results
            ReadResult(*c, *r);
        }
        fInputs = true;
    }

    // Reads what the result classes share first, then the rail strings, and last the values of the
    // particular code, chosen by the class that NewResult made.
    void ReadResult(const TUniversalObject& o, TCustomResultEU& r) {
        // Before update number 4 the rail strings could lie below the result itself; they
        // belong behind those of its rail-string list.
        std::vector<const TUniversalObject*> strings;
        if (const auto* list = FirstChild(o, kTypStranglist)) strings = Children(*list);
        // With 4 strings in the list and 2 below the result, 6 are read, the list's first. Outside
        // update numbers 1 to 3, children of type 0 are ignored.
        if (fUpdateNr >= 1 && fUpdateNr <= 3)
            for (const TUniversalObject* s : ChildrenOfType(o, kTypStrangOld)) strings.push_back(s);

        // The property ids follow the older layout and have no order here; each must stay paired
        // with its field.
        r.FAnkeranzahlReduziert = Boolean(o, 66);
        r.FAnkertyp = Text(o, 22);
        r.FAnzahlKurzeStraenge = LongInt(o, 27);
        r.FAnzahlLangeStraenge = LongInt(o, 26);
        r.FAnzahlStraenge = LongInt(o, 25);
        r.FAutoresult = Boolean(o, 70);
        r.FChangedGeometrie = Boolean(o, 39);
        r.FErhoehungLeistenlaenge = Boolean(o, 67);
        r.FKurzeSchienenMoeglich = Boolean(o, 21);
        r.Fnc = LongInt(o, 81);
        // The older layout ends its result kinds with the element slab's; a later kind is none of
        // its members.
        const long long kind = LongInt(o, 8);
        // Tested ahead of the general check, since the enumeration has later members that it would
        // accept. A negative ordinal passes here and is refused by Enum in the next step.
        if (kind > EnumOrdinal(rkPZWNichtMoeglichElementdecke))
            NoMember(o, 8, EnumTypeName<TResultKind>(), kind);
        r.FResultKind = Enum<TResultKind>(o, 8, kind);
        r.FVerlegeart = Enum<TVerlegeart>(o, 85);
        r.FZweiterAbstand = LongInt(o, 64);
        using C = TCustomResult;
        using V = TCustomResultEUValues;
        // The values sit in two classes, so they need two tables: a table can name only members
        // that its class has.
        Doubles<C>(o, r,
                   {{123, &C::FAuslastung},
                    {19, &C::FBereichAussen},
                    {9, &C::FBereichC},
                    {18, &C::FBereichD},
                    {82, &C::FSigmasd}});
        Doubles<V>(o, r,
                   {{28, &V::FAsc},
                    {32, &V::FFaktorNachweisMoeglich},
                    {13, &V::FMaxAnkerabstand},
                    {31, &V::FRhoErdbeben},
                    {30, &V::FRhoErdbebenErf},
                    {15, &V::FVrdAnker}});
        SetIn(r.FApzw, Double(o, 56), su_mm2);
        Quantities<C, TLengthValue>(o, r, {{115, &C::FAnkerdurchmesser}, {6, &C::Fu1}, {11, &C::Fu2}}, lu_mm);
        // Whole millimetres.
        SetIn(r.FErsterAbstand, LongInt(o, 52), lu_mm);
        SetIn(r.FErsterAnker, LongInt(o, 65), lu_mm);
        SetIn(r.Fls, LongInt(o, 16), lu_mm);

        // The strings must be read before the next test, which counts them.
        ReadStraenge(strings, *r.FSchienenstrangList);
        // A result of kind rkPZWErforderlich has to have rail strings. One without any is set to
        // rkNichtBerechnet, so it does not pass for a finished design.
        if (r.FResultKind == rkPZWErforderlich && r.FSchienenstrangList->Count() == 0)
            r.FResultKind = rkNichtBerechnet;

        // These are separate tests and not a chain, because a result can match more than one: each
        // class found adds its own values.
        if (auto* sia = dynamic_cast<TCustomResultSIA2003*>(&r)) ReadSIA2003(o, *sia);
        if (auto* sia = dynamic_cast<TCustomResultSIA2013*>(&r)) ReadSIA2013(o, *sia);
        if (auto* ec2 = dynamic_cast<TResultEC2*>(&r)) ReadEC2(o, *ec2);
        if (auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&r)) {
            ReadZulassung(o, r, *column->FItems);
            const auto* zones = FirstChild(o, kTypStranglistQuerkraft);
            // When there is no second list an empty one is passed, so that the target is cleared
            // all the same.
            ReadStraenge(zones ? Children(*zones) : std::vector<const TUniversalObject*>{},
                         *column->FStranglistQuerkraft);
        }
        if (auto* wall = dynamic_cast<TResultEC2_Z90_9_901Wand*>(&r)) ReadZulassung(o, r, *wall->FItems);
    }

    void ReadSIA2003(const TUniversalObject& o, TCustomResultSIA2003& r) const {
        using V = TCustomResultEUValues;
        Doubles<V>(o, r,
                   {{14, &V::FEta},
                    {71, &V::Fkg},
                    {2, &V::Fkr},
                    {37, &V::FkrAussen},
                    {34, &V::FkrMitBewehrung},
                    {4, &V::Fm0d},
                    {5, &V::FmRd},
                    {3, &V::Fry},
                    {38, &V::FryAussen},
                    {35, &V::FryMitBewehrung},
                    {36, &V::FVrdeffAussen},
                    {33, &V::FVrdeffMitBewehrung},
                    {1, &V::FVrdeffOhneBewehrung}});
        // FVd is set by each code's reader from the same property 7, since the field is reached
        // through the particular result class.
        r.FVd = Double(o, 7);
        r.FVdout = Double(o, 10);
    }

    void ReadSIA2013(const TUniversalObject& o, TCustomResultSIA2013& r) const {
        using V = TCustomResultEUValues;
        Doubles<V>(o, r,
                   {{80, &V::FAsmin},
                    {121, &V::Fcv},
                    {84, &V::Fdva},
                    {20, &V::Fke},
                    {71, &V::Fkg},
                    {2, &V::Fkr},
                    {74, &V::Fpsi},
                    {72, &V::Fpsix},
                    {73, &V::Fpsiy},
                    {75, &V::FmRdx},
                    {76, &V::FmRdy},
                    {46, &V::Fvrdc},
                    {48, &V::Fvrdmax},
                    {78, &V::Fuint},
                    {79, &V::FVres},
                    {49, &V::Fvrdca}});
        r.FVd = Double(o, 7);
        TStahlpilzResultSIA& head = *r.FStahlpilzResult;
        // The JSON text goes in first and the four values from the position's steel head after it,
        // so the latter win wherever both hold a value. In a position without a steel-head object
        // they are false and 0.
        LoadJson(o, 86, head);
        head.FIsVorhanden = FIsStahlpilzVorhanden;
        head.Fbblerforderlich = FStahlpilzbblerforderlich;
        head.FStegdickeX = FStahlpilzStegdickeX;
        head.FStegdickeY = FStahlpilzStegdickeY;
    }

    void ReadEC2(const TUniversalObject& o, TResultEC2& r) const {
        using V = TCustomResultEUValues;
        Doubles<V>(
            o, r,
            {{80, &V::FAsmin},   {40, &V::Fr1},         {61, &V::FrOut},           {59, &V::FAcrit},
             {60, &V::FAout},    {42, &V::Fbeta},       {51, &V::Fbetared},        {54, &V::FCRdcCrit},
             {58, &V::FCRdcout}, {68, &V::FCRkcCrit},   {83, &V::FCRkcCritMitPZW}, {122, &V::FCRdcCritMitPZW},
             {14, &V::FEta},     {57, &V::FFaktorvmin}, {43, &V::Fkappa},          {44, &V::Frho1},
             {88, &V::Frhoout},  {69, &V::Fvedred},     {47, &V::Fvedbeta},        {50, &V::Fvedbetaa},
             {45, &V::Fvmin},    {46, &V::Fvrdc},       {49, &V::Fvrdca},          {48, &V::Fvrdmax}});
        r.FVd = Double(o, 7);
        // Only x and y are stored; the point lies in the plane with z = 0.
        r.FW1 = TPoint3D{Double(o, 62), Double(o, 63), 0.0};
        LoadJson(o, 87, *r.FElementDeckenResult);
    }

    void ReadZulassung(const TUniversalObject& o, TCustomResultEU& r,
                       TResultEC2_Z90_9_901ItemList& aItems) const {
        // Column and wall results share this reader. Property 120 is used twice: its text is kept
        // as it stands in FEC_ZResult and is also parsed into the items.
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
        // A missing or empty text is not an error and leaves the object as it was created.
        if (json.empty()) return;
        try {
            // The three kinds of exception caught here are turned into an import error that names
            // the object and property; any other kind passes through unchanged.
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
            // The string is created with the arrangement from the position's settings, which is
            // why those are read before the results. The string's own stored arrangement replaces
            // it a few steps on.
            TSchienenstrang& s = *aList.NewStrang(FCurrentPosition->FEinstellung->FLeistenanordnung);
            s.FIndexVerlegebereich = LongInt(*so, 1);
            s.FAngle = Double(*so, 2);
            s.FM = TPoint3D{Double(*so, 3), Double(*so, 4), Double(*so, 5)};
            // The only flag here that defaults to true: a string without property 6 counts as a
            // standard rail.
            s.FStandardschiene = Boolean(*so, 6, true);
            s.FEinVerlegebereich = Boolean(*so, 7);
            s.FGroupIndex = LongInt(*so, 8);
            s.FLeistenanordnung = Enum<TLeistenanordnung>(*so, 9);
            s.FMaxAbstandC = Double(*so, 10);
            TAnkerschienenList& rails = s.SchienenList();
            rails.Clear();
            // Type ids are not looked at below a string: each of its children is read as a rail,
            // and each child of a rail as a stud.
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
                    // The zone is stored as a byte, not as a 32-bit number like the other
                    // enumerations, so it is fetched separately and then passes the same ordinal
                    // check.
                    std::uint8_t bereich = 0;
                    ao->GetShortProperty_Byte(3, bereich);
                    a.FBereich = Enum<TVerlegebereich>(*ao, 3, bereich);
                    a.FDurchmesserMax = Double(*ao, 4);
                }
            }
        }
        // Sorting waits until the strings, rails and studs are filled, so that it sees the stored
        // values and not those of new objects.
        aList.Sort();
    }

    // ---- repairs after reading ----

    void PostProcess(TPZWPositions& aPositions) const {
        // Works on positions that are fully read, because each repair compares or combines several
        // parts, such as the load with the column and the concrete.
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
                // The footing's width in metres from millimetres: twice the overhang plus the
                // column side. With 400 mm and 300 mm it is 0.8 + 0.3 = 1.1, and a half load of
                // 250 gives a pressure of 2 * 250 / 1.1, about 454.5.
                const double width = 0.002 * ue + 0.001 * p.FStuetze->FA.GetValueIn(lu_mm);
                // No width leaves no area to spread the load over.
                ec2->FBodenpressung_r = width > 0 ? 2 * ec2->Fvd_r / width : 0.0;
                ec2->FBodenpressung_l = width > 0 ? 2 * ec2->Fvd_l / width : 0.0;
                // The stored results were calculated with the unequal loads and no longer fit.
                ClearResults(p);
            }
            if (dynamic_cast<TLoadEU*>(p.FLoad.get())) {
                const TCustomStuetze& s = *p.FStuetze;
                // The span is the column side plus its edge distance on both sides: 300 mm with
                // 100 mm gives 500 mm. Left and right edges take the span from A, upper and lower
                // edges the one from B.
                const double spanA = s.FA.GetValueIn(lu_mm) + 2 * s.FRandA.GetValueIn(lu_mm);
                const double spanB = s.FB.GetValueIn(lu_mm) + 2 * s.FRandB.GetValueIn(lu_mm);
                TCustomLoad& l = *p.FLoad;
                // Only sides that are edges of the slab are overwritten; the others keep the
                // stored length.
                if (s.IsRandLinks()) SetIn(l.FLLinks, spanA, lu_mm);
                if (s.IsRandRechts()) SetIn(l.FLRechts, spanA, lu_mm);
                if (s.IsRandOben()) SetIn(l.FLOben, spanB, lu_mm);
                if (s.IsRandUnten()) SetIn(l.FLUnten, spanB, lu_mm);
            }
            // A count of 0, which is also what a missing property reads as, becomes 2.
            if (p.FEinstellung->FAnkeranzahlC == 0) p.FEinstellung->FAnkeranzahlC = 2;
        }
    }

    static void ClearResults(TPZWPosition& p) {
        // The current result is let go before the list is emptied, so it never points to a result
        // that is gone.
        p.FResultList->SetCurrentResult(nullptr);
        p.FResultList->Clear();
    }

    // Decides which older layouts apply: below 3 for positions under the project, 1 to 3 for
    // strings under a result, below 2 for element-slab results.
    std::int16_t fUpdateNr;
    std::string fSource;
    // True while inputs are read; ReadResults clears it for the span of the results.
    bool fInputs = true;
    // The position being read and what its steel-head object tells its results.
    TPZWPosition* FCurrentPosition = nullptr;
    bool FIsStahlpilzVorhanden = false;
    double FStahlpilzbblerforderlich = 0.0;
    double FStahlpilzStegdickeX = 0.0;
    double FStahlpilzStegdickeY = 0.0;
};

}  // namespace

// Only the reference is kept, so the project must outlive this object.
TUnilistFileIOUtils::TUnilistFileIOUtils(TProject& aProject) : FProject(aProject) {}

bool TUnilistFileIOUtils::IsUniListProject(const std::vector<std::uint8_t>& aBytes) {
    // Works on a copy, as unpacking changes the stream. Neither the password byte nor the content
    // behind the magic is examined, so a yes does not promise that the import will succeed.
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
    // A file that cannot be read gives false, the same answer as a file of another format.
    if (!bytes) return false;
    return ConvertFromUnilistBytes(std::move(*bytes), aFileName.string());
}

bool TUnilistFileIOUtils::ConvertFromUnilistBytes(std::vector<std::uint8_t> aBytes,
                                                  const std::string& aSourceName) {
    // Must be asked before the bytes are moved into the stream in the next step.
    const bool packed = HasPackerFrame(aBytes);
    TByteStream s(std::move(aBytes));
    // Neither a packer frame nor the magic means another format, and the caller gets false. From
    // here on the format is certain, so every failure is raised as an error.
    if (!packed && !HasContainerMagic(s)) return false;
    const std::string damaged = aSourceName + ": the project file of the older program generation is damaged";
    if (packed) {
        try {
            DecryptAndUnpackStream(s, "");
        } catch (const EUniListReadError& e) {
            throw EUnilistImportError(damaged + ": " + e.what());
        }
        // After unpacking the magic is required: a packer id at the start can occur by chance or
        // come from a damaged file.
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
        // The store raises its refusals on this thread instead of showing them: the import
        // reports them itself, once, with the file's name.
        const TStoreErrorsRaised raised;
        try {
            // The store reports failure in two ways, by a false answer or by an exception; both
            // become the same import error, the second with its reason added.
            if (!list.LoadFrom_ExternMemoryStream(s, "", true)) throw EUnilistImportError(damaged);
        } catch (const EUniListError& e) {
            throw EUnilistImportError(damaged + ": " + e.what());
        }
    }
    // The tree may hold other objects, so the project is found by its name. A container that loads
    // but has none is refused.
    const TUniversalObject* projectObject = list.SearchObjectByName("Project", true, false);
    if (!projectObject) throw EUnilistImportError(aSourceName + ": the container holds no project");

    // Everything is read into a project of its own and taken over only when it was read whole.
    // Reading positions switches the display units to their codes; a refused import switches
    // them back.
    TProject scratch;
    {
        // Created before the reader runs, so that it records the display units that were active
        // before the first position switched them.
        TDisplayUnitsKept units;
        TUnilistReader(list.UpdateNr(), aSourceName).ReadProject(*projectObject, scratch);
        // Reached only when the whole project was read; the units then follow the new current
        // position below.
        units.Dismiss();
    }
    // The target project is untouched up to here, so a refusal further up leaves it as it was. The
    // file name taken over is the one stored in the container, not the path that was read.
    FProject.FBauteil = std::move(scratch.FBauteil);
    FProject.FBauvorhaben = std::move(scratch.FBauvorhaben);
    FProject.FProjektnummer = std::move(scratch.FProjektnummer);
    FProject.FAnschrift = std::move(scratch.FAnschrift);
    FProject.FBearbeiter = std::move(scratch.FBearbeiter);
    FProject.FFileName = std::move(scratch.FFileName);
    FProject.FDate = scratch.FDate;
    // The swap hands the former positions and order data to the scratch project, which destroys
    // them on return.
    std::swap(FProject.FPositions, scratch.FPositions);
    std::swap(FProject.FBestelldaten, scratch.FBestelldaten);
    // The first position is current, with the display units of its code.
    FProject.SetCurrentPosition(FProject.FPositions->Count() > 0 ? (*FProject.FPositions)[0] : nullptr);
    return true;
}

}  // namespace pzw
