#include "parameter/model/position.h"

#include <utility>

#include "parameter/core/inits.h"
#include "parameter/seams/code_classes.h"
#include "persist/binary_backend.h"
#include "persist/binary_object_reader.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_interceptors.h"
#include "units/unit_system.h"

namespace pzw {

PZW_PERSIST_REGISTER(TPZWPosition, TCustomParameter, "PZWPosition.TPZWPosition") {
    PZW_FIELD(FAnzahl);
    PZW_FIELD(FNumber);
    PZW_FIELD(FBemessungsvorschrift);
    PZW_FIELD(FBemessungsvorschriftAlt);
    PZW_FIELD(FGrafikRotation);
    PZW_FIELD(FKonstruktiveLeisten);
    PZW_FIELD(FManuellAnordnen);
    PZW_FIELD(FStuetze);
    PZW_FIELD(FBeton);
    PZW_FIELD(FLoad);
    PZW_FIELD(FBewehrung);
    PZW_FIELD(FResultList);
    PZW_FIELD(FResultListUS);
    PZW_FIELD(FElementdecke);
    PZW_FIELD(FEinstellung);
    PZW_FIELD(FStahlpilz);
    PZW_FIELD(FPlausibilityList);
    PZW_FIELD(FIsSelected);
}

TPZWPosition::TPZWPosition(TBemessungsvorschriftPZW aBemessungsvorschrift)
    : FBemessungsvorschrift(aBemessungsvorschrift),
      FBemessungsvorschriftAlt(aBemessungsvorschrift),
      FResultList(std::make_unique<TResultListEU>(true)),
      FResultListUS(std::make_unique<TResultListUS>(true)),
      FElementdecke(std::make_unique<TElementdecke>()),
      FEinstellung(std::make_unique<TEinstellung>()),
      FStahlpilz(std::make_unique<TStahlpilz>()),
      FPlausibilityList(std::make_unique<TPlausibilityList>()) {
    CreateClasses();
}

TPZWPosition::~TPZWPosition() {
    // Load, slab and column first: the column's perimeters read the slab and the load.
    FLoad.reset();
    FBeton.reset();
    FStuetze.reset();
}

void TPZWPosition::CreateClasses() {
    // The old objects themselves serve as the copies of their values; they are freed on leaving,
    // also when a step fails.
    std::unique_ptr<TCustomStuetze> oldStuetze = std::move(FStuetze);
    std::unique_ptr<TCustomBeton> oldBeton = std::move(FBeton);
    std::unique_ptr<TCustomLoad> oldLoad = std::move(FLoad);
    std::unique_ptr<TCustomBewehrung> oldBewehrung = std::move(FBewehrung);

    const TBemessungsvorschriftPZW code = FBemessungsvorschrift;
    if (IsSIA2003Code(code)) {
        FStuetze = std::make_unique<TStuetzeSIA2003>();
        FLoad = std::make_unique<TLoadSIA2003>();
        FBewehrung = std::make_unique<TBewehrungSIA>();
        FBeton = std::make_unique<TBetonEU>();
    } else if (IsEC2Code(code)) {
        FStuetze = std::make_unique<TStuetzeEC2>();
        FLoad = std::make_unique<TLoadEC2>();
        FBewehrung = std::make_unique<TBewehrungEU>();
        FBeton = std::make_unique<TBetonEU>();
    } else if (IsSIA2013Code(code)) {
        FStuetze = std::make_unique<TStuetzeSIA2013>();
        FLoad = std::make_unique<TLoadSIA2013>();
        FBewehrung = std::make_unique<TBewehrungSIA>();
        FBeton = std::make_unique<TBetonEU>();
    } else if (IsUSCode(code)) {
        FStuetze = std::make_unique<TStuetzeUS>();
        FLoad = std::make_unique<TLoadUS>();
        FBewehrung = std::make_unique<TBewehrungUS>();
        FBeton = std::make_unique<TBetonUS>();
    } else {
        return;
    }

    FLoad->Initialize();
    FBeton->Initialize();
    FBeton->InitializeEinbindetiefe(code);
    FStuetze->Initialize();
    FStuetze->InitializeC(FBeton->Nutzhoehe());
    FBewehrung->Initialize();
    if (auto* eu = dynamic_cast<TBewehrungEU*>(FBewehrung.get())) {
        eu->InitializeAsxges(FBeton->Nutzhoehe());
        eu->InitializeAsyges(FBeton->Nutzhoehe());
    }

    // What every class of a kind shares first, then what the old and the new class share
    // beyond it (Assign is virtual and copies every level both classes hold).
    if (oldStuetze) FStuetze->TCustomStuetze::Assign(*oldStuetze);
    if (oldBeton) FBeton->TCustomBeton::Assign(*oldBeton);
    if (oldLoad) FLoad->TCustomLoad::Assign(*oldLoad);
    if (oldBewehrung) {
        FBewehrung->TCustomBewehrung::Assign(*oldBewehrung);
        FBewehrung->FMattenbewehrung = false;
        FBewehrung->FStabbewehrung = false;
    }
    const auto both = [](const auto* aOld, const auto* aNew, auto* aTag) {
        using T = std::remove_pointer_t<decltype(aTag)>;
        return dynamic_cast<const T*>(aOld) && dynamic_cast<const T*>(aNew);
    };
    if (both(oldLoad.get(), FLoad.get(), static_cast<TLoadEU*>(nullptr))) FLoad->Assign(*oldLoad);
    if (both(oldBewehrung.get(), FBewehrung.get(), static_cast<TBewehrungEU*>(nullptr)))
        FBewehrung->Assign(*oldBewehrung);
    if (both(oldBeton.get(), FBeton.get(), static_cast<TBetonEU*>(nullptr))) FBeton->Assign(*oldBeton);
    if (both(oldStuetze.get(), FStuetze.get(), static_cast<TStuetzeEC2*>(nullptr)))
        FStuetze->Assign(*oldStuetze);
    InitBiegemomente();
    if (both(oldLoad.get(), FLoad.get(), static_cast<TLoadUS*>(nullptr))) FLoad->Assign(*oldLoad);
    if (both(oldBeton.get(), FBeton.get(), static_cast<TBetonUS*>(nullptr))) FBeton->Assign(*oldBeton);

    // An embedment depth still at the default of the previous family takes the new one.
    const TBemessungsvorschriftPZW alt = FBemessungsvorschriftAlt;
    if ((IsSIACode(alt) && FBeton->Einbindetiefe() == TInits::Beton::EinbindetiefeSIA_()) ||
        (IsEC2Code(alt) && FBeton->Einbindetiefe() == TInits::Beton::EinbindetiefeEC_()))
        FBeton->InitializeEinbindetiefe(code);

    // Openings are stored in the unit they were entered in: convert them on a change between
    // US customary and metric display units.
    if (!IsUSCustomaryCode(alt) && IsUSCustomaryCode(code))
        FBeton->FAussparungen.Convert(lu_mm);
    else if (IsUSCustomaryCode(alt) && !IsUSCustomaryCode(code))
        FBeton->FAussparungen.Convert(lu_in);
}

void TPZWPosition::Initialize() {
    FBemessungsvorschriftAlt = FBemessungsvorschrift;
    FGrafikRotation = gr0;
    FKonstruktiveLeisten = false;
    FManuellAnordnen = false;
    FNumber.clear();
    FAnzahl = 1;
    FIsSelected = false;
    if (!FStuetze) return;  // a value outside the codes holds no code-specific objects
    FBeton->Initialize();
    FStuetze->Initialize();
    FLoad->Initialize();
    FBewehrung->Initialize();
    FElementdecke->Initialize();
    FEinstellung->Initialize();
    FEinstellung->FLeistenanordnung = IsUSCode(FBemessungsvorschrift) ? leaOrthogonal : leaHalfOrthogonal;
    FStahlpilz->Initialize();
    FStuetze->InitializeC(FBeton->Nutzhoehe());
    if (auto* eu = dynamic_cast<TBewehrungEU*>(FBewehrung.get())) {
        eu->InitializeAsxges(FBeton->Nutzhoehe());
        eu->InitializeAsyges(FBeton->Nutzhoehe());
    }
    FElementdecke->InitializeECMode(FBeton->Nutzhoehe(), FBeton->BetondeckungUnten());
    FBeton->InitializeEinbindetiefe(FBemessungsvorschrift);
    CreateClasses();
    CalcSchnitte(TStahlpilzInfo{});
}

void TPZWPosition::Assign(const TPZWPosition& aSource) {
    if (&aSource == this) return;
    if (FStuetze && aSource.FStuetze) FStuetze->Assign(*aSource.FStuetze);
    if (FBeton && aSource.FBeton) FBeton->Assign(*aSource.FBeton);
    if (FLoad && aSource.FLoad) FLoad->Assign(*aSource.FLoad);
    if (FBewehrung && aSource.FBewehrung) FBewehrung->Assign(*aSource.FBewehrung);
    FResultList->Assign(*aSource.FResultList);
    FResultListUS->Assign(*aSource.FResultListUS);
    FElementdecke->Assign(*aSource.FElementdecke);
    FEinstellung->Assign(*aSource.FEinstellung);
    FStahlpilz->Assign(*aSource.FStahlpilz);
    FPlausibilityList->Assign(*aSource.FPlausibilityList);
    FAnzahl = aSource.FAnzahl;
    FNumber = aSource.FNumber;
    FBemessungsvorschrift = aSource.FBemessungsvorschrift;
    FBemessungsvorschriftAlt = aSource.FBemessungsvorschriftAlt;
    FGrafikRotation = aSource.FGrafikRotation;
    FKonstruktiveLeisten = aSource.FKonstruktiveLeisten;
    FManuellAnordnen = aSource.FManuellAnordnen;
}

void TPZWPosition::SetBemessungsvorschrift(TBemessungsvorschriftPZW aValue) {
    if (SwitchBemessungsvorschrift(aValue)) CalcSchnitte(TStahlpilzInfo{});
}

bool TPZWPosition::SwitchBemessungsvorschrift(TBemessungsvorschriftPZW aValue) {
    const TBemessungsvorschriftPZW previous = FBemessungsvorschrift;
    FBemessungsvorschriftAlt = previous;
    FBemessungsvorschrift = aValue;
    UpdateUnitSystem();
    if (aValue == previous) return false;
    CreateClasses();
    ReinitPosition();
    // The orthogonal arrangement of the North American codes is none of the European ones.
    if (FEinstellung && FStuetze) FEinstellung->FLeistenanordnung = LayableLeistenanordnung();
    return true;
}

TLeistenanordnung TPZWPosition::LayableLeistenanordnung() const {
    const TLeistenanordnung stored = FEinstellung->FLeistenanordnung;
    if (!IsBemessungsvorschriftEU() || !FStuetze) return stored;
    if (FStuetze->IsWandDurchgehend()) return stored == leaOrthogonal ? leaHalfOrthogonalWand : stored;
    return stored == leaAngular || stored == leaHalfOrthogonal ? stored : leaHalfOrthogonal;
}

void TPZWPosition::UpdateUnitSystem() const {
    if (FBemessungsvorschrift > bvCSAA23_3_04_SI) return;
    SwitchUnitSystem(IsUSCustomaryCode(FBemessungsvorschrift));
}

const TCustomResult* TPZWPosition::CurrentResult() const {
    if (IsBemessungsvorschriftEU()) return FResultList->CurrentResult();
    return FResultListUS->CurrentResult();
}

bool TPZWPosition::IsBerechnet() const {
    return FResultList->IsBerechnet(FBemessungsvorschrift) || FResultListUS->IsBerechnet();
}

bool TPZWPosition::IsPrintableLong() const {
    return IsBerechnet() && FPlausibilityList->IsOk(pmtResult);
}

bool TPZWPosition::IsPrintableShort() const {
    if (!IsPrintableLong()) return false;
    const TCustomResult* current = CurrentResult();
    if (!current) return false;
    const TResultKind kind = current->FResultKind;
    return kind != rkPZWNichtMoeglich && kind != rkPZWNichtMoeglichStahlpilz &&
           kind != rkPZWNichtMoeglichElementdecke;
}

bool TPZWPosition::IsStahlpilzVorhanden() const {
    const TCustomResultEU* current = FResultList->CurrentResult();
    if (!current) return false;
    if (const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(current))
        return sia->FStahlpilzResult && sia->FStahlpilzResult->FIsVorhanden;
    if (const auto* ec = dynamic_cast<const TResultEC2*>(current))
        return ec->FStahlpilzResult && ec->FStahlpilzResult->FIsVorhanden;
    return false;
}

void TPZWPosition::CalcSchnitte(const TStahlpilzInfo& aStahlPilzInfo) {
    if (!FStuetze) return;
    const TSchnitteBuilder build = TCodeClasses::SchnitteBuilder(FBemessungsvorschrift);
    if (!build) return;
    ++fRebuildCounts.Schnitte;
    build(*this, IsBemessungsvorschriftEU() ? aStahlPilzInfo : TStahlpilzInfo{});
}

void TPZWPosition::RebuildSchnitte() {
    CalcSchnitte(GetStahlPilzInfo());
}

TStahlpilzInfo TPZWPosition::GetStahlPilzInfo() const {
    TStahlpilzInfo info;
    if (IsStahlpilzVorhanden()) {
        info.IsVorhanden = true;
        info.Points = FStahlpilz->Points();
    }
    return info;
}

bool TPZWPosition::CanStahlpilz() const {
    if (!FStuetze) return false;
    const bool innerShape =
        FStuetze->IsInnen() && (FStuetze->IsEckig() || FStuetze->IsRund() || FStuetze->IsOval());
    const TBauteilposition member = FBeton->FBauteilposition;
    if (IsBemessungsvorschriftSIA262_2013())
        return innerShape && (member == btMassivDecke || member == btFundamentPlatte);
    if (IsBemessungsvorschriftETA()) return innerShape && member == btMassivDecke;
    return false;
}

int TPZWPosition::GetAnzahlSchienen(const std::string& aTyp) const {
    const TCustomResultEU* current = FResultList->CurrentResult();
    if (!current || !current->FReportDataList) return 0;
    int count = 0;
    const TReportDataList& list = *current->FReportDataList;
    for (std::size_t i = 0; i < list.Count(); ++i)
        if (list[i]->FSchieneTyp == aTyp) count += list[i]->FSchieneAnzahl;
    return count;
}

// ---- byte form ----

const TPersistInstanceOptions& TPZWPosition::BytesInstanceOptions() {
    // The same options as the result stream: fields, nested instances, never create, type names
    // of list items.
    return ResultStreamInstanceOptions();
}

TPersistSaveOptions TPZWPosition::BytesSaveOptions() {
    TPersistSaveOptions options;
    options.Compression = pscUncompressed;
    options.Text = psoCompact;
    return options;
}

void TPZWPosition::SwapContents(TPZWPosition& aOther) noexcept {
    std::swap(FAnzahl, aOther.FAnzahl);
    std::swap(FNumber, aOther.FNumber);
    std::swap(FBemessungsvorschrift, aOther.FBemessungsvorschrift);
    std::swap(FBemessungsvorschriftAlt, aOther.FBemessungsvorschriftAlt);
    std::swap(FGrafikRotation, aOther.FGrafikRotation);
    std::swap(FKonstruktiveLeisten, aOther.FKonstruktiveLeisten);
    std::swap(FManuellAnordnen, aOther.FManuellAnordnen);
    std::swap(FStuetze, aOther.FStuetze);
    std::swap(FBeton, aOther.FBeton);
    std::swap(FLoad, aOther.FLoad);
    std::swap(FBewehrung, aOther.FBewehrung);
    std::swap(FResultList, aOther.FResultList);
    std::swap(FResultListUS, aOther.FResultListUS);
    std::swap(FElementdecke, aOther.FElementdecke);
    std::swap(FEinstellung, aOther.FEinstellung);
    std::swap(FStahlpilz, aOther.FStahlpilz);
    std::swap(FPlausibilityList, aOther.FPlausibilityList);
    std::swap(FIsSelected, aOther.FIsSelected);
}

namespace {
TBemessungsvorschriftPZW ReadCode(TPersist& aPersist, const TPersistValue_Object& aNode, const char* aKey,
                                  TBemessungsvorschriftPZW aMissing);
std::unique_ptr<TPZWPosition> ReadDirect(std::span<const std::uint8_t> aBytes,
                                         TBemessungsvorschriftPZW aMissing);
}  // namespace

bool TPZWPosition::LoadFromBytes(std::span<const std::uint8_t> aBytes) {
    RegisterPositionInterceptor();
    // Bytes in the form the position writes are read without their value tree; any other form
    // (or a failure) is read again the general way, which also gives every error its answer.
    std::unique_ptr<TPZWPosition> scratch = ReadDirect(aBytes, FBemessungsvorschrift);
    if (scratch) {
        SwapContents(*scratch);
        return true;
    }
    return LoadFromBytesThroughTree(aBytes);
}

bool TPZWPosition::LoadFromBytesThroughTree(std::span<const std::uint8_t> aBytes) {
    RegisterPositionInterceptor();
    std::unique_ptr<TPZWPosition> scratch;
    try {
        TPersist engine;
        TPersistValue_Object* root = nullptr;
        if (!TPersist_Binary::PersistObject_LoadFromBytes(aBytes, &engine, root)) return false;
        // The scratch starts with the stored code (checked as the reader checks it): the reader's
        // change of code is then no change, and the classes of this position's code are neither
        // converted nor given perimeters of their default values, which the stored ones replace.
        scratch = std::make_unique<TPZWPosition>(
            ReadCode(engine, *root, "FBemessungsvorschrift", FBemessungsvorschrift));
        if (!TPersist::Object_LoadFromPersistObject(root, *scratch, BytesInstanceOptions())) return false;
    } catch (const EPositionBytesError&) {
        return false;
    } catch (const EPersistenceError&) {
        return false;
    } catch (const EConvertError&) {
        return false;
    } catch (const EPersistReadError&) {
        return false;
    } catch (const EPersistDecompressError&) {
        return false;
    }
    if (!scratch->FStuetze || !scratch->FBeton || !scratch->FLoad || !scratch->FBewehrung) return false;
    SwapContents(*scratch);
    return true;
}

namespace {

// The nested objects of the position and the kind of node each must be when present.
struct TPositionNodeKind {
    const char* Key;
    bool IsObject;  // else an object list, written as an array or as an object with its items
};
constexpr TPositionNodeKind cPositionNodes[] = {
    {"FStuetze", true},           {"FBeton", true},        {"FLoad", true},
    {"FBewehrung", true},         {"FElementdecke", true}, {"FEinstellung", true},
    {"FStahlpilz", true},         {"FResultList", false},  {"FResultListUS", false},
    {"FPlausibilityList", false},
};

TBemessungsvorschriftPZW ReadCode(TPersist& aPersist, const TPersistValue_Object& aNode, const char* aKey,
                                  TBemessungsvorschriftPZW aMissing) {
    const TPersistValue* value = aNode.GetValueByKey(aKey);
    if (!value) return aMissing;
    TBemessungsvorschriftPZW code = bvSIA;
    if (!aPersist.TryToValue(value, code) || code > bvCSAA23_3_04_SI)
        throw EPositionBytesError(std::string("Position bytes: ") + aKey + " is no design code");
    return code;
}

class TPZWPositionInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                                const TPersistMember*,
                                const TPersistInstanceOptions& aInstanceOptions) override {
        TPersistValue_Object& node = aName ? *aParent.Add_Object(*aName) : aParent;
        Persist().Persist_InstanceValues(node, aInstance, aInstanceOptions, true);
    }
    void Load_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                             const TPersistMember*,
                             const TPersistInstanceOptions& aInstanceOptions) override {
        TPersistValue_Object* node = aName ? aParent.Get_Object(*aName) : &aParent;
        if (!node) return;
        auto& position = static_cast<TPZWPosition&>(aInstance);
        std::size_t next = 0;
        for (const TPositionNodeKind& entry : cPositionNodes) {
            const TPersistValue* value = node->GetValueByKey(entry.Key, next);
            if (!value) continue;
            const TPersistValueKind kind = value->Kind();
            const bool fits =
                kind == TPersistValueKind::Object || (!entry.IsObject && kind == TPersistValueKind::Array);
            if (!fits)
                throw EPositionBytesError(std::string("Position bytes: ") + entry.Key +
                                          " is of the wrong kind");
        }
        const TBemessungsvorschriftPZW code = ReadCode(Persist(), *node, "FBemessungsvorschrift", bvEC2);
        const TBemessungsvorschriftPZW alt = ReadCode(Persist(), *node, "FBemessungsvorschriftAlt", code);
        position.SetBemessungsvorschrift(code);
        position.CreateClasses();
        // Nothing is created while reading: the steel head's outline set, which a new head
        // lacks until it is initialised, is made here when the bytes hold one.
        if (const TPersistValue_Object* head = node->Get_Object("FStahlpilz"))
            if (head->Get_Object("FKonturLists") && !position.FStahlpilz->FKonturLists)
                position.FStahlpilz->FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>();
        Persist().Load_InstanceValues(*node, aInstance, aInstanceOptions, true);
        // Both code fields are read directly; keep them to the values checked above.
        position.FBemessungsvorschrift = code;
        position.FBemessungsvorschriftAlt = alt;
    }
};

