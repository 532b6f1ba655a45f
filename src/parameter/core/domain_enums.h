// The enumerations and sets of the design side. Ordinals are part of the exchange with the
// calculation libraries and member names part of the stored formats: change neither. Each
// enumeration belongs to one of the units PZWTypeDefs, CommonTypeDefs and PZWPlausibility,
// which make its stored qualified name.
#pragma once

#include "parameter/core/enum_table.h"

namespace pzw {

// The member lists are kept as written.
// clang-format off

// ---- design code, project kind, member and support ----

#define PZW_LIST_TBemessungsvorschriftPZW(X) \
    X(bvSIA) X(bvEC2) X(bvGutachten) X(bvSIA262_2013) X(bvSIA262_2013Gutachten) X(bvEC2_Z_90_9_901) \
    X(bvACI318_11_US) X(bvACI318_11_SI) X(bvCSAA23_3_04_US) X(bvCSAA23_3_04_SI)
// The order of this list also carries meaning inside this header, because IsUSCode and IsEC2Branch
// compare members with >= and <=, while the other code predicates test single members. Counted
// from 0, bvSIA is at 0, bvEC2 at 1, bvGutachten at 2, the two 2013 members at 3 and 4,
// bvEC2_Z_90_9_901 at 5 and the ACI and CSA members at 6 to 9. A member added at the end would
// satisfy IsEC2Branch at once but none of the other predicates until they are extended, so go
// through all of them when the list grows.
PZW_ENUM(PZWTypeDefs, TBemessungsvorschriftPZW, PZW_LIST_TBemessungsvorschriftPZW)

#define PZW_LIST_TProjektKennungType(X) X(pktCH) X(pktEU) X(pktUS)
PZW_ENUM(PZWTypeDefs, TProjektKennungType, PZW_LIST_TProjektKennungType)

#define PZW_LIST_TBauteilposition(X) \
    X(btMassivDecke) X(btElementDecke) X(btFundamentPlatte) X(btEinzelfundament) X(btStreifenFundament)
PZW_ENUM(PZWTypeDefs, TBauteilposition, PZW_LIST_TBauteilposition)

#define PZW_LIST_TStuetzentyp(X) \
    X(stEckig) X(stRund) X(stOval) X(stWandEnde) X(stWandEcke) X(stWandEinseitig) X(stWandZweiseitig)
PZW_ENUM(PZWTypeDefs, TStuetzentyp, PZW_LIST_TStuetzentyp)

#define PZW_LIST_TStuetzeRandType(X) \
    X(srtOben) X(srtUnten) X(srtLinks) X(srtRechts) X(srtWandOben) X(srtWandUnten) X(srtWandLinks) X(srtWandRechts)
PZW_ENUM(PZWTypeDefs, TStuetzeRandType, PZW_LIST_TStuetzeRandType)
PZW_ENUM_SET(PZWTypeDefs, TStuetzeRaenderSet, TStuetzeRandType)

#define PZW_LIST_TNachbarStuetzeType(X) X(nstLinks) X(nstRechts) X(nstOben) X(nstUnten)
PZW_ENUM(PZWTypeDefs, TNachbarStuetzeType, PZW_LIST_TNachbarStuetzeType)

#define PZW_LIST_TAussparungsTyp(X) X(atNone) X(atRect) X(atCircle)
PZW_ENUM(PZWTypeDefs, TAussparungsTyp, PZW_LIST_TAussparungsTyp)

#define PZW_LIST_TPZWDirection(X) \
    X(qNothing) X(q1) X(q2) X(q3) X(q4) X(qRight) X(qTop) X(qLeft) X(qBottom)
PZW_ENUM(PZWTypeDefs, TPZWDirection, PZW_LIST_TPZWDirection)

// ---- results and their kinds ----

#define PZW_LIST_TResultKind(X) \
    X(rkNichtBerechnet) X(rkPZWErforderlich) X(rkPZWNichtErforderlich) X(rkPZWNichtMoeglich) \
    X(rkPZWLeistenZuLang) X(rkPZWFundamentueberstandCrit) X(rkPZWFundamentueberstandOut) \
    X(rkPZWFugenbreiteInvalid) X(rkPZWKeineGleichLangenLeisten) X(rkPZWFundamentueberstandTeilweise) \
    X(rkPZWd50c50) X(rkPZWAnkerlaengeZuKlein) X(rkPZWKeineLeistenanordnung) X(rkPZWNichtMoeglichStahlpilz) \
    X(rkPZWDurchmesserZuGross) X(rkPZWAnkerlaengeZuGross) X(rkPZWNichtMoeglichElementdecke) \
    X(rkPZWKeineLeistenanordnungAussparung)
PZW_ENUM(PZWTypeDefs, TResultKind, PZW_LIST_TResultKind)

#define PZW_LIST_TElementResultKind(X) \
    X(erkNichtBerechnet) X(erkOK) X(erkSchubNW1) X(erkSchubNW2) X(erkSchubNW3) X(erkSchubNW4) X(erkvrdmax)
PZW_ENUM(PZWTypeDefs, TElementResultKind, PZW_LIST_TElementResultKind)

#define PZW_LIST_TStahlPilzResultKind(X) \
    X(srkOK) X(srkNotOK) X(srkTeilflaechenPressung) X(srkNotPossibleWidth) X(srkNotPossibleHeight) \
    X(srkNichtVorhanden) X(srkNotPossibleasxymin) X(srkNotPossibleaw) X(srkNotPossibleOpening) \
    X(srkNotPossibleasxymax)
PZW_ENUM(PZWTypeDefs, TStahlPilzResultKind, PZW_LIST_TStahlPilzResultKind)

#define PZW_LIST_TOptionUmkonfektionierung(X) X(opuReinforcement) X(opuStahlpilz) X(opuStegabstand)
PZW_ENUM(PZWTypeDefs, TOptionUmkonfektionierung, PZW_LIST_TOptionUmkonfektionierung)
PZW_ENUM_SET(PZWTypeDefs, TOptionsUmkonfektionierung, TOptionUmkonfektionierung)

#define PZW_LIST_TOptionTeilflaechenpressung(X) X(optPlatte) X(optStuetze) X(optFlachblech)
PZW_ENUM(PZWTypeDefs, TOptionTeilflaechenpressung, PZW_LIST_TOptionTeilflaechenpressung)
PZW_ENUM_SET(PZWTypeDefs, TOptionsTeilflaechenpressung, TOptionTeilflaechenpressung)

#define PZW_LIST_TReportType(X) \
    X(rtKurz) X(rtLang) X(rtAuschreibung) X(rtStueckliste) X(rtBestellliste) X(rtDatenzusammenstellung) \
    X(rtAuschreibungNPK) X(rtAnordnungsschema) X(rtSerienkurzausdruck) X(rtSerienlangausdruck) \
    X(rtUebersichtStahlpilze)
PZW_ENUM(PZWTypeDefs, TReportType, PZW_LIST_TReportType)

#define PZW_LIST_TReportDateType(X) X(None) X(Today) X(Selected)
PZW_SCOPED_ENUM(PZWTypeDefs, TReportDateType, PZW_LIST_TReportDateType)

// ---- layout of rails and studs ----

#define PZW_LIST_TLeistenanordnung(X) X(leaAngular) X(leaHalfOrthogonal) X(leaHalfOrthogonalWand) X(leaOrthogonal)
PZW_ENUM(PZWTypeDefs, TLeistenanordnung, PZW_LIST_TLeistenanordnung)

#define PZW_LIST_THalfOrthogonalTyp(X) X(hotStatic) X(hotGeometric) X(hotOK) X(hotError) X(hotArc) X(hotInitArc)
PZW_ENUM(PZWTypeDefs, THalfOrthogonalTyp, PZW_LIST_THalfOrthogonalTyp)

#define PZW_LIST_TVerlegebereich(X) X(beC) X(beD) X(beUS)
PZW_ENUM(PZWTypeDefs, TVerlegebereich, PZW_LIST_TVerlegebereich)

#define PZW_LIST_TVerlegeart(X) X(vaStandard) X(vaGeteiltOptimiert) X(vaUnGeteiltOptimiert) X(vaUnGeteilt)
PZW_ENUM(PZWTypeDefs, TVerlegeart, PZW_LIST_TVerlegeart)

#define PZW_LIST_TPositionSchienenType(X) X(pstOben) X(pstUnten) X(pstFT) X(pstFT_KL)
PZW_ENUM(PZWTypeDefs, TPositionSchienenType, PZW_LIST_TPositionSchienenType)

#define PZW_LIST_TAbstandhalterType(X) X(ahtNone) X(ahtDSKV) X(ahtDSLW) X(ahtRQT) X(ahtDSMX)
PZW_ENUM(PZWTypeDefs, TAbstandhalterType, PZW_LIST_TAbstandhalterType)

#define PZW_LIST_TAnkerLaengeRundungstype(X) X(alAufrunden) X(alabrunden)
PZW_ENUM(PZWTypeDefs, TAnkerLaengeRundungstype, PZW_LIST_TAnkerLaengeRundungstype)

#define PZW_LIST_TVSPType(X) X(vspAuto) X(vsp1) X(vsp2) X(vsp3) X(vsp4)
PZW_ENUM(PZWTypeDefs, TVSPType, PZW_LIST_TVSPType)

#define PZW_LIST_TPilzauflagerung(X) X(paPlatte) X(paFertigteil) X(paBeton)
PZW_ENUM(PZWTypeDefs, TPilzauflagerung, PZW_LIST_TPilzauflagerung)

#define PZW_LIST_TDrawingPointKind(X) \
    X(dpLeft) X(dpTop) X(dpRight) X(dpBottom) X(dpProfilDraufsichtInnenLeft) X(dpProfilDraufsichtInnenRight) \
    X(dpProfilDraufsichtInnenTop) X(dpProfilDraufsichtInnenBottom) X(dpx) X(dpx1) X(dpx2) X(dpy) X(dpy1) \
    X(dpy2) X(dpSchnittLeft) X(dpSchnittRight) X(dpStegSchnittX) X(dpStegSchnittY) X(dpStegDraufsichtX) \
    X(dpStegDraufsichtY)
PZW_ENUM(PZWTypeDefs, TDrawingPointKind, PZW_LIST_TDrawingPointKind)

// ---- concrete, reinforcement and design options ----

#define PZW_LIST_TStahlsorteType(X) \
    X(sstB500B) X(sstQRB) X(sstB450C) X(sstB500A) X(sstB500C) X(sstB550A) X(sstB550B) X(sstB600A) \
    X(sstB600B) X(sstB700B) X(sstB500BQRB) X(sstB500CQRB)
PZW_ENUM(PZWTypeDefs, TStahlsorteType, PZW_LIST_TStahlsorteType)

#define PZW_LIST_TBetonOberflaecheType(X) X(botVerzahnt) X(botGlatt) X(botRau) X(botSehrGlatt) X(botWeahlbar)
PZW_ENUM(PZWTypeDefs, TBetonOberflaecheType, PZW_LIST_TBetonOberflaecheType)

#define PZW_LIST_TGittertraegerType(X) X(gttMontage) X(gttSchub)
PZW_ENUM(PZWTypeDefs, TGittertraegerType, PZW_LIST_TGittertraegerType)

#define PZW_LIST_TAusrichtung(X) X(stax) X(stay)
PZW_ENUM(PZWTypeDefs, TAusrichtung, PZW_LIST_TAusrichtung)

#define PZW_LIST_TECMode(X) X(ecPure) X(ecNAD)
PZW_ENUM(PZWTypeDefs, TECMode, PZW_LIST_TECMode)

#define PZW_LIST_TEingabeAbstandType(X) X(eatAbstand) X(eatAnzahl) X(eatAnzahlGesamt)
PZW_ENUM(PZWTypeDefs, TEingabeAbstandType, PZW_LIST_TEingabeAbstandType)

#define PZW_LIST_TKoeffizientKeType(X) X(kktSIA) X(kktGutachten)
PZW_ENUM(PZWTypeDefs, TKoeffizientKeType, PZW_LIST_TKoeffizientKeType)

#define PZW_LIST_TBetaModeType(X) X(bmtVereinfacht) X(bmtErweitert) X(bmtEingabe)
PZW_ENUM(PZWTypeDefs, TBetaModeType, PZW_LIST_TBetaModeType)

#define PZW_LIST_TPlattenrotationType(X) X(prtNaeherungsstufe1) X(prtNaeherungsstufe2) X(prtNaeherungsstufe3)
PZW_ENUM(PZWTypeDefs, TPlattenrotationType, PZW_LIST_TPlattenrotationType)

#define PZW_LIST_TEinwirkungsdauerType(X) X(ewdt0_85) X(ewdt1_0) X(ewdt1_2)
PZW_ENUM(PZWTypeDefs, TEinwirkungsdauerType, PZW_LIST_TEinwirkungsdauerType)

#define PZW_LIST_TBewehrungsneigungswinkelType(X) X(bnwt0Grad) X(bnwt30Grad) X(bnwt45Grad)
PZW_ENUM(PZWTypeDefs, TBewehrungsneigungswinkelType, PZW_LIST_TBewehrungsneigungswinkelType)

#define PZW_LIST_TRundschnittCrkcType(X) X(crknone) X(crk18div1_5) X(crk18div1_4)
PZW_ENUM(PZWTypeDefs, TRundschnittCrkcType, PZW_LIST_TRundschnittCrkcType)

#define PZW_LIST_TDruckstrebenwinkel(X) X(dwAuto) X(dw1_0) X(dw1_2)
PZW_ENUM(PZWTypeDefs, TDruckstrebenwinkel, PZW_LIST_TDruckstrebenwinkel)

#define PZW_LIST_TConcreteType(X) X(ctNormal) X(ctSandLightweight) X(ctAllLightweight)
PZW_ENUM(PZWTypeDefs, TConcreteType, PZW_LIST_TConcreteType)

// rbst2 follows rbst6: ordinals do not sort bar sizes by diameter.
#define PZW_LIST_TReinforcementBarSizeTypeUS(X) \
    X(rbstNone) X(rbst3) X(rbst4) X(rbst5) X(rbst6) X(rbst2) X(rbst7) X(rbst8) X(rbst9) X(rbst10) \
    X(rbst11) X(rbst14) X(rbst18)
PZW_ENUM(CommonTypeDefs, TReinforcementBarSizeTypeUS, PZW_LIST_TReinforcementBarSizeTypeUS)

#define PZW_LIST_TReinforcementBarSizeTypeCA(X) \
    X(rbCANone) X(rbCA10M) X(rbCA15M) X(rbCA20M) X(rbCA25M) X(rbCA30M) X(rbCA35M) X(rbCA45M) X(rbCA55M)
PZW_ENUM(CommonTypeDefs, TReinforcementBarSizeTypeCA, PZW_LIST_TReinforcementBarSizeTypeCA)

// Concrete grades. Note the spelling switch from "Mpa" to "MPa" after bgL20Mpa: stored names.
#define PZW_LIST_TBetonGuete(X) \
    X(bgC12_15) X(bgC16_20) X(bgC20_25) X(bgC25_30) X(bgC30_37) X(bgC35_45) X(bgC40_50) X(bgC45_55) \
    X(bgC50_60) X(bgC55_67) X(bgC60_75) X(bgC70_85) X(bgC80_95) X(bgC90_105) \
    X(bgCube35) X(bgCube40) \
    X(bgLC12_13) X(bgLC16_18) X(bgLC20_22) X(bgLC25_28) X(bgLC30_33) X(bgLC35_38) X(bgLC40_44) \
    X(bgLC45_50) X(bgLC50_55) X(bgLC55_60) X(bgLC60_66) X(bgLC70_77) X(bgLC80_88) \
    X(bgC30_37_QRB94) \
    X(bgLPsi2500) X(bgLPsi3000) X(bgLPsi3500) X(bgLPsi4000) X(bgLPsi4500) X(bgLPsi5000) X(bgLPsi5500) \
    X(bgLPsi6000) X(bgLPsi6500) X(bgLPsi7000) X(bgLPsi7500) X(bgLPsi8000) X(bgLPsi8500) X(bgLPsi9000) \
    X(bgLPsi9500) X(bgLPsi10000) \
    X(bgPsi2500) X(bgPsi3000) X(bgPsi3500) X(bgPsi4000) X(bgPsi4500) X(bgPsi5000) X(bgPsi5500) \
    X(bgPsi6000) X(bgPsi6500) X(bgPsi7000) X(bgPsi7500) X(bgPsi8000) X(bgPsi8500) X(bgPsi9000) \
    X(bgPsi9500) X(bgPsi10000) \
    X(bg15Mpa) X(bg20Mpa) X(bg25Mpa) X(bg28Mpa) X(bg30Mpa) X(bg32Mpa) X(bg35Mpa) X(bg40Mpa) \
    X(bg50Mpa) X(bg60Mpa) X(bg70Mpa) \
    X(bgL15Mpa) X(bgL20Mpa) X(bgL25MPa) X(bgL28MPa) X(bgL30MPa) X(bgL32MPa) X(bgL35MPa) X(bgL40MPa) \
    X(bgL50MPa) X(bgL60MPa) X(bgL70MPa) \
    X(bgC28_35) X(bgC32_40) X(bgC25_30_QRB) X(bgC30_37_QRB) \
    X(N20) X(N25) X(N32) X(N40) X(N50) X(N65) X(N80)
PZW_ENUM(CommonTypeDefs, TBetonGuete, PZW_LIST_TBetonGuete)

// Welded-mesh types; not sorted by series (mstK196 and mstK283 follow mstK335).
#define PZW_LIST_TMattensorteType(X) \
    X(mstNone) X(mstQ188A) X(mstQ257A) X(mstQ335A) X(mstQ424A) X(mstQ524A) X(mstQ636A) X(mstR188A) \
    X(mstR257A) X(mstR335A) X(mstR424A) X(mstR524A) X(mstK131) X(mstK188) X(mstK335) X(mstK196) \
    X(mstK283) X(mstZ248_5) X(mstZ248_6) X(mstZ348_5) X(mstZ348_6) X(mstZ442_5) X(mstZ442_6) \
    X(mstZ558_5) X(mstZ558_6) X(mstHX257_51) X(mstHX257_63) X(mstHX335_51) X(mstHX335_63) \
    X(mstHX424_51) X(mstHX424_63) X(mstHX523_51) X(mstHX523_63) X(mstB188_48) X(mstB188_54) \
    X(mstB188_63) X(mstB257_39) X(mstB257_48) X(mstB257_54) X(mstB257_63) X(mstB335_39) X(mstB335_48) \
    X(mstB335_54) X(mstB335_63) X(mstB424_48) X(mstB424_54) X(mstB424_63) X(mstB524_48) X(mstB524_54) \
    X(mstB524_63) X(mstB634_63) X(mstB754_63) X(mstUNI330) X(mstUNI420) X(mstFB330) X(mstFB420) \
    X(mstA60) X(mstA70) X(mstA82) X(mstAQ38) X(mstAQ42) X(mstAQ50) X(mstAQ55) X(mstAQ60) X(mstAQ65) \
    X(mstAQ70) X(mstAQ76) X(mstAQ82) X(mstAQ90) X(mstAQ100)
PZW_ENUM(PZWTypeDefs, TMattensorteType, PZW_LIST_TMattensorteType)

// ---- views, drawing and program state ----

#define PZW_LIST_TGrafikDetail(X) \
    X(gdStuetze) X(gdBeton) X(gdBewehrung) X(gdAussparungen) X(gdBelastung) X(gdResult) X(gdStahlpilz)
PZW_ENUM(PZWTypeDefs, TGrafikDetail, PZW_LIST_TGrafikDetail)

#define PZW_LIST_TGrafikAnsichtPZW(X) \
    X(ga2D_Draufsicht) X(ga2D_Schnitt) X(ga3D) X(ga2D_DraufsichtStahlpilz) X(ga2D_Bewehrung)
PZW_ENUM(PZWTypeDefs, TGrafikAnsichtPZW, PZW_LIST_TGrafikAnsichtPZW)

#define PZW_LIST_TGrafikUpdateAction(X) X(uaNone) X(uaRebuild) X(uaReset)
PZW_ENUM(PZWTypeDefs, TGrafikUpdateAction, PZW_LIST_TGrafikUpdateAction)

#define PZW_LIST_TGrafikRotation90(X) X(gr0) X(gr90) X(gr180) X(gr270)
PZW_ENUM(PZWTypeDefs, TGrafikRotation90, PZW_LIST_TGrafikRotation90)

#define PZW_LIST_TDxfExportType(X) X(det2DPosition) X(det2DAllPositions)
PZW_ENUM(PZWTypeDefs, TDxfExportType, PZW_LIST_TDxfExportType)

#define PZW_LIST_TNavBarGroupType(X) \
    X(None) X(Projektverwaltung) X(Stuetze) X(Beton) X(Belastung) X(Bewehrung) X(Stahlpilz) \
    X(Aussparungen) X(Ergebnis)
PZW_SCOPED_ENUM(PZWTypeDefs, TNavBarGroupType, PZW_LIST_TNavBarGroupType)

#define PZW_LIST_TCADFillmode(X) X(fmShaded) X(fmWired)
PZW_ENUM(PZWTypeDefs, TCADFillmode, PZW_LIST_TCADFillmode)

#define PZW_LIST_TDirectionType(X) X(Before) X(After)
PZW_SCOPED_ENUM(PZWTypeDefs, TDirectionType, PZW_LIST_TDirectionType)

#define PZW_LIST_TLoadFileResult(X) X(lfr_Success) X(lfr_Error_Invalid) X(lfr_Error_TooOld) X(lfr_Error_TooNew)
PZW_ENUM(CommonTypeDefs, TLoadFileResult, PZW_LIST_TLoadFileResult)

#define PZW_LIST_TPlausibilityType(X) X(ptError) X(ptWarning) X(ptNote)
PZW_ENUM(PZWPlausibility, TPlausibilityType, PZW_LIST_TPlausibilityType)

#define PZW_LIST_TPlausibilityModeType(X) X(pmtNone) X(pmtInput) X(pmtResult)
PZW_ENUM(PZWPlausibility, TPlausibilityModeType, PZW_LIST_TPlausibilityModeType)

// Every enumeration above, for the checks that visit all of them. An enumeration needs no entry
// here to work or to be stored; listing it adds it to those checks.
#define PZW_DOMAIN_ENUMERATIONS(X) \
    X(TBemessungsvorschriftPZW) X(TProjektKennungType) X(TBauteilposition) X(TStuetzentyp) \
    X(TStuetzeRandType) X(TNachbarStuetzeType) X(TAussparungsTyp) X(TPZWDirection) X(TResultKind) \
    X(TElementResultKind) X(TStahlPilzResultKind) X(TOptionUmkonfektionierung) \
    X(TOptionTeilflaechenpressung) X(TReportType) X(TReportDateType) X(TLeistenanordnung) \
    X(THalfOrthogonalTyp) X(TVerlegebereich) X(TVerlegeart) X(TPositionSchienenType) \
    X(TAbstandhalterType) X(TAnkerLaengeRundungstype) X(TVSPType) X(TPilzauflagerung) \
    X(TDrawingPointKind) X(TStahlsorteType) X(TBetonOberflaecheType) X(TGittertraegerType) \
    X(TAusrichtung) X(TECMode) X(TEingabeAbstandType) X(TKoeffizientKeType) X(TBetaModeType) \
    X(TPlattenrotationType) X(TEinwirkungsdauerType) X(TBewehrungsneigungswinkelType) \
    X(TRundschnittCrkcType) X(TDruckstrebenwinkel) X(TConcreteType) X(TReinforcementBarSizeTypeUS) \
    X(TReinforcementBarSizeTypeCA) X(TBetonGuete) X(TMattensorteType) X(TGrafikDetail) \
    X(TGrafikAnsichtPZW) X(TGrafikUpdateAction) X(TGrafikRotation90) X(TDxfExportType) \
    X(TNavBarGroupType) X(TCADFillmode) X(TDirectionType) X(TLoadFileResult) X(TPlausibilityType) \
    X(TPlausibilityModeType)

// clang-format on

// Calls aVisitor.template operator()<E>() for every enumeration E of the list above.
template <typename Visitor>
void ForEachDomainEnumeration(Visitor&& aVisitor) {
// Turns one list entry into one complete statement; the semicolon belongs to the macro because the
// list puts only spaces between its entries. The word "template" is required since the visitor's
// type depends on a template parameter: without it the compiler would read the following < as
// less-than. The enumeration is passed purely as a type argument, so the visitor receives no
// value. The macro is undefined again after its single use, which keeps the helper name from
// reaching the files that include this header.
#define PZW_VISIT_DOMAIN_ENUM_(E) aVisitor.template operator()<E>();
    // Expands to a fixed run of calls in list order, from TBemessungsvorschriftPZW to
    // TPlausibilityModeType. Return values are dropped, so a visitor cannot end the run early
    // except by throwing. It is called as an lvalue and never forwarded, so one object sees the
    // whole list and can gather results in its own state. Its operator() must compile for each
    // listed type; the scoped ones, such as TReportDateType, do not convert to an integer
    // implicitly and need a static_cast. The set types, such as TStuetzeRaenderSet, are not in the
    // list and are not visited.
    PZW_DOMAIN_ENUMERATIONS(PZW_VISIT_DOMAIN_ENUM_)
#undef PZW_VISIT_DOMAIN_ENUM_
}

// The two US-customary design codes (ACI 318-11 and CSA A23.3-04 in US units); every other
// code is metric.
constexpr bool IsUSCustomaryCode(TBemessungsvorschriftPZW aCode) {
    // Two equality tests rather than a range, because the two members are not neighbours:
    // bvACI318_11_SI stands between them and is metric. That member therefore gives false here but
    // true in IsUSCode, so the two predicates are not interchangeable: this one answers which
    // units apply, the other which family of codes. Whatever is not named here, including a member
    // added later, counts as metric until it is entered in this line.
    return aCode == bvACI318_11_US || aCode == bvCSAA23_3_04_US;
}

// SIA 262:2003 and SIA 262:2013, each also with the assessment-report coefficients.
constexpr bool IsSIA2003Code(TBemessungsvorschriftPZW aCode) {
    // The members sit at positions 0 and 2 with bvEC2 between them at 1, so a range comparison
    // would wrongly take in Eurocode 2. Note that bvGutachten does not show its edition in its
    // name: it belongs with bvSIA, while the 2013 edition has its own member,
    // bvSIA262_2013Gutachten.
    return aCode == bvSIA || aCode == bvGutachten;
}
// Counterpart of IsSIA2003Code for the later edition. The two predicates name different members,
// so no code satisfies both, and for a code already known to pass IsSIACode a false result here
// means the 2003 edition. For a code of another family both are false, so a plain "not 2013" does
// not by itself imply 2003. Being constexpr, it can also be used in constant expressions such as
// static_assert.
constexpr bool IsSIA2013Code(TBemessungsvorschriftPZW aCode) {
    // These two members are neighbours, at positions 3 and 4, but they are still compared one by
    // one, so the result does not depend on where they stand in the list. The plain code and its
    // assessment-report variant are treated alike here; a caller that needs to tell them apart has
    // to compare the member itself.
    return aCode == bvSIA262_2013 || aCode == bvSIA262_2013Gutachten;
}
// True for either SIA edition, with or without the assessment-report coefficients: positions 0, 2,
// 3 and 4 of the list. Among the listed codes this is the exact opposite of IsEC2Branch, so each
// of them falls on one side or the other. IsEC2Code is not that opposite, since the ACI and CSA
// codes fail both tests.
constexpr bool IsSIACode(TBemessungsvorschriftPZW aCode) {
    // Built from the two edition predicates instead of naming the members again, so a member added
    // to either of them is counted here as well and the three cannot drift apart. For example,
    // bvSIA262_2013 fails the first test and passes the second, while bvEC2 fails both and gives
    // false.
    return IsSIA2003Code(aCode) || IsSIA2013Code(aCode);
}
// Eurocode 2, also under the national approval.
constexpr bool IsEC2Code(TBemessungsvorschriftPZW aCode) {
    // Only the two Eurocode members themselves, at positions 1 and 5; the SIA members at 2 to 4
    // lie between them, which rules out a range. This is narrower than IsEC2Branch: bvACI318_11_US
    // gives false here and true there. Use this one where the code must really be Eurocode 2, and
    // the other where the US and Canadian codes share the same treatment.
    return aCode == bvEC2 || aCode == bvEC2_Z_90_9_901;
}
// ACI 318-11 and CSA A23.3-04, each in US customary and in SI units.
constexpr bool IsUSCode(TBemessungsvorschriftPZW aCode) {
    // An inclusive range over positions 6 to 9, which relies on the four ACI and CSA members
    // standing together with bvACI318_11_US first and bvCSAA23_3_04_SI last. A member inserted
    // between those two would be counted without any change here; one appended after
    // bvCSAA23_3_04_SI would not. Despite the name, the Canadian codes are included, and the
    // result says nothing about units: for those ask IsUSCustomaryCode.
    return aCode >= bvACI318_11_US && aCode <= bvCSAA23_3_04_SI;
}
// The codes that take the Eurocode branch of the slab's strength rules: Eurocode 2 and every
// code listed after the national approval (the US and Canadian codes included).
constexpr bool IsEC2Branch(TBemessungsvorschriftPZW aCode) {
    // bvEC2 needs its own test because it stands at position 1, ahead of the SIA members at 2 to 4
    // that must stay out; from position 5 on, everything qualifies. So bvSIA262_2013Gutachten at 4
    // gives false and bvEC2_Z_90_9_901 at 5 gives true. The range has no upper end: a code
    // appended to the list takes this branch without any edit here, so a new code that follows the
    // SIA rules would have to be excluded explicitly.
    return aCode == bvEC2 || aCode >= bvEC2_Z_90_9_901;
}

}  // namespace pzw
