// The copies between the model's results and the result save class: which keys a result fills
// depends on the groups its class belongs to (every result, European and Swiss, SIA 262:2003,
// SIA 262:2013, Eurocode 2, the two approval results, US and Canadian).
#include <memory>

#include "data/project_file_copy.h"
#include "data/project_file_io.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/custom_result.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw::project_file {

namespace {

// ---- rail strings ----

void CopyAnker(TAnker_IOV1& s, TAnker& m, bool aRead) {
    // The direction is fixed once here. With aRead true a call such as p(s.FHeight, m.FHeight)
    // sets the model field from the saved one, with false it goes the other way, so one line per
    // field serves both reading and writing and the two can't drift apart.
    const TPlainCopy p{aRead};
    p(s.FPosition, m.FPosition);
    p(s.FHeight, m.FHeight);
    p(s.FDurchmesserMax, m.FDurchmesserMax);
    p(s.FBereich, m.FBereich);
}

// Copies one rail with its anchors. The argument order is the same for both directions, save
// object first and model second; only aRead decides which side is overwritten.
void CopyAnkerschiene(TAnkerschiene_IOV1& s, TAnkerschiene& m, bool aRead) {
    const TPlainCopy p{aRead};
    // FWidth and FHeight go through the quantity copy, the other fields through the plain one. In
    // CopySchienenstrang the field that is also called FWidth uses the plain copy, so the helper
    // has to be chosen by the field of the class at hand and not by its name.
    const TQuantityCopy q{aRead};
    p(s.FStart, m.FStart);
    p(s.FLength, m.FLength);
    p(s.FAnkertyp, m.FAnkertyp);
    q(s.FWidth, m.FWidth);
    q(s.FHeight, m.FHeight);
    if (aRead) {
        // Clearing first makes reading replace the anchors instead of adding to them: a rail that
        // holds 3 anchors and reads 2 saved ones ends with 2, not 5.
        m.FAnkerList->Clear();
        for (const auto& saved : s.FAnkerList->FItems)
            CopyAnker(*saved, *m.FAnkerList->Add(std::make_unique<TAnker>()), true);
    } else {
        // The target may have been filled before, so it is emptied too. Each anchor gets a new
        // save object of its own, and the model list is only walked through.
        s.FAnkerList->Clear();
        for (const auto& anker : m.FAnkerList->FItems)
            CopyAnker(*s.FAnkerList->Add(std::make_unique<TAnker_IOV1>()), *anker, false);
    }
}

// Middle level of the nesting string, rail, anchor. Writing a string with 2 rails of 3 anchors
// each makes 2 TAnkerschiene_IOV1 here and, through CopyAnkerschiene, 6 TAnker_IOV1.
void CopySchienenstrang(TSchienenstrang_IOV1& s, TSchienenstrang& m, bool aRead) {
    const TPlainCopy p{aRead};
    p(s.FAngle, m.FAngle);
    p(s.FEinVerlegebereich, m.FEinVerlegebereich);
    p(s.FGroupIndex, m.FGroupIndex);
    p(s.FIndexVerlegebereich, m.FIndexVerlegebereich);
    p(s.FLeistenanordnung, m.FLeistenanordnung);
    p(s.FM, m.FM);
    p(s.FMaxAbstandC, m.FMaxAbstandC);
    p(s.FStandardschiene, m.FStandardschiene);
    p(s.FValid, m.FValid);
    p(s.FWidth, m.FWidth);
    if (aRead) {
        // The rails that NewStrang may have put into the string are dropped as well, so that only
        // the saved ones remain.
        m.FAnkerschienenList->Clear();
        for (const auto& saved : s.FAnkerschienenList->FItems)
            CopyAnkerschiene(*saved, *m.FAnkerschienenList->Add(std::make_unique<TAnkerschiene>()), true);
        // The rails are default-constructed, so nothing in their construction ties them to m. The
        // call comes after the loop so that it covers the complete list; a rail added later would
        // need it again.
        m.UpdateAnkerschienenParentStrang();
    } else {
        // Writing needs no counterpart to UpdateAnkerschienenParentStrang, because the save
        // objects express the parent only by lying in its list.
        s.FAnkerschienenList->Clear();
        for (const auto& rail : m.FAnkerschienenList->FItems)
            CopyAnkerschiene(*s.FAnkerschienenList->Add(std::make_unique<TAnkerschiene_IOV1>()), *rail,
                             false);
    }
}

// Serves both the main strings of a result and the shear strings of TResultEC2_Z90_9_901Stuetze,
// since either model list is taken as a TCustomSchienenstrangList. An empty source leaves an empty
// target.
void WriteStraenge(TSchienenstrangList_IOV1& aTarget, const TCustomSchienenstrangList& aSource) {
    aTarget.Clear();
    for (const auto& strang : aSource.FItems)
        CopySchienenstrang(*aTarget.Add(std::make_unique<TSchienenstrang_IOV1>()), *strang, false);
}

// The strings are made by the list itself (NewStrang) so that each gets the list's kind.
void ReadStraenge(TSchienenstrangList_IOV1& aSource, TCustomSchienenstrangList& aTarget) {
    // The old strings go first, then one string is made per saved entry in the saved order.
    // FLeistenanordnung is needed already when the string is created; CopySchienenstrang
    // afterwards sets the same field once more from the same saved value.
    aTarget.Clear();
    for (const auto& saved : aSource.FItems)
        CopySchienenstrang(*saved, *aTarget.NewStrang(saved->FLeistenanordnung), true);
}

// ---- US critical sections ----

void CopyCriticalSection(TResultCriticalSection_IOV1& s, TResultCriticalSection& m, bool aRead) {
    // Used for the inner and the outer section of a US result. Both save objects have the same
    // class, so a field added here is carried for both.
    const TPlainCopy p{aRead};
    const TQuantityCopy q{aRead};
    q(s.FA_c, m.FA_c);
    q(s.Fe_x_NaturalAxis, m.Fe_x_NaturalAxis);
    q(s.Fe_y_NaturalAxis, m.Fe_y_NaturalAxis);
    q(s.FI_x_NaturalAxis, m.FI_x_NaturalAxis);
    q(s.FI_y_NaturalAxis, m.FI_y_NaturalAxis);
    q(s.FI_xy_NaturalAxis, m.FI_xy_NaturalAxis);
    q(s.FV_u_NaturalAxis, m.FV_u_NaturalAxis);
    q(s.FM_ux_NaturalAxis, m.FM_ux_NaturalAxis);
    q(s.FM_uy_NaturalAxis, m.FM_uy_NaturalAxis);
    q(s.Fv_u, m.Fv_u);
    q(s.Fx, m.Fx);
    q(s.Fy, m.Fy);
    q(s.Fb_0, m.Fb_0);
    q(s.Fe_1_PrincipalAxis, m.Fe_1_PrincipalAxis);
    q(s.Fe_2_PrincipalAxis, m.Fe_2_PrincipalAxis);
    q(s.FI_1_PrincipalAxis, m.FI_1_PrincipalAxis);
    q(s.FI_2_PrincipalAxis, m.FI_2_PrincipalAxis);
    // FTheta and the two FGamma fields are the ones in this section that use the plain copy; all
    // others go through the quantity copy. A single line covers both directions, so the helper
    // chosen for a field applies to reading and writing alike.
    p(s.FTheta_PrincipalAxis, m.FTheta_PrincipalAxis);
    p(s.FGamma_v1_PrincipalAxis, m.FGamma_v1_PrincipalAxis);
    p(s.FGamma_v2_PrincipalAxis, m.FGamma_v2_PrincipalAxis);
    q(s.FV_u_PrincipalAxis, m.FV_u_PrincipalAxis);
    q(s.FM_u1_PrincipalAxis, m.FM_u1_PrincipalAxis);
    q(s.FM_u2_PrincipalAxis, m.FM_u2_PrincipalAxis);
    q(s.FPhi_v_c, m.FPhi_v_c);
    q(s.FPhi_v_n, m.FPhi_v_n);
    q(s.FPhi_v_n_max, m.FPhi_v_n_max);
    q(s.FPhi_v_c_LineLoad, m.FPhi_v_c_LineLoad);
    q(s.FPhi_v_n_LineLoad, m.FPhi_v_n_LineLoad);
    q(s.FPhi_v_n_max_LineLoad, m.FPhi_v_n_max_LineLoad);
    q(s.FPhi_v_nl_LineLoad, m.FPhi_v_nl_LineLoad);
    q(s.FPhi_v_nr_LineLoad, m.FPhi_v_nr_LineLoad);
    q(s.FPhi_v_nl_max_LineLoad, m.FPhi_v_nl_max_LineLoad);
    q(s.FPhi_v_nr_max_LineLoad, m.FPhi_v_nr_max_LineLoad);
}

// ---- element slab and steel head ----

void CopyElementdeckenResult(TElementdeckenResult_IOV1& s, TElementdeckenResult& m, bool aRead) {
    // The fields are addressed by member, so the order of these lines need not match the order of
    // registration in the save class. The list Fbetavalues is the exception that needs its own
    // handling below.
    const TPlainCopy p{aRead};
    p(s.FDeltaVEd_r3, m.FDeltaVEd_r3);
    p(s.Fvrdmax, m.Fvrdmax);
    p(s.Ffcd, m.Ffcd);
    p(s.FBeta_r1, m.FBeta_r1);
    p(s.FAist, m.FAist);
    p(s.FDeltaVEd_r1, m.FDeltaVEd_r1);
    p(s.Fvrdmt, m.Fvrdmt);
    p(s.FAiPZW, m.FAiPZW);
    p(s.FBeta_r4, m.FBeta_r4);
    p(s.FDeltaVEd_r4, m.FDeltaVEd_r4);
    p(s.FAsmt, m.FAsmt);
    p(s.Fvrdc, m.Fvrdc);
    p(s.Fci, m.Fci);
    p(s.Feta2, m.Feta2);
    p(s.Fvedr2, m.Fvedr2);
    p(s.Feta3, m.Feta3);
    p(s.Fvedr3, m.Fvedr3);
    p(s.Fr2, m.Fr2);
    p(s.Fr3, m.Fr3);
    p(s.Feta1, m.Feta1);
    p(s.FAimt, m.FAimt);
    p(s.Fvedr1, m.Fvedr1);
    p(s.Fr1, m.Fr1);
    p(s.FRhoPZW, m.FRhoPZW);
    p(s.Fmue, m.Fmue);
    p(s.Feta4, m.Feta4);
    p(s.Fvedr4, m.Fvedr4);
    p(s.Ffyd_PZW, m.Ffyd_PZW);
    p(s.Fvrdst, m.Fvrdst);
    p(s.Fr4, m.Fr4);
    p(s.Fvrdpzw, m.Fvrdpzw);
    p(s.Fvrdr2, m.Fvrdr2);
    p(s.Fur_r2, m.Fur_r2);
    p(s.Fvrdr3, m.Fvrdr3);
    p(s.FAsst, m.FAsst);
    p(s.Fur_r3, m.Fur_r3);
    p(s.FAsPZW, m.FAsPZW);
    p(s.Fvrdr1, m.Fvrdr1);
    p(s.Fur_r1, m.Fur_r1);
    p(s.Fv, m.Fv);
    p(s.Fvrdr4, m.Fvrdr4);
    p(s.Fur_r4, m.Fur_r4);
    p(s.Ffctd, m.Ffctd);
    p(s.FBeta_r2, m.FBeta_r2);
    p(s.FDeltaVEd_r2, m.FDeltaVEd_r2);
    p(s.FBeta_r3, m.FBeta_r3);
    p(s.FElementDeckenResultKind, m.FElementDeckenResultKind);
    if (aRead) {
        // Unlike the other nested objects of a result, this list is created on demand when the
        // model has none, so saved values are not lost. The assignment then replaces the whole
        // content.
        if (!m.Fbetavalues) m.Fbetavalues = std::make_unique<TBetawertList>();
        m.Fbetavalues->FItems = s.Fbetavalues->FItems;
    } else {
        // A missing model list is written as an empty one. The difference between missing and
        // empty does not survive: null is written as no values, and reading that back gives an
        // existing list with 0 entries.
        s.Fbetavalues->FItems = m.Fbetavalues ? m.Fbetavalues->FItems : std::vector<double>{};
    }
}

// Called only when the model's steel head has this object; the caller makes the test, so both
// references are valid here.
void CopyMomentenverlauf(TMomentenverlauf_IOV1& s, TMomentenverlauf& m, bool aRead) {
    const TPlainCopy p{aRead};
    p(s.Falphahx, m.Falphahx);
    p(s.Falphahy, m.Falphahy);
    p(s.Falpharx, m.Falpharx);
    p(s.Falphary, m.Falphary);
    p(s.FAhx, m.FAhx);
    p(s.FAhy, m.FAhy);
    p(s.Fb, m.Fb);
    p(s.Fa, m.Fa);
    p(s.Fmue, m.Fmue);
    p(s.Fp, m.Fp);
    p(s.FDeltamr, m.FDeltamr);
    p(s.FDeltamp, m.FDeltamp);
    p(s.FDeltaM, m.FDeltaM);
}

// The four values common to both beam checks. The model classes share TCustomNachweisTraeger, but
// the two save classes are each registered directly on TCustomParameter_IO, so the save side is a
// template parameter and need only have members with these names.
void CopyTraeger(auto& s, TCustomNachweisTraeger& m, bool aRead) {
    const TPlainCopy p{aRead};
    p(s.FMedx, m.FMedx);
    p(s.FMedy, m.FMedy);
    p(s.FVedx, m.FVedx);
    p(s.FVedy, m.FVedy);
}

void CopyHaupttraeger(TNachweisHaupttraeger_IOV1& s, TNachweisHaupttraeger& m, bool aRead) {
    const TPlainCopy p{aRead};
    // The common part is copied by the shared helper and has to be called explicitly, as the lines
    // below name only the fields that the main beam has in addition.
    CopyTraeger(s, m, aRead);
    p(s.FMpldx, m.FMpldx);
    p(s.FMpldy, m.FMpldy);
    p(s.FVpldx, m.FVpldx);
    p(s.FVpldy, m.FVpldy);
    p(s.Fwplx, m.Fwplx);
    p(s.FSigmardx, m.FSigmardx);
    p(s.Fwply, m.Fwply);
    p(s.FSigmardy, m.FSigmardy);
    p(s.Ffykx, m.Ffykx);
    p(s.Ffyky, m.Ffyky);
    p(s.FTaurdx, m.FTaurdx);
    p(s.FTaurdy, m.FTaurdy);
    p(s.Fnx, m.Fnx);
    p(s.Fny, m.Fny);
    p(s.Fhpx, m.Fhpx);
    p(s.Fhpy, m.Fhpy);
}

void CopyRandtraeger(TNachweisRandtraeger_IOV1& s, TNachweisRandtraeger& m, bool aRead) {
    const TPlainCopy p{aRead};
    // Same split as in CopyHaupttraeger: shared moments and shear forces first, then the fields of
    // the edge beam, which has single values where the main beam has one for x and one for y.
    CopyTraeger(s, m, aRead);
    p(s.FMpld, m.FMpld);
    p(s.FVpld, m.FVpld);
    p(s.Ftaurd, m.Ftaurd);
    p(s.FSigmard, m.FSigmard);
    p(s.Ffyk, m.Ffyk);
    p(s.FA, m.FA);
    p(s.FSy, m.FSy);
}

// One save class holds the weld fields of both code families. The fields up to Faw exist in the
// common model class; the rest depends on the class that m really has.
void CopySchweissnaehte(TNachweisSchweissnaehte_IOV1& s, TCustomNachweisSchweissnaehte& m, bool aRead) {
    const TPlainCopy p{aRead};
    p(s.Ffed, m.Ffed);
    p(s.Ffue, m.Ffue);
    p(s.Fawmin, m.Fawmin);
    p(s.FDeltaL, m.FDeltaL);
    p(s.Faw, m.Faw);
    // The casts give null when m is of another class, and the block is skipped. When an EC weld is
    // written, ffw to Fsmin therefore keep the values the save object already had, and on reading
    // they are ignored.
    if (auto* sia = dynamic_cast<TNachweisSchweissnaehteSIA*>(&m)) {
        p(s.ffw, sia->ffw);
        p(s.ffy, sia->ffy);
        p(s.ffs, sia->ffs);
        p(s.FFRds, sia->FFRds);
        p(s.FFRda, sia->FFRda);
        p(s.Fsmin, sia->Fsmin);
    }
    if (auto* ec = dynamic_cast<TNachweisSchweissnaehteEC*>(&m)) p(s.Fbw, ec->Fbw);
}

void CopyTeilflaechenpressung(TNachweisTeilflaechenpressung_IOV1& s, TNachweisTeilflaechenpressung& m,
                              bool aRead) {
    // Takes part in both directions without a class test, because the SIA and the Eurocode 2 steel
    // head use the same model class for this check.
    const TPlainCopy p{aRead};
    p(s.Fxc, m.Fxc);
    p(s.Fyc, m.Fyc);
    p(s.FAc0, m.FAc0);
    p(s.FFru, m.FFru);
    p(s.FVed, m.FVed);
    p(s.FZsx, m.FZsx);
    p(s.FZsy, m.FZsy);
    p(s.FAsx, m.FAsx);
    p(s.FAsy, m.FAsy);
    p(s.Ffcd, m.Ffcd);
}

// The keys of both forms; "Fkrmin", "Flmax", "Fry" belong to the SIA form, "FGammaM0" and
// "FGammaM2" to the Eurocode 2 form, and stay as they are for the other.
void CopyStahlpilzResult(TStahlpilzresult_IOV1& s, TCustomStahlpilzResult& m, bool aRead) {
    // Reached from the SIA 262:2013 group and from the Eurocode 2 group of CopyResultGroups, both
    // with the same save member FStahlpilzResult.
    const TPlainCopy p{aRead};
    p(s.FALoad, m.FALoad);
    p(s.Fasx, m.Fasx);
    p(s.Fasy, m.Fasy);
    p(s.Fax, m.Fax);
    p(s.Fay, m.Fay);
    p(s.Fbblerforderlich, m.Fbblerforderlich);
    p(s.Fcx, m.Fcx);
    p(s.Fcy, m.Fcy);
    p(s.Fdp, m.Fdp);
    p(s.Ffsd, m.Ffsd);
    p(s.Fhp, m.Fhp);
    p(s.FIsVorhanden, m.FIsVorhanden);
    p(s.FVSPType, m.FVSPType);
    p(s.Fmrd, m.Fmrd);
    p(s.FProfilID, m.FProfilID);
    p(s.FStahlPilzResultKind, m.FStahlPilzResultKind);
    p(s.FStegdickeX, m.FStegdickeX);
    p(s.FStegdickeY, m.FStegdickeY);
    p(s.Fuerf, m.Fuerf);
    // Only the model side of these five parts is tested for null; the save side is created by the
    // constructor of TStahlpilzresult_IOV1. If the model lacks a part, writing leaves the save
    // part as it was and reading skips the saved values, since nothing is created here. The model
    // must therefore have its parts before it is read.
    if (m.FMomentenverlauf) CopyMomentenverlauf(*s.FMomentenverlauf, *m.FMomentenverlauf, aRead);
    if (m.FNachweisHaupttraeger) CopyHaupttraeger(*s.FNachweisHaupttraeger, *m.FNachweisHaupttraeger, aRead);
    if (m.FNachweisRandtraeger) CopyRandtraeger(*s.FNachweisRandtraeger, *m.FNachweisRandtraeger, aRead);
    if (m.FNachweisSchweissnaehte)
        CopySchweissnaehte(*s.FNachweisSchweissnaehte, *m.FNachweisSchweissnaehte, aRead);
    if (m.FNachweisTeilflaechenpressung)
        CopyTeilflaechenpressung(*s.FNachweisTeilflaechenpressung, *m.FNachweisTeilflaechenpressung, aRead);
    // Flmax here belongs to the steel head's own save object. The US group fills a Flmax too, but
    // that one is a member of TResult_IOV1 and goes through the quantity copy.
    if (auto* sia = dynamic_cast<TStahlpilzResultSIA*>(&m)) {
        p(s.Fkrmin, sia->Fkrmin);
        p(s.Flmax, sia->Flmax);
        p(s.Fry, sia->Fry);
    }
    if (auto* ec2 = dynamic_cast<TStahlpilzResultEC2*>(&m)) {
        p(s.FGammaM0, ec2->FGammaM0);
        p(s.FGammaM2, ec2->FGammaM2);
    }
}

void CopyEC2Item(TResultEC2_Z90_9_901Item_IOV1& s, TResultEC2_Z90_9_901Item& m, bool aRead) {
    // All fields are plain copies, also Fls, whereas the Fls of the result itself is a quantity
    // copy in CopyResultGroups.
    const TPlainCopy p{aRead};
    p(s.Faq, m.Faq);
    p(s.Faqmin, m.Faqmin);
    p(s.FAsPZW, m.FAsPZW);
    p(s.Fbw, m.Fbw);
    p(s.FDeltaVed, m.FDeltaVed);
    p(s.FDeltaVedred, m.FDeltaVedred);
    p(s.FDeltaVrdsy, m.FDeltaVrdsy);
    p(s.FDirection, m.FDirection);
    p(s.FFaktorvmin, m.FFaktorvmin);
    p(s.FFirst, m.FFirst);
    p(s.FKappa, m.FKappa);
    p(s.Fls, m.Fls);
    p(s.Fsl, m.Fsl);
    p(s.Fslmax, m.Fslmax);
    p(s.Fsq, m.Fsq);
    p(s.Fsqmax, m.Fsqmax);
    p(s.FTheta, m.FTheta);
    p(s.FThetaPZW, m.FThetaPZW);
    p(s.FVed, m.FVed);
    p(s.FVedred, m.FVedred);
    p(s.FVmin, m.FVmin);
    p(s.FVrdc, m.FVrdc);
    p(s.FVrdcc, m.FVrdcc);
    p(s.FVrdmax, m.FVrdmax);
    p(s.FVrdsy, m.FVrdsy);
}

// Shared by the wall and the column result, whose item lists have the same type. As with the
// rails, the target is cleared first, so order and number of the items afterwards equal those of
// the source.
void CopyEC2Items(TEC_ZResultList_IOV1& s, TResultEC2_Z90_9_901ItemList& m, bool aRead) {
    if (aRead) {
        m.Clear();
        for (const auto& saved : s.FItems)
            CopyEC2Item(*saved, *m.Add(std::make_unique<TResultEC2_Z90_9_901Item>()), true);
    } else {
        s.Clear();
        for (const auto& item : m.FItems)
            CopyEC2Item(*s.Add(std::make_unique<TResultEC2_Z90_9_901Item_IOV1>()), *item, false);
    }
}

// ---- the result groups ----

void CopyResultGroups(TResult_IOV1& s, TCustomResult& m, bool aRead) {
    // The first block holds what each result has, whatever its class. The groups after it are
    // separate tests and not an else chain, because a class can belong to several of them, and the
    // blocks for all matching groups have to run.
    const TPlainCopy p{aRead};
    const TQuantityCopy q{aRead};
    p(s.FAnkertyp, m.FAnkertyp);
    p(s.FAnzahlStraenge, m.FAnzahlStraenge);
    p(s.FAuslastung, m.FAuslastung);
    p(s.FAutoresult, m.FAutoresult);
    p(s.FResultKind, m.FResultKind);
    p(s.FSigmasd, m.FSigmasd);
    p(s.FVerlegeart, m.FVerlegeart);
    q(s.FApzw, m.FApzw);
    q(s.FAnkerdurchmesser, m.FAnkerdurchmesser);
    q(s.Fls, m.Fls);
    // These two run for every result and come before the US group on purpose. If a US result is
    // read with FErsterAnker 40 and FS_0 50, the model field is first set to 40 here and then to
    // 50 there. Moving this block to the end would reverse that.
    q(s.FErsterAbstand, m.FErsterAbstand);
    q(s.FErsterAnker, m.FErsterAnker);
    q(s.Fu1, m.Fu1);
    q(s.Fu2, m.Fu2);

    // A failed cast gives null and the group is skipped. On writing, the keys of skipped groups
    // keep their initial values in the save object; on reading, what is stored under them is
    // ignored.
    if (auto* eu = dynamic_cast<TCustomResultEU*>(&m)) {
        p(s.FAnkeranzahlReduziert, eu->FAnkeranzahlReduziert);
        p(s.FAnzahlKurzeStraenge, eu->FAnzahlKurzeStraenge);
        p(s.FAnzahlLangeStraenge, eu->FAnzahlLangeStraenge);
        p(s.FAsc, eu->FAsc);
        p(s.FBereichAussen, eu->FBereichAussen);
        p(s.FBereichC, eu->FBereichC);
        p(s.FBereichD, eu->FBereichD);
        p(s.FChangedGeometrie, eu->FChangedGeometrie);
        p(s.FErhoehungLeistenlaenge, eu->FErhoehungLeistenlaenge);
        p(s.FErhoehungLeistenAnzahl, eu->FErhoehungLeistenAnzahl);
        p(s.FFaktorNachweisMoeglich, eu->FFaktorNachweisMoeglich);
        p(s.FKurzeSchienenMoeglich, eu->FKurzeSchienenMoeglich);
        p(s.FMaxAnkerabstand, eu->FMaxAnkerabstand);
        p(s.Fnc, eu->Fnc);
        p(s.FRhoErdbeben, eu->FRhoErdbeben);
        p(s.FRhoErdbebenErf, eu->FRhoErdbebenErf);
        p(s.FVrdAnker, eu->FVrdAnker);
        p(s.FZweiterAbstand, eu->FZweiterAbstand);
        p(s.FRhoX, eu->FRhoX);
        p(s.FRhoY, eu->FRhoY);
    }
    // Several keys are used by more than one group: FVd, Fke, Fkg and Fkr also by SIA 262:2013,
    // FVdout, FEta and FVd also by Eurocode 2. A saved result must thus be read into a model
    // result of the same kind, otherwise it takes over numbers that were written by another group.
    if (auto* sia2003 = dynamic_cast<TCustomResultSIA2003*>(&m)) {
        p(s.FVdout, sia2003->FVdout);
        p(s.FEta, sia2003->FEta);
        p(s.Fke, sia2003->Fke);
        p(s.Fkg, sia2003->Fkg);
        p(s.Fkr, sia2003->Fkr);
        p(s.FkrAussen, sia2003->FkrAussen);
        p(s.FkrMitBewehrung, sia2003->FkrMitBewehrung);
        p(s.Fm0d, sia2003->Fm0d);
        p(s.FmRd, sia2003->FmRd);
        p(s.Fry, sia2003->Fry);
        p(s.FryAussen, sia2003->FryAussen);
        p(s.FryMitBewehrung, sia2003->FryMitBewehrung);
        p(s.FVd, sia2003->FVd);
        p(s.FVrdeffAussen, sia2003->FVrdeffAussen);
        p(s.FVrdeffMitBewehrung, sia2003->FVrdeffMitBewehrung);
        p(s.FVrdeffOhneBewehrung, sia2003->FVrdeffOhneBewehrung);
    }
    if (auto* sia2013 = dynamic_cast<TCustomResultSIA2013*>(&m)) {
        p(s.FAsmin, sia2013->FAsmin);
        p(s.Fcv, sia2013->Fcv);
        p(s.Fdv, sia2013->Fdva);
        p(s.FFsd, sia2013->FFsd);
        p(s.Ffsd_PZW, sia2013->Ffsd_PZW);
        p(s.Fke, sia2013->Fke);
        p(s.Fkg, sia2013->Fkg);
        p(s.Fkr, sia2013->Fkr);
        p(s.FmRdx, sia2013->FmRdx);
        p(s.FmRdy, sia2013->FmRdy);
        p(s.Fpsi, sia2013->Fpsi);
        p(s.Fpsix, sia2013->Fpsix);
        p(s.Fpsiy, sia2013->Fpsiy);
        p(s.Fuint, sia2013->Fuint);
        p(s.FVd, sia2013->FVd);
        p(s.Fvrdc, sia2013->Fvrdc);
        p(s.Fvrdca, sia2013->Fvrdca);
        p(s.Fvrdmax, sia2013->Fvrdmax);
        p(s.FVres, sia2013->FVres);
        // The model decides whether there is a steel head. Without one the saved data is skipped
        // on reading, so the object has to exist before ReadResult is called.
        if (sia2013->FStahlpilzResult)
            CopyStahlpilzResult(*s.FStahlpilzResult, *sia2013->FStahlpilzResult, aRead);
    }
    if (auto* ec2 = dynamic_cast<TResultEC2*>(&m)) {
        p(s.FVdout, ec2->FVdout);
        p(s.FAsmin, ec2->FAsmin);
        p(s.Fr1, ec2->Fr1);
        // The names differ on the two sides: the key FrAussen carries the model's FrOut.
        p(s.FrAussen, ec2->FrOut);
        p(s.FAcrit, ec2->FAcrit);
        p(s.FAout, ec2->FAout);
        p(s.Fbeta, ec2->Fbeta);
        p(s.Fbetared, ec2->Fbetared);
        p(s.FCRdcCrit, ec2->FCRdcCrit);
        p(s.FCRdcout, ec2->FCRdcout);
        p(s.FCRkcCrit, ec2->FCRkcCrit);
        p(s.FCRkcCritMitPZW, ec2->FCRkcCritMitPZW);
        p(s.FCRdcCritMitPZW, ec2->FCRdcCritMitPZW);
        p(s.FEta, ec2->FEta);
        p(s.FFaktorvmin, ec2->FFaktorvmin);
        p(s.Fkappa, ec2->Fkappa);
        p(s.Frho1, ec2->Frho1);
        p(s.Frhoout, ec2->Frhoout);
        p(s.FVd, ec2->FVd);
        p(s.Fvedred, ec2->Fvedred);
        p(s.Fvedbeta, ec2->Fvedbeta);
        p(s.Fvedbetaa, ec2->Fvedbetaa);
        p(s.Fvmin, ec2->Fvmin);
        p(s.Fvrdc, ec2->Fvrdc);
        p(s.Fvrdca, ec2->Fvrdca);
        p(s.Fvrdmax, ec2->Fvrdmax);
        p(s.FW1, ec2->FW1);
        // The save member is spelled FElementdeckenresult and the model member
        // FElementDeckenResult; they are different identifiers, so neither can be used for the
        // other.
        if (ec2->FElementDeckenResult)
            CopyElementdeckenResult(*s.FElementdeckenresult, *ec2->FElementDeckenResult, aRead);
        if (ec2->FStahlpilzResult) CopyStahlpilzResult(*s.FStahlpilzResult, *ec2->FStahlpilzResult, aRead);
    }
    // Wall and column results share the keys Fz and FEC_ZResultList, as their item lists are of
    // the same type.
    if (auto* wand = dynamic_cast<TResultEC2_Z90_9_901Wand*>(&m)) {
        p(s.Fz, wand->Fz);
        if (wand->FItems) CopyEC2Items(*s.FEC_ZResultList, *wand->FItems, aRead);
    }
    if (auto* stuetze = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&m)) {
        p(s.Fz, stuetze->Fz);
        if (stuetze->FItems) CopyEC2Items(*s.FEC_ZResultList, *stuetze->FItems, aRead);
        // The column has a second set of strings besides the main one. It is kept in its own save
        // list, so the two sets never mix, and the null test guards both directions.
        if (stuetze->FStranglistQuerkraft) {
            if (aRead)
                ReadStraenge(*s.FSchienenstrangListQuerkraft, *stuetze->FStranglistQuerkraft);
            else
                WriteStraenge(*s.FSchienenstrangListQuerkraft, *stuetze->FStranglistQuerkraft);
        }
    }
    // Must stay behind the common block, because FErsterAnker and FErsterAbstand are set there
    // first and overwritten here. Dimensions use the quantity copy, the two stud rail counts the
    // plain one.
    if (auto* us = dynamic_cast<TResultUS*>(&m)) {
        q(s.Ffyt, us->Ffyt);
        q(s.Flmin, us->Flmin);
        q(s.Flmax, us->Flmax);
        q(s.FD_head, us->FD_head);
        q(s.Ft_head, us->Ft_head);
        q(s.Fb_rail, us->Fb_rail);
        q(s.Ft_rail, us->Ft_rail);
        // The first stud distance and spacing are stored twice; these keys win on reading.
        q(s.FS_0, us->FErsterAnker);
        // On writing, both keys of a pair receive the same model value; FErsterAbstand and FS can
        // therefore differ only in data that did not come from this routine.
        q(s.FS, us->FErsterAbstand);
        q(s.FS_l, us->FS_l);
        q(s.FS_r, us->FS_r);
        q(s.FS_0_Min, us->FS_0_Min);
        q(s.FS_Min, us->FS_Min);
        q(s.FS_0_Max, us->FS_0_Max);
        q(s.FS_Max, us->FS_Max);
        q(s.FS_0_Raster, us->FS_0_Raster);
        q(s.FS_Raster, us->FS_Raster);
        q(s.FOAH, us->FOAH);
        p(s.FStudrailCount_Min, us->FStudrailCount_Min);
        p(s.FStudrailCount_Max, us->FStudrailCount_Max);
        // Each section is tested on its own, so a result may have an inner section without an
        // outer one. A missing section leaves its save object untouched on writing.
        if (us->FInnerCriticalSection)
            CopyCriticalSection(*s.FInnerCriticalSection, *us->FInnerCriticalSection, aRead);
        if (us->FOuterCriticalSection)
            CopyCriticalSection(*s.FOuterCriticalSection, *us->FOuterCriticalSection, aRead);
    }
}

}  // namespace

