#include "data/project_file_io.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "data/project_file_copy.h"
#include "data/unilist_file_io_utils.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/json_backends.h"
#include "persist/json_form.h"
#include "persist/json_parser.h"
#include "persist/persist.h"
#include "persist/persist_arena.h"
#include "persist/persist_lists.h"
#include "persist/storage_files.h"
#include "persist/storage_utf8.h"
#include "persist/storage_zlib.h"
#include "persist/thread_kept_buffer.h"
#include "persist/worker_threads.h"

namespace pzw {

// The copy helpers by name: a using-directive would open their namespace to the files after this
// one in its batch.
using project_file::CopyQuantity;
using project_file::SetInGlobalUnit;
using project_file::ToWhole;
using project_file::TPlainCopy;
using project_file::TQuantityCopy;

namespace {

// Fields, nested instances, never create, type names in object lists (01 01 00 02).
const TPersistInstanceOptions& FileInstanceOptions() {
    static const TPersistInstanceOptions options = TPersistInstanceOptions::Create(
        pidFields, pinIncludedNestedInstances, picNeverCreate, pitSaveTypeInObjectList);
    return options;
}

bool IsZeroValue(double aValue) {
    return std::abs(aValue) <= 1e-12;
}

// ---- order data, settings, element slab ----

void CopyBestelldaten(TBestelldaten_IOV1& s, TBestelldaten& m, bool aRead) {
    const TPlainCopy copy{aRead};
    copy(s.FIngenieurbuero, m.FIngenieurbuero);
    copy(s.FBauunternehmen, m.FBauunternehmen);
    copy(s.FListeNummer, m.FListeNummer);
    copy(s.FPlanNummer, m.FPlanNummer);
    copy(s.FBestelldatum, m.FBestelldatum);
    copy(s.FBestelltDurch, m.FBestelltDurch);
    copy(s.FLiefertermin, m.FLiefertermin);
    copy(s.FLieferadresse, m.FLieferadresse);
    copy(s.FTelefonBaustelle, m.FTelefonBaustelle);
    copy(s.FBestelldatumEnabled, m.FBestelldatumEnabled);
    copy(s.FLieferdatumEnabled, m.FLieferdatumEnabled);
}

void CopyEinstellung(TEinstellung_IOV1& s, TEinstellung& m, bool aRead) {
    const TPlainCopy copy{aRead};
    copy(s.FVerlegeart, m.FVerlegeart);
    copy(s.FAnkerdurchmesser, m.FAnkerdurchmesser);
    copy(s.FAnkeranzahlC, m.FAnkeranzahlC);
    copy(s.FZwischenelemente, m.FZwischenelemente);
    copy(s.FPositionSchienen, m.FPositionSchienen);
    copy(s.FIsAeussererRundschnittCRkc, m.FIsAeussererRundschnittCRkc);
    copy(s.FIsInnererRundschnittCRkc, m.FIsInnererRundschnittCRkc);
    copy(s.FLeistenanordnung, m.FLeistenanordnung);
    copy(s.FAeussererRundschnittCRkc, m.FAeussererRundschnittCRkc);
    copy(s.FInnererRundschnittCRkc, m.FInnererRundschnittCRkc);
    copy(s.FAbstandhalter, m.FAbstandhalter);
    copy(s.FAnkerLaengeRundungstype, m.FAnkerLaengeRundungstype);
}

void CopyGittertraeger(TGittertraeger_IOV1& s, TGittertraeger& m, bool aRead) {
    const TPlainCopy copy{aRead};
    copy(s.FTyp, m.FTyp);
    copy(s.FEnable, m.FEnable);
    copy(s.FDurchmesserUntergurt, m.FDurchmesserUntergurt);
    copy(s.FDurchmesserObergurt, m.FDurchmesserObergurt);
    copy(s.FDurchmesserDiagonalstab, m.FDurchmesserDiagonalstab);
    copy(s.FTraegerbreite, m.FTraegerbreite);
    copy(s.FTraegerhoehe, m.FTraegerhoehe);
    copy(s.FAbstandDiagonalen, m.FAbstandDiagonalen);
    copy(s.FAbstandGittertraeger, m.FAbstandGittertraeger);
    copy(s.FDiagonalstabStreckgrenze, m.FDiagonalstabStreckgrenze);
    copy(s.FWiderstand, m.FWiderstand);
    copy(s.FNeigungswinkel, m.FNeigungswinkel);
    copy(s.FGUID, m.FGUID);
}

void CopyElementdecke(TElementdecke_IOV1& s, TElementdecke& m, bool aRead) {
    const TPlainCopy copy{aRead};
    if (m.FMontagegittertraeger) CopyGittertraeger(*s.FMontagegittertraeger, *m.FMontagegittertraeger, aRead);
    if (m.FSchubgittertraeger) CopyGittertraeger(*s.FSchubgittertraeger, *m.FSchubgittertraeger, aRead);
    copy(s.FAusrichtung, m.FAusrichtung);
    copy(s.FBezeichnung, m.FBezeichnung);
    copy(s.FBetonOberflaeche, m.FBetonOberflaeche);
    copy(s.FBetonReibbeiwert, m.FBetonReibbeiwert);
    copy(s.FBetonBeiwert_c, m.FBetonBeiwert_c);
    copy(s.FBetonBeiwert_v, m.FBetonBeiwert_v);
    copy(s.FAbzugsfaehigeLast, m.FAbzugsfaehigeLast);
    copy(s.FAbzugsfaehigeLastManuell, m.FAbzugsfaehigeLastManuell);
    copy(s.Fz, m.Fz);
    copy(s.FECMode, m.FECMode);
}

// ---- column, slab, loads, reinforcement ----

void WriteStuetze(TStuetze_IOV1& s, const TCustomStuetze& m) {
    s.FTyp = m.FTyp;
    s.FRaender = m.FRaender;
    // The column's dimensions are written in the current display unit.
    SetInGlobalUnit(s.FA, m.A());
    SetInGlobalUnit(s.FB, m.B());
    SetInGlobalUnit(s.FC, m.C());
    SetInGlobalUnit(s.FRandA, m.RandA());
    SetInGlobalUnit(s.FRandB, m.RandB());
    if (const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(&m))
        s.FQuerkraftbereicheBemessen = ec2->FQuerkraftbereicheBemessen;
}

void ReadStuetze(TStuetze_IOV1& s, TCustomStuetze& m) {
    m.FTyp = s.FTyp;
    m.FRaender = s.FRaender;
    CopyQuantity(m.FA, s.FA);
    CopyQuantity(m.FB, s.FB);
    CopyQuantity(m.FC, s.FC);
    CopyQuantity(m.FRandA, s.FRandA);
    CopyQuantity(m.FRandB, s.FRandB);
    if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(&m))
        ec2->FQuerkraftbereicheBemessen = s.FQuerkraftbereicheBemessen;
}

void CopyBeton(TBeton_IOV1& s, TCustomBeton& m, bool aRead) {
    const TQuantityCopy q{aRead};
    const TPlainCopy p{aRead};
    if (aRead) {
        m.FAussparungen.Clear();
        for (const auto& item : s.FAussparungen->FItems) {
            TAussparung* a = m.FAussparungen.NewAussparung();
            a->SetTyp(item->FTyp);
            a->FList.Clear();
            for (const TPoint3D& point : item->FBorder->FItems) a->FList.Add(point);
        }
    } else {
        s.FAussparungen->Clear();
        for (int i = 0; i < m.FAussparungen.Count(); ++i) {
            const TAussparung& a = m.FAussparungen[i];
            auto* item = s.FAussparungen->Add(std::make_unique<TAussparung_IOV1>());
            item->FTyp = a.Typ();
            for (int k = 0; k < a.FList.Count(); ++k) item->FBorder->Add(a.FList[k]);
        }
    }
    q(s.FPlattendicke, m.FPlattendicke);
    q(s.FBetondeckungOben, m.FBetondeckungOben);
    q(s.FBetondeckungUnten, m.FBetondeckungUnten);
    q(s.FNutzhoehe_dx, m.FNutzhoehe_dx);
    q(s.FNutzhoehe_dy, m.FNutzhoehe_dy);
    q(s.FDeltaUKritManuell, m.FDeltaUKritManuell);
    q(s.FDeltaUaManuell, m.FDeltaUaManuell);
    q(s.FEinbindetiefe, m.FEinbindetiefe);
    p(s.FBauteilposition, m.FBauteilposition);
    p(s.FBetonGuete, m.FBetonGuete);
    p(s.FAussparungManuell, m.FAussparungManuell);
    if (auto* eu = dynamic_cast<TBetonEU*>(&m)) {
        p(s.FEinwirkungsdauer, eu->FEinwirkungsdauer);
        p(s.FDruckstrebenwinkel, eu->FDruckstrebenwinkel);
        q(s.FFugenbreite, eu->FFugenbreite);
        q(s.FFundamentueberstand_x, eu->FFundamentueberstand_x);
        q(s.FFundamentueberstand_y, eu->FFundamentueberstand_y);
        q(s.FGroesstkorn, eu->FGroesstkorn);
    }
    if (auto* us = dynamic_cast<TBetonUS*>(&m)) {
        q(s.FPrestress, us->FPrestress);
        p(s.FConcreteType, us->FConcreteType);
    }
}

void CopyLoad(TLoad_IOV1& s, TCustomLoad& m, bool aRead) {
    const TQuantityCopy q{aRead};
    const TPlainCopy p{aRead};
    q(s.FLLinks, m.FLLinks);
    q(s.FLRechts, m.FLRechts);
    q(s.FLOben, m.FLOben);
    q(s.FLUnten, m.FLUnten);
    q(s.FLasteinleitungsflaeche, m.FLasteinleitungsflaeche);
    if (auto* eu = dynamic_cast<TLoadEU*>(&m)) {
        p(s.FVd, eu->FVd);
        p(s.FVddyn, eu->FVddyn);
        p(s.FBodenpressung, eu->FBodenpressung);
        p(s.FErdbebenbelastung, eu->FErdbebenbelastung);
        p(s.FMdx, eu->FMdx);
        p(s.FMdy, eu->FMdy);
    }
    if (auto* sia = dynamic_cast<TCustomLoadSIA*>(&m)) {
        p(s.FKe, sia->FKe);
        p(s.FBetaMode, sia->FBetaMode);
    }
    if (auto* sia2003 = dynamic_cast<TLoadSIA2003*>(&m)) p(s.FKoeffizientKe, sia2003->FKoeffizientKe);
    if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(&m)) {
        p(s.FMsdx, sia2013->FMsdx);
        p(s.FMsdy, sia2013->FMsdy);
        p(s.FRsx, sia2013->FRsx);
        p(s.FRsy, sia2013->FRsy);
        p(s.FPlattenrotation, sia2013->FPlattenrotation);
    }
    if (auto* ec2 = dynamic_cast<TLoadEC2*>(&m)) {
        p(s.FBeta, ec2->FBeta);
        p(s.FBetaMode, ec2->FBetaMode);
        p(s.FMEdxErweitert, ec2->FMEdxErweitert);
        p(s.FMEdyErweitert, ec2->FMEdyErweitert);
        p(s.Fvd_r, ec2->Fvd_r);
        p(s.Fvd_l, ec2->Fvd_l);
        p(s.Fvddyn_r, ec2->Fvddyn_r);
        p(s.Fvddyn_l, ec2->Fvddyn_l);
        p(s.FBodenpressung_r, ec2->FBodenpressung_r);
        p(s.FBodenpressung_l, ec2->FBodenpressung_l);
        p(s.FBewehrterBereich_r, ec2->FBewehrterBereich_r);
        p(s.FBewehrterBereich_l, ec2->FBewehrterBereich_l);
    }
    if (auto* us = dynamic_cast<TLoadUS*>(&m)) {
        q(s.FV_u, us->FV_u);
        q(s.FM_ux, us->FM_ux);
        q(s.FM_uy, us->FM_uy);
        q(s.FSigma_u, us->FSigma_u);
        p(s.FIsSeismic, us->FIsseismic);
        q(s.Fv_ur, us->Fv_ur);
        q(s.Fv_ul, us->Fv_ul);
        q(s.Fl_Sr, us->Fl_Sr);
        q(s.Fl_Sl, us->Fl_Sl);
    }
}