// What the interceptor's Load_InstanceValues does, read by the direct reader. The code is read
// first to make the position with it; the kinds of the nested objects need no check of their own,
// since the reader takes a nested object only where it finds one, and makes the steel head's
// outline set where the bytes hold one for it.
std::unique_ptr<TPZWPosition> ReadDirect(std::span<const std::uint8_t> aBytes,
                                         TBemessungsvorschriftPZW aMissing) {
    TPersist engine;
    TBinaryObjectReader reader(engine, aBytes);
    if (!reader.Usable() || engine.GetInstanceInterceptorClass(TPZWPosition::StaticClass(), nullptr) !=
                                InstanceInterceptorClass<TPZWPositionInterceptor>())
        return nullptr;
    TBemessungsvorschriftPZW code = aMissing;
    TBemessungsvorschriftPZW alt = aMissing;
    // Both codes as ReadCode takes them; a missing one, or one that is no design code, is left to
    // the general way.
    for (const auto& [key, target] :
         {std::pair{"FBemessungsvorschrift", &code}, std::pair{"FBemessungsvorschriftAlt", &alt}}) {
        const TPersistValuePtr value = reader.RootValue(key);
        if (!value || !engine.TryToValue(value.get(), *target) || *target > bvCSAA23_3_04_SI) return nullptr;
    }
    // The general read switches the display units only where it gets as far as the code.
    const TUnitSystemState units;
    auto position = std::make_unique<TPZWPosition>(code);
    position->SetBemessungsvorschrift(code);
    position->CreateClasses();
    TObject* head = position->FStahlpilz.get();
    const auto makeOutlines = [head](TObject& aOwner, const TPersistMember& aMember) {
        if (&aOwner == head && aMember.Name == "FKonturLists")
            static_cast<TStahlpilz&>(aOwner).FKonturLists =
                std::make_unique<catalogue::TStProfil_KonturLists>();
    };
    if (!reader.LoadRootValues(*position, TPZWPosition::BytesInstanceOptions(), makeOutlines) ||
        !position->FStuetze || !position->FBeton || !position->FLoad || !position->FBewehrung) {
        units.Restore();
        return nullptr;
    }
    position->FBemessungsvorschrift = code;
    position->FBemessungsvorschriftAlt = alt;
    return position;
}

}  // namespace

TBytes TPZWPosition::SaveToBytes() {
    RegisterPositionInterceptor();
    return TPersist_Binary::Object_SaveToBytes(*this, BytesInstanceOptions(), BytesSaveOptions());
}

void RegisterPositionInterceptor() {
    static const bool registered = [] {
        TPersist::Register_Global_InstanceInterceptor(TPZWPosition::StaticClass(),
                                                      InstanceInterceptorClass<TPZWPositionInterceptor>());
        return true;
    }();
    (void)registered;
}

namespace {
// Registered when the module starts, before any position is read or written.
[[maybe_unused]] const bool cPositionInterceptorRegistered = (RegisterPositionInterceptor(), true);
}  // namespace

}  // namespace pzw