// Fills a save object from a result. It is meant for a newly made aTarget: keys that do not apply
// to the class of aSource are not reset, so a reused target would keep values of the result it
// held before.
void WriteResult(TResult_IOV1& aTarget, const TCustomResult& aSource) {
    // The copy reads the model only; one routine serves both directions.
    auto& source = const_cast<TCustomResult&>(aSource);
    // Because of the const_cast above, the write direction must not change the model. That is why
    // the creation of a missing Fbetavalues sits in the read branch of CopyElementdeckenResult
    // alone.
    if (source.FSchienenstrangList) WriteStraenge(*aTarget.FSchienenstrangList, *source.FSchienenstrangList);
    CopyResultGroups(aTarget, source, false);
}

// The counterpart of WriteResult. The caller supplies aTarget already built in the right class,
// since that class decides which groups are read; nothing here chooses it from the saved
// FResultKind.
void ReadResult(TResult_IOV1& aSource, TCustomResult& aTarget) {
    // The strings are rebuilt before the scalar fields are copied, so FAnzahlStraenge and the
    // other common values end up as they were saved.
    if (aTarget.FSchienenstrangList) ReadStraenge(*aSource.FSchienenstrangList, *aTarget.FSchienenstrangList);
    CopyResultGroups(aSource, aTarget, true);
}

}  // namespace pzw::project_file