void CopyBewehrung(TBewehrung_IOV1& s, TCustomBewehrung& m, bool aRead) {
    const TQuantityCopy q{aRead};
    const TPlainCopy p{aRead};
    p(s.FMattenbewehrung, m.FMattenbewehrung);
    p(s.FStabbewehrung, m.FStabbewehrung);
    q(s.FStabbewehrung1_ax, m.FStabbewehrung1_ax);
    q(s.FStabbewehrung1_ay, m.FStabbewehrung1_ay);
    q(s.FStabbewehrung1_dx, m.FStabbewehrung1_dx);
    q(s.FStabbewehrung1_dy, m.FStabbewehrung1_dy);
    q(s.FStabbewehrung1_Asx, m.FStabbewehrung1_Asx);
    q(s.FStabbewehrung1_Asy, m.FStabbewehrung1_Asy);
    p(s.FStahlsorte, m.FStahlsorte);
    p(s.FMattensorte, m.FMattensorte);
    auto* eu = dynamic_cast<TBewehrungEU*>(&m);
    if (!eu) return;
    p(s.FEingabeAbstand1, eu->FEingabeAbstand1);
    p(s.FEingabeAbstand2, eu->FEingabeAbstand2);
    p(s.FMattenbewehrung_Asx, eu->FMattenbewehrung_Asx);
    p(s.FMattenbewehrung_Asy, eu->FMattenbewehrung_Asy);
    q(s.FStabbewehrung2_Asx, eu->FStabbewehrung2_Asx);
    q(s.FStabbewehrung2_Asy, eu->FStabbewehrung2_Asy);
    q(s.FStabbewehrung2_dx, eu->FStabbewehrung2_dx);
    q(s.FStabbewehrung2_ax, eu->FStabbewehrung2_ax);
    q(s.FStabbewehrung2_dy, eu->FStabbewehrung2_dy);
    q(s.FStabbewehrung2_ay, eu->FStabbewehrung2_ay);
    p(s.FBiegebewehrung_Asxges, eu->FBiegebewehrung_Asxges);
    p(s.FBiegebewehrung_Asyges, eu->FBiegebewehrung_Asyges);
    p(s.FRhoX, eu->FRhoX);
    p(s.FRhoY, eu->FRhoY);
    p(s.FRho, eu->FRho);
    p(s.FKollapsbewehrung_dx, eu->FKollapsbewehrung_dx);
    p(s.FKollapsbewehrung_ax, eu->FKollapsbewehrung_ax);
    p(s.FKollapsbewehrung_dy, eu->FKollapsbewehrung_dy);
    p(s.FKollapsbewehrung_ay, eu->FKollapsbewehrung_ay);
    p(s.FSicherungTotaleinsturz, eu->FSicherungTotaleinsturz);
    p(s.FDintx, eu->FDintx);
    p(s.FDinty, eu->FDinty);
    p(s.FSintx, eu->FSintx);
    p(s.FSinty, eu->FSinty);
    p(s.FBetaTotaleinsturz, eu->FBetaTotaleinsturz);
    p(s.FRhoXErforderlich, eu->FRhoXErforderlich);
    p(s.FRhoYErforderlich, eu->FRhoYErforderlich);
}

void WriteStahlpilz(TStahlpilz_IOV1& s, const TStahlpilz& m) {
    s.FIsChecked = m.FIsChecked;
    s.FProfilID = m.FProfilID;
    s.FVSPTyp = m.FVSPTyp;
    s.FStegabstandasx = m.FStegabstandasx.GetValueIn(lu_mm);
    s.FStegabstandasy = m.FStegabstandasy.GetValueIn(lu_mm);
    s.Fbbl = m.Fbbl.GetValueIn(lu_mm);
    s.Ftbl = m.Ftbl.GetValueIn(lu_mm);
    s.FIsFlachblech = m.FIsFlachblech;
    s.FPilzauflagerung = m.FPilzauflagerung;
    s.FIsUserParameter = m.FIsUserParameter;
    s.FVSPTypUser = m.FVSPTyp;
    s.FProfilIDUser = m.FProfilID;
    SetInGlobalUnit(s.FPilzbreiteUser, m.FPilzbreiteUser.GetValue());
    SetInGlobalUnit(s.FStegdickeUser, m.FStegdickeUser.GetValue());
    s.FForceStahlpilz = m.FForceStahlpilz;
}

// The profile a head loads for a stored profile id (0 stands for the standard profile 3).
constexpr std::int32_t cStandardProfilID = 3;

void ReadStahlpilz(TStahlpilz_IOV1& s, TStahlpilz& m) {
    m.FIsChecked = s.FIsChecked;
    m.FProfilID = s.FProfilID;
    m.FVSPTyp = s.FVSPTyp;
    m.FStegabstandasx.SetValueAndUnit(s.FStegabstandasx, lu_mm, true);
    m.FStegabstandasy.SetValueAndUnit(s.FStegabstandasy, lu_mm, true);
    m.Fbbl.SetValueAndUnit(s.Fbbl, lu_mm, true);
    m.Ftbl.SetValueAndUnit(s.Ftbl, lu_mm, true);
    m.FIsFlachblech = s.FIsFlachblech;
    m.FPilzauflagerung = s.FPilzauflagerung;
    m.FIsUserParameter = s.FIsUserParameter;
    if (s.FIsUserParameter) {
        m.FVSPTyp = s.FVSPTypUser;
        m.FProfilID = s.FProfilIDUser;
    }
    m.FForceStahlpilz = s.FForceStahlpilz;
    CopyQuantity(m.FPilzbreiteUser, s.FPilzbreiteUser);
    CopyQuantity(m.FStegdickeUser, s.FStegdickeUser);
    const std::int32_t profil = m.FProfilID != 0 ? m.FProfilID : cStandardProfilID;
    m.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(profil);
    // A profile the catalogue lacks leaves the head's profile empty.
    catalogue::LoadProfilByID(profil, *m.FUProfil, m.FKonturLists.get());
}

// The list items of a parsed tree ("@Items" elements at any depth, each one save object to
// come), counting up to aLimit + 1.
// Objects and arrays only: the leaves, most of the tree, are passed over where they are met.
std::size_t CountListItems(const TPersistValue& aValue, std::size_t aLimit, std::size_t aCount = 0) {
    auto isContainer = [](const TPersistValue* aNode, TPersistValueKind& aKind) {
        if (!aNode) return false;
        aKind = aNode->Kind();
        return aKind == TPersistValueKind::Object || aKind == TPersistValueKind::Array;
    };
    TPersistValueKind kind = aValue.Kind();
    if (kind == TPersistValueKind::Object) {
        for (const TPersistValueMember& member : static_cast<const TPersistValue_Object&>(aValue).Members()) {
            if (aCount > aLimit) break;
            if (!isContainer(member.Value.get(), kind)) continue;
            if (kind == TPersistValueKind::Array && member.Key == "@Items")
                aCount +=
                    static_cast<std::size_t>(static_cast<const TPersistValue_Array&>(*member.Value).Count());
            aCount = CountListItems(*member.Value, aLimit, aCount);
        }
    } else if (kind == TPersistValueKind::Array) {
        for (const auto& element : static_cast<const TPersistValue_Array&>(aValue)) {
            if (aCount > aLimit) break;
            if (isContainer(element.get(), kind)) aCount = CountListItems(*element, aLimit, aCount);
        }
    }
    return aCount;
}

TBemessungsvorschriftPZW CheckedCode(TBemessungsvorschriftPZW aCode) {
    if (!EnumFromOrdinal<TBemessungsvorschriftPZW>(aCode))
        throw EProjectFileError("The project file holds a position of an unknown design code.",
                                TFileFault::OutsideFormat);
    return aCode;
}

}  // namespace

// ---- the bound ----

namespace {

std::string TooLargeMessage(EProjectTooLarge::TMeasure aMeasure, std::size_t aAmount, std::size_t aBound) {
    const bool items = aMeasure == EProjectTooLarge::TMeasure::ListItems;
    const std::string what = items ? " list items" : " bytes of text";
    return "The project cannot be saved: its file would hold " + std::to_string(aAmount) + what +
           ", more than the " + std::to_string(aBound) +
           " a project file can hold. Split the project into "
           "smaller projects. The file on disk was not changed.";
}

std::size_t CountStrings(const TSchienenstrangList_IOV1* aList) {
    if (!aList) return 0;
    std::size_t count = aList->Count();
    for (const auto& strang : aList->FItems) {
        if (!strang->FAnkerschienenList) continue;
        count += strang->FAnkerschienenList->Count();
        for (const auto& rail : strang->FAnkerschienenList->FItems)
            if (rail->FAnkerList) count += rail->FAnkerList->Count();
    }
    return count;
}

std::size_t CountResults(const TResultList_IOV1* aList) {
    if (!aList) return 0;
    std::size_t count = aList->Count();
    for (const auto& result : aList->FItems) {
        count += CountStrings(result->FSchienenstrangList.get());
        count += CountStrings(result->FSchienenstrangListQuerkraft.get());
        if (result->FElementdeckenresult && result->FElementdeckenresult->Fbetavalues)
            count += result->FElementdeckenresult->Fbetavalues->Count();
        if (result->FEC_ZResultList) count += result->FEC_ZResultList->Count();
    }
    return count;
}

}  // namespace

EProjectTooLarge::EProjectTooLarge(TMeasure aMeasure, std::size_t aAmount, std::size_t aBound)
    : EProjectFileError(TooLargeMessage(aMeasure, aAmount, aBound)),
      fMeasure(aMeasure),
      fAmount(aAmount),
      fBound(aBound) {}

std::size_t TFileIOUtils::CountListItems(const TParameterSave1& aRoot) {
    if (!aRoot.FPositions) return 0;
    std::size_t count = aRoot.FPositions->Count();
    for (const auto& position : aRoot.FPositions->FItems) {
        if (position->FBeton && position->FBeton->FAussparungen) {
            count += position->FBeton->FAussparungen->Count();
            for (const auto& opening : position->FBeton->FAussparungen->FItems)
                if (opening->FBorder) count += opening->FBorder->Count();
        }
        count += CountResults(position->FResultList.get());
        count += CountResults(position->FResultListUS.get());
    }
    return count;
}

// ---- writing ----

std::unique_ptr<TParameterSave1> TFileIOUtils::WriteProject(std::size_t aThreads) {
    auto root = std::make_unique<TParameterSave1>();
    root->FBauteil = FProject.FBauteil;
    root->FBauvorhaben = FProject.FBauvorhaben;
    root->FProjektnummer = FProject.FProjektnummer;
    root->FAnschrift = FProject.FAnschrift;
    root->FBearbeiter = FProject.FBearbeiter;
    root->FDate.Value = FProject.FDate.Value;
    root->FPositions->Clear();
    const TPZWPosition* current = FProject.GetCurrentPosition();
    root->FCurrentPositionID = -1;
    // Each save object is written from its position alone (the positions are only read): on the
    // threads, taken in order; a failure is the first position's that fails, as one by one.
    const std::size_t count = FProject.FPositions->Count();
    std::vector<std::unique_ptr<TPosition_IOV1>> saved(count);
    ForEachIndex(count, aThreads, [&](std::size_t aIndex, std::size_t) {
        auto item = std::make_unique<TPosition_IOV1>();
        WritePosition(*item, *(*FProject.FPositions)[aIndex]);
        saved[aIndex] = std::move(item);
    });
    for (std::size_t i = 0; i < count; ++i) {
        root->FPositions->Add(std::move(saved[i]));
        if ((*FProject.FPositions)[i] == current) root->FCurrentPositionID = static_cast<std::int32_t>(i);
    }
    CopyBestelldaten(*root->FBestelldaten, *FProject.FBestelldaten, false);
    return root;
}

void TFileIOUtils::WritePosition(TPosition_IOV1& aTarget, TPZWPosition& aSource) {
    aTarget.FAnzahl = aSource.FAnzahl;
    aTarget.FNumber = aSource.FNumber;
    aTarget.FBemessungsvorschrift = aSource.FBemessungsvorschrift;
    aTarget.FGrafikRotation = aSource.FGrafikRotation;
    aTarget.FKonstruktiveLeisten = aSource.FKonstruktiveLeisten;
    aTarget.FManuellAnordnen = aSource.FManuellAnordnen;
    if (aSource.FBeton) CopyBeton(*aTarget.FBeton, *aSource.FBeton, false);
    if (aSource.FStuetze) WriteStuetze(*aTarget.FStuetze, *aSource.FStuetze);
    if (aSource.FLoad) CopyLoad(*aTarget.FLoad, *aSource.FLoad, false);
    if (aSource.FBewehrung) CopyBewehrung(*aTarget.FBewehrung, *aSource.FBewehrung, false);
    CopyEinstellung(*aTarget.FEinstellung, *aSource.FEinstellung, false);
    WriteStahlpilz(*aTarget.FStahlpilz, *aSource.FStahlpilz);
    CopyElementdecke(*aTarget.FElementdecke, *aSource.FElementdecke, false);
    const TResultListEU& eu = *aSource.FResultList;
    if (eu.Count() > 0) {
        aTarget.FResultList->Clear();
        for (const auto& result : eu.FItems)
            project_file::WriteResult(*aTarget.FResultList->AddResult(), *result);
        aTarget.FCurrentResultID = eu.IndexOf(eu.CurrentResult());
    }
    const TResultListUS& us = *aSource.FResultListUS;
    if (us.Count() > 0) {
        TResultList_IOV1& target = *aTarget.FResultListUS;
        target.Clear();
        target.FCurrentStudrailCount = us.FCurrentStudrailCount;
        CopyQuantity(target.FCurrentS_0, us.FCurrentS_0);
        CopyQuantity(target.FCurrentS, us.FCurrentS);
        CopyQuantity(target.FCurrentMinGap, us.FCurrentMinGap);
        CopyQuantity(target.FCurrentD, us.FCurrentD);
        for (const auto& result : us.FItems) project_file::WriteResult(*target.AddResult(), *result);
        aTarget.FCurrentResultID = us.IndexOf(us.CurrentResult());
    }
}

TBytes TFileIOUtils::SaveTreeToBytes(TParameterSave1& aRoot, std::size_t aMaxTextSize, std::size_t aMaxItems,
                                     std::size_t aThreads) {
    // The items first: they are counted without the text, which a project beyond them need not make.
    if (const std::size_t items = CountListItems(aRoot); items > aMaxItems)
        throw EProjectTooLarge(EProjectTooLarge::TMeasure::ListItems, items, aMaxItems);
    TBytes bytes;
    TPersist_Json::Object_WithCompactPieces(
        aRoot, FileInstanceOptions(),
        [&](std::span<const std::string_view> aText) {
            std::size_t size = 0;
            for (const std::string_view part : aText) size += part.size();
            if (size > aMaxTextSize)
                throw EProjectTooLarge(EProjectTooLarge::TMeasure::TextSize, size, aMaxTextSize);
            // The fastest level: a calculated project holds 100-400 KB of text a position, which
            // the default level takes four times as long to pack for a file an eighth smaller.
            // Packed in pieces on the threads, the same bytes for any number of them.
            bytes = ZlibCompressInPieces(aText, cZlibFastestLevel, aThreads, cJsonCompressedMarker);
        },
        aThreads);
    return bytes;
}

std::string TFileIOUtils::SaveTreeToText(TParameterSave1& aRoot, std::size_t aThreads) {
    std::string text;
    TPersist_Json::Object_WithCompactText(
        aRoot, FileInstanceOptions(), [&](std::string_view aText) { text = aText; }, aThreads);
    return text;
}

void TFileIOUtils::SaveToFile(const std::filesystem::path& aFileName, std::size_t aThreads) {
    std::unique_ptr<TParameterSave1> root = WriteProject(aThreads);
    const TBytes bytes = SaveTreeToBytes(*root, cMaxProjectTextSize, cMaxListItems, aThreads);
    // The tree (millions of small blocks for a calculated project) is not needed for the writing:
    // it is freed on a thread of its own while the file is written and flushed (first, where no
    // thread is to be had); joined before this returns or raises. One thread: freeing blocks of
    // other threads' memory on several at once only makes them wait for each other.
    std::jthread release;
    try {
        release = std::jthread([&root] { root.reset(); });
    } catch (const std::system_error&) {
        root.reset();
    }
    WriteFileReplacing(aFileName, bytes);
}

// ---- reading ----

namespace {

// The JSON text of file bytes: unpacked into aBuffer, or the bytes themselves. aOnThreads (when
// given): whether the text was unpacked in pieces on the threads.
std::string_view ProjectText(std::span<const std::uint8_t> aBytes, std::size_t aMaxTextSize,
                             TRawBytes& aBuffer, std::size_t aThreads = 1, bool* aOnThreads = nullptr) {
    if (aBytes.size() >= cJsonCompressedMarker.size() &&
        std::equal(cJsonCompressedMarker.begin(), cJsonCompressedMarker.end(), aBytes.begin())) {
        std::size_t size = 0;
        try {
            size = ZlibDecompressInto(aBytes.subspan(cJsonCompressedMarker.size()), aBuffer, aMaxTextSize,
                                      nullptr, aThreads, aOnThreads);
        } catch (const EPersistDecompressError& e) {
            throw EProjectFileError(std::string("The project file is damaged or too large: ") + e.what(),
                                    TFileFault::Damaged);
        }
        return std::string_view(reinterpret_cast<const char*>(aBuffer.data()), size);
    }
    if (aBytes.size() > aMaxTextSize)
        throw EProjectFileError("The project file is too large.", TFileFault::TooLarge);
    return std::string_view(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
}

// How a save tree is read from the text.
enum class TTreeRead {
    // The whole text parsed into one tree, which is then loaded.
    WholeTree,
    // Each position loaded as soon as it is parsed, its part of the tree given up right after: the
    // tree never holds more than one position. This gives way (null) to the whole tree on all
    // that is not the usual file of this version, so that the outcome is always the whole tree's:
    // a repeated name on the way to the positions, a file of another version, any error.
    PositionByPosition,
};

// The positions of a file read apart from the rest of its text, which is then read with their
// array empty: the save objects in order, and the values and list items their texts held.
struct TReadPositions {
    std::vector<std::unique_ptr<TObject>> Items;
    std::size_t Values = 0;
    std::size_t ListItems = 0;
};

// An engine that refuses list items of a class other than their list's save class and
// enumeration values outside their type instead of passing over them.
void RefuseWhatIsNotTheFormat(TPersist& aEngine) {
    aEngine.Options().Diag_TypeNotFound = true;
    aEngine.Options().Diag_NoDefaultConstructor = true;
    aEngine.Options().Diag_EnumConvertError = true;
}

// aRead (position by position only): the positions, read apart; aText is then the rest of the
// text with their array empty.
std::unique_ptr<TParameterSave1> ReadSaveTree(std::string_view aText, std::size_t aMaxValues,
                                              std::size_t aMaxItems, TTreeRead aHow,
                                              TReadPositions* aRead = nullptr) {
    // Another top level than an object is no project file; it is not parsed at all.
    const std::size_t first = aText.find_first_not_of(" \t\r\n", aText.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    if (first == std::string_view::npos || aText[first] != '{')
        throw EProjectFileError("The file is not a project file: it holds no JSON object.",
                                TFileFault::NotProjectFile);
    const bool byPosition = aHow == TTreeRead::PositionByPosition;
    try {
        TPersist engine;
        RefuseWhatIsNotTheFormat(engine);
        TPersistValue_Object* node = engine.CreateRootObject();
        auto root = std::make_unique<TParameterSave1>();
        const TListAccess& positionsAccess = *TPositionList_IOV1::StaticClass().ListAccess();
        TJsonParseOptions parseOptions;
        parseOptions.MaxItems =
            byPosition ? aMaxValues : std::min(aMaxValues, TFileIOUtils::cMaxTreeJsonValues);
        std::size_t listItems = 0;
        std::vector<std::unique_ptr<TObject>> positions;
        if (aRead) {
            // The positions' values and those of the rest count against one bound, as in one text.
            if (aRead->Values >= parseOptions.MaxItems) return nullptr;
            parseOptions.MaxItems -= aRead->Values;
            positions = std::move(aRead->Items);
        }
        struct TGiveWay {};
        TJsonArraySink sink{
            "FPositions", "@Items", [&](TPersistValue& aElement, std::size_t) {
                // The items so far, each one save object: over the bound, none is made here.
                if (listItems + positions.size() >= aMaxItems) throw TGiveWay{};
                if (auto item = persist_lists::LoadObjectItem(engine, aElement, positionsAccess.ItemClass(),
                                                              positions.size(), SaveCopyInstanceOptions()))
                    positions.push_back(std::move(item));
            }};
        sink.MaxElementValues = TFileIOUtils::cMaxPositionJsonValues;
        try {
            const bool parsed =
                byPosition ? ParseJsonIntoObject(aText, *node, parseOptions, "@Items", listItems, sink)
                           : ParseJsonIntoObject(aText, *node, parseOptions, "@Items", listItems);
            if (!parsed)
                throw EProjectFileError("The file is not a project file: it holds no JSON object.",
                                        TFileFault::NotProjectFile);
        } catch (const EJsonParseError& e) {
            throw EProjectFileError(std::string("The file is not a project file or it is damaged: ") +
                                    e.what());
        }
        if (aRead) {
            // The positions read apart, and the list items of theirs and of the rest, bounded as
            // the items would have been one by one (the last one's count the highest).
            listItems += aRead->ListItems + positions.size();
            if (sink.Arrays != 1 || listItems >= aMaxItems) return nullptr;
        }
        // Without the positions' array the tree is whole; otherwise the usual file only.
        const bool positionsTaken = sink.Arrays > 0;
        if (positionsTaken) {
            const auto* version = node->Get_Number("FVersion");
            if (sink.Arrays != 1 || sink.OuterKeys != 1 || sink.InnerKeys != 1 || listItems > aMaxItems ||
                !version || version->Value() != root->FVersion)
                return nullptr;
        }
        // Every list item becomes a save object and most of them model objects: a file of many
        // tiny items must not make more than a project can hold. The parser's count bounds the
        // tree's from above (a repeated "@Items" keeps one array): the tree is counted only over it.
        if (listItems > aMaxItems && CountListItems(*node, aMaxItems) > aMaxItems)
            throw EProjectFileError("The project file holds more items than a project can hold.",
                                    TFileFault::TooLarge);
        TLoadFileResult result = lfr_Error_Invalid;
        try {
            result = root->LoadFromJSON(*node);
        } catch (const EPersistenceError& e) {
            throw EProjectFileError(
                std::string("The project file holds data outside its format: ") + e.what(),
                TFileFault::OutsideFormat);
        } catch (const EConvertError& e) {
            throw EProjectFileError(
                std::string("The project file holds a value outside its format: ") + e.what(),
                TFileFault::OutsideFormat);
        }
        if (positionsTaken) {
            // The root read its positions' list empty, as the tree holds it.
            if (result != lfr_Success || !root->FPositions || root->FPositions->Count() != 0) return nullptr;
            positionsAccess.SetObjects(root->FPositions.get(), std::move(positions));
        }
        switch (result) {
            case lfr_Success:
                break;
            case lfr_Error_TooNew:
                throw EProjectFileError(
                    "The project file was written by a newer version of the program and cannot be opened.",
                    TFileFault::NewerVersion);
            case lfr_Error_TooOld:
            case lfr_Error_Invalid:
                throw EProjectFileError("The file is not a project file of this program.",
                                        TFileFault::NotProjectFile);
        }
        // A header without a format version reads as format 0, which holds no project: the file
        // would open as an empty project.
        if (root->FVersion == 0)
            throw EProjectFileError("The project file is damaged: it has no valid format version.");
        for (const auto& position : root->FPositions->FItems) CheckedCode(position->FBemessungsvorschrift);
        return root;
    } catch (...) {
        if (byPosition) return nullptr;
        throw;
    }
}

// The usual file read with its positions parsed and loaded on up to aThreads threads, each with
// an engine of its own, and the rest of the text (the positions' array empty) read as the usual
// file is read; null for anything else (the text not of that shape, any error, any bound reached),
// which is then read on this thread alone: the outcome, and every message, is that read's. What
// made it give way goes to aGaveWay.
std::unique_ptr<TParameterSave1> ReadSaveTreeOnThreads(std::string_view aText, std::size_t aMaxValues,
                                                       std::size_t aMaxItems, std::size_t aThreads,
                                                       std::string& aGaveWay) {
    struct TGiveWay {
        const char* Why;
    };
    try {
        const std::optional<TJsonArraySplit> split = SplitSinkArray(aText, "FPositions", "@Items", aThreads);
        if (!split) throw TGiveWay{"no single positions array at the top level"};
        if (split->Elements.size() < 2) throw TGiveWay{"fewer than two positions"};
        const std::size_t count = split->Elements.size();
        const TClassInfo& itemClass = TPositionList_IOV1::StaticClass().ListAccess()->ItemClass();
        std::vector<std::unique_ptr<TObject>> items(count);
        std::vector<std::size_t> values(count);
        std::vector<std::size_t> listItems(count);
        std::vector<std::unique_ptr<TPersist>> engines(std::min(aThreads, count));
        ForEachIndex(count, engines.size(), [&](std::size_t aIndex, std::size_t aSlot) {
            std::unique_ptr<TPersist>& engine = engines[aSlot];
            if (!engine) {
                engine = std::make_unique<TPersist>();
                RefuseWhatIsNotTheFormat(*engine);
            }
            // One position's tree at a time, its memory used again for the next.
            const TPersistArena::TMark mark = engine->Arena().Mark();
            TJsonParseOptions options;
            // In the whole text a position is three levels down (root, list object, array) and
            // bounded as one element of the array.
            options.MaxDepth -= 3;
            options.MaxItems = TFileIOUtils::cMaxPositionJsonValues;
            options.Parsed = &values[aIndex];
            const auto [from, to] = split->Elements[aIndex];
            TPersistValue_Object* node = engine->CreateRootObject();
            if (!ParseJsonIntoObject(aText.substr(from, to - from), *node, options, "@Items",
                                     listItems[aIndex]))
                throw TGiveWay{"a position that is no JSON object"};
            items[aIndex] =
                persist_lists::LoadObjectItem(*engine, *node, itemClass, aIndex, SaveCopyInstanceOptions());
            if (!items[aIndex]) throw TGiveWay{"a position that loads to no object"};
            engine->ClearCache();
            engine->Arena().Rewind(mark);
        });
        TReadPositions read;
        read.Items = std::move(items);
        // Each position is one element of the array besides the values it holds.
        for (std::size_t i = 0; i < count; ++i) {
            read.Values += values[i] + 1;
            read.ListItems += listItems[i];
        }
        std::string rest;
        rest.reserve(aText.size() - (split->Close - split->Open - 1));
        rest.append(aText.substr(0, split->Open + 1));
        rest.append(aText.substr(split->Close));
        auto root = ReadSaveTree(rest, aMaxValues, aMaxItems, TTreeRead::PositionByPosition, &read);
        if (!root) aGaveWay = "the rest of the text not the usual file, or a bound reached";
        return root;
    } catch (const TGiveWay& e) {
        aGaveWay = e.Why;
    } catch (const std::exception& e) {
        aGaveWay = e.what();
    } catch (...) {
        aGaveWay = "an unknown error";
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<TParameterSave1> TFileIOUtils::SaveTreeFromBytes(std::span<const std::uint8_t> aBytes,
                                                                 std::size_t aMaxTextSize,
                                                                 std::size_t aMaxValues,
                                                                 std::size_t aMaxItems, std::size_t aThreads,
                                                                 TReadWay* aWay) {
    TReadWay unasked;
    TReadWay& way = aWay ? *aWay : unasked;
    way = {};
    // The text is unpacked into a buffer the thread keeps for the next file (up to a bound): the
    // parsed tree holds copies, and fresh memory for tens of megabytes costs more than the
    // unpacking. A read within this one makes its own.
    TThreadKeptBuffer<TRawBytes> kept;
    const std::string_view text =
        ProjectText(aBytes, aMaxTextSize, kept.Get(), aThreads, &way.InflatedOnThreads);
    if (aThreads > 1) {
        if (auto root = ReadSaveTreeOnThreads(text, aMaxValues, aMaxItems, aThreads, way.PositionsGaveWay)) {
            way.PositionsOnThreads = true;
            return root;
        }
    }
    if (auto root = ReadSaveTree(text, aMaxValues, aMaxItems, TTreeRead::PositionByPosition)) return root;
    return ReadSaveTree(text, aMaxValues, aMaxItems, TTreeRead::WholeTree);
}

std::unique_ptr<TParameterSave1> TFileIOUtils::SaveTreeFromBytesThroughTree(
    std::span<const std::uint8_t> aBytes, std::size_t aMaxTextSize, std::size_t aMaxValues,
    std::size_t aMaxItems) {
    TThreadKeptBuffer<TRawBytes> kept;
    return ReadSaveTree(ProjectText(aBytes, aMaxTextSize, kept.Get()), aMaxValues, aMaxItems,
                        TTreeRead::WholeTree);
}

void TFileIOUtils::ResetProject() {
    const TPZWPosition* current = FProject.GetCurrentPosition();
    const TBemessungsvorschriftPZW code = current ? current->Bemessungsvorschrift() : bvSIA;
    FProject.SetCurrentPosition(nullptr);
    FProject.New(code);
    // The display units follow the new position.
    FProject.SetCurrentPosition(FProject.GetCurrentPosition());
}

bool TFileIOUtils::LoadFromFile(const std::filesystem::path& aFileName) {
    std::unique_ptr<TParameterSave1> root;
    try {
        std::optional<TBytes> bytes = ReadFileBytes(aFileName);
        if (!bytes)
            throw EProjectFileError("The project file " + aFileName.string() + " does not exist.",
                                    TFileFault::NotFound);
        root = SaveTreeFromBytes(*bytes);
    } catch (const EProjectFileError&) {
        ResetProject();
        throw;
    } catch (const std::filesystem::filesystem_error& e) {
        ResetProject();
        throw EProjectFileError(std::string("The project file cannot be read: ") + e.what(),
                                FaultOfErrorCode(e.code()));
    }
    ReadProject(*root);
    return true;
}

void TFileIOUtils::ReadProject(TParameterSave1& aRoot) {
    FProject.SetCurrentPosition(nullptr);
    FProject.FBauteil = aRoot.FBauteil;
    FProject.FBauvorhaben = aRoot.FBauvorhaben;
    FProject.FProjektnummer = aRoot.FProjektnummer;
    FProject.FAnschrift = aRoot.FAnschrift;
    FProject.FBearbeiter = aRoot.FBearbeiter;
    FProject.FDate.Value = aRoot.FDate.Value;
    FProject.FPositions->Clear();
    // A position of more openings than a position can have is refused whole, naming it (the
    // pages and the design take at most that many).
    for (const auto& saved : aRoot.FPositions->FItems) {
        const std::size_t openings =
            saved->FBeton && saved->FBeton->FAussparungen ? saved->FBeton->FAussparungen->FItems.size() : 0;
        if (openings > static_cast<std::size_t>(TAussparungList::kMaxCount))
            throw EProjectFileError("the position \"" + saved->FNumber + "\" holds " +
                                        std::to_string(openings) + " openings, more than " +
                                        std::to_string(TAussparungList::kMaxCount),
                                    TFileFault::TooManyOpenings, saved->FNumber);
    }
    for (const auto& saved : aRoot.FPositions->FItems) {
        TPZWPosition* position = FProject.FPositions->NewPosition(CheckedCode(saved->FBemessungsvorschrift));
        ReadPosition(*saved, *position);
    }
    const std::int32_t current = aRoot.FCurrentPositionID;
    if (current >= 0 && static_cast<std::size_t>(current) < FProject.FPositions->Count())
        FProject.SetCurrentPosition((*FProject.FPositions)[static_cast<std::size_t>(current)]);
    else if (const TPZWPosition* first = FProject.GetCurrentPosition())
        first->UpdateUnitSystem();  // reading switched the units with every position's code
    CopyBestelldaten(*aRoot.FBestelldaten, *FProject.FBestelldaten, true);
    for (std::size_t i = 0; i < FProject.FPositions->Count(); ++i)
        RepairDesignStrengths(*(*FProject.FPositions)[i]);
}

void TFileIOUtils::ReadPosition(TPosition_IOV1& aSource, TPZWPosition& aTarget) {
    aTarget.FAnzahl = aSource.FAnzahl;
    aTarget.FNumber = aSource.FNumber;
    aTarget.SetBemessungsvorschrift(CheckedCode(aSource.FBemessungsvorschrift));
    aTarget.FGrafikRotation = aSource.FGrafikRotation;
    aTarget.FKonstruktiveLeisten = aSource.FKonstruktiveLeisten;
    aTarget.FManuellAnordnen = aSource.FManuellAnordnen;
    if (aTarget.FBeton) CopyBeton(*aSource.FBeton, *aTarget.FBeton, true);
    if (aTarget.FStuetze) ReadStuetze(*aSource.FStuetze, *aTarget.FStuetze);
    if (aTarget.FLoad) CopyLoad(*aSource.FLoad, *aTarget.FLoad, true);
    if (aTarget.FBewehrung) CopyBewehrung(*aSource.FBewehrung, *aTarget.FBewehrung, true);
    CopyEinstellung(*aSource.FEinstellung, *aTarget.FEinstellung, true);
    // An arrangement the code does not lay out (the orthogonal one of the North American codes
    // under a European code, or the wall's at a column, as older files hold it) takes the code's
    // own, as a new position of the code has it: no calculation could lay the stored one out.
    if (aTarget.FStuetze) aTarget.FEinstellung->FLeistenanordnung = aTarget.LayableLeistenanordnung();
    ReadStahlpilz(*aSource.FStahlpilz, *aTarget.FStahlpilz);
    CopyElementdecke(*aSource.FElementdecke, *aTarget.FElementdecke, true);

    // The spans at slab edges follow from the column: A + 2 RandA, B + 2 RandB.
    if (aTarget.FStuetze && aTarget.FLoad) {
        const TCustomStuetze& s = *aTarget.FStuetze;
        TCustomLoad& load = *aTarget.FLoad;
        if (s.IsRandLinks()) SetInGlobalUnit(load.FLLinks, s.A() + 2 * s.RandA());
        if (s.IsRandRechts()) SetInGlobalUnit(load.FLRechts, s.A() + 2 * s.RandA());
        if (s.IsRandOben()) SetInGlobalUnit(load.FLOben, s.B() + 2 * s.RandB());
        if (s.IsRandUnten()) SetInGlobalUnit(load.FLUnten, s.B() + 2 * s.RandB());
    }

    const std::int32_t currentResult = aSource.FCurrentResultID;
    TResultListEU& eu = *aTarget.FResultList;
    eu.SetCurrentResult(nullptr);
    eu.Clear();
    const TBeton_IOV1& beton = *aSource.FBeton;
    const TStuetze_IOV1& stuetze = *aSource.FStuetze;
    for (const auto& saved : aSource.FResultList->FItems) {
        TCustomResultEU* result = eu.NewResult(aTarget.FBemessungsvorschrift, stuetze.FA.Value(),
                                               stuetze.FB.Value(), stuetze.FTyp, beton.MittlereNutzhoehe());
        // A European result under a code without European results is passed over.
        if (result) project_file::ReadResult(*saved, *result);
    }
    if (currentResult >= 0 && static_cast<std::size_t>(currentResult) < eu.Count())
        eu.SetCurrentResult(eu[static_cast<std::size_t>(currentResult)]);
    UpdateStahlpilz(aTarget);

    TResultListUS& us = *aTarget.FResultListUS;
    const TResultList_IOV1& savedUS = *aSource.FResultListUS;
    us.SetCurrentResult(nullptr);
    us.Clear();
    us.FCurrentStudrailCount = savedUS.FCurrentStudrailCount;
    CopyQuantity(us.FCurrentS_0, savedUS.FCurrentS_0);
    CopyQuantity(us.FCurrentS, savedUS.FCurrentS);
    CopyQuantity(us.FCurrentMinGap, savedUS.FCurrentMinGap);
    CopyQuantity(us.FCurrentD, savedUS.FCurrentD);
    for (const auto& saved : savedUS.FItems) project_file::ReadResult(*saved, *us.AddResult());
    if (currentResult >= 0 && static_cast<std::size_t>(currentResult) < us.Count())
        us.SetCurrentResult(us[static_cast<std::size_t>(currentResult)]);
}

void TFileIOUtils::UpdateStahlpilz(TPZWPosition& aPosition) {
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    TStahlpilz& head = *aPosition.FStahlpilz;
    if (!result || !head.FIsChecked) return;
    const auto* sia2013 = dynamic_cast<const TCustomResultSIA2013*>(result);
    const auto* ec2 = dynamic_cast<const TResultEC2*>(result);
    if (!sia2013 && !ec2) return;
    const TCustomStahlpilzResult* headResult = result->GetStahlPilzResult();
    const std::int32_t profil = headResult ? headResult->FProfilID : head.FProfilID;
    if (!head.FKonturLists) head.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(profil);
    catalogue::LoadProfilByID(profil, *head.FUProfil, head.FKonturLists.get());
    if (!aPosition.IsStahlpilzVorhanden()) return;
    if (sia2013) {
        aPosition.SizeStahlpilzSIA2013();
        return;
    }
    auto* load = dynamic_cast<TLoadEC2*>(aPosition.FLoad.get());
    auto* stuetze = dynamic_cast<TStuetzeEC2*>(aPosition.FStuetze.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!load || !stuetze || !beton || !bewehrung) return;
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    const TLengthRecord dp =
        TStahlpilz::Getdp(beton->NutzhoeheAsLengthValue(), beton->EinbindetiefeAsLengthValue());
    const double fsd = bewehrung->Getfsd(beton->FEinwirkungsdauer, code);
    const double fcd = beton->fcd(code);
    const double rho = std::min({bewehrung->FRho * 0.01, 0.5 * fcd / fsd, 0.02});
    const TStressRecord vrd = TStahlpilz::GetvrdEC2(code, dp, stuetze->Umfang(), rho, *beton);
    const double beta = load->GetBetaValue(load->FVd, stuetze, aPosition.GetStahlPilzInfo());
    const TLengthRecord uerf = TStahlpilz::GetuerfEC2(TForceRecord(load->FVd, fu_kN), vrd, beta, dp);
    head.CalcxyEC2(uerf, dp, *stuetze, head.FUProfil.get());
}

void TFileIOUtils::RepairDesignStrengths(TPZWPosition& aPosition) {
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!bewehrung) return;
    const double gammaMs = bewehrung->GammaMs();
    for (const auto& item : aPosition.FResultList->FItems) {
        auto* result = dynamic_cast<TCustomResultSIA2013*>(item.get());
        if (!result) continue;
        const catalogue::TAnchorEUDB* anchor = nullptr;
        if (const ICatalogueAccess* access = GetCatalogueAccess()) {
            try {
                anchor = access->GetAnchorEUByGUID(StringToGUID(result->FAnkertyp));
            } catch (const EConvertError&) {
                anchor = nullptr;  // no anchor type of the catalogue's form
            }
        }
        const double anchorFsd = (anchor ? anchor->fyk.GetValueIn(su_N_mm2) : 500.0) / gammaMs;
        if (IsZeroValue(result->FFsd))
            result->FFsd = bewehrung->IsQRB() ? bewehrung->Getfyk(su_N_mm2) / gammaMs : anchorFsd;
        if (IsZeroValue(result->Ffsd_PZW)) result->Ffsd_PZW = anchorFsd;
    }
}

// ---- the program's services ----

bool TProjectFileIO::ConvertFromLegacyFile(TProject& aProject, const std::filesystem::path& aFileName) {
    RemoveStaleTemporaryFiles(aFileName);
    return TUnilistFileIOUtils(aProject).ConvertFromUnilistFile(aFileName);
}

bool TProjectFileIO::LoadFromFile(TProject& aProject, const std::filesystem::path& aFileName) {
    RemoveStaleTemporaryFiles(aFileName);
    return TFileIOUtils(aProject).LoadFromFile(aFileName);
}

void TProjectFileIO::SaveToFile(TProject& aProject, const std::filesystem::path& aFileName) {
    RemoveStaleTemporaryFiles(aFileName);
    TFileIOUtils(aProject).SaveToFile(aFileName);
}

}  // namespace pzw
