// The result save classes of the project file.
#include "data/project_file_save.h"
#include "parameter/persistence/geometry_persist.h"

namespace pzw {

// The quoted name is a literal of its own and does not follow the C++ class name. Renaming the
// class leaves it unchanged, while editing the text changes the name under which the class is
// registered.
PZW_PERSIST_REGISTER(TAnker_IOV1, TCustomParameter_IO, "ParameterSave_V1.TAnker_IOV1") {
    PZW_FIELD(FPosition);
    PZW_FIELD(FHeight);
    PZW_FIELD(FDurchmesserMax);
    PZW_FIELD(FBereich);
}

// The list classes carry their persistence attribute on the class itself, so a member of this
// type, such as FAnkerList, needs none at its PZW_FIELD.
PZW_PERSIST_REGISTER(TAnkerList_IOV1, TObjectList<TAnker_IOV1>, "ParameterSave_V1.TAnkerList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
}

// Contains its anchors as a nested list, which CopyAnkerschiene clears and refills as a whole. The
// list object itself comes from the constructor further down.
PZW_PERSIST_REGISTER(TAnkerschiene_IOV1, TCustomParameter_IO, "ParameterSave_V1.TAnkerschiene_IOV1") {
    PZW_FIELD(FStart);
    PZW_FIELD(FLength);
    PZW_FIELD(FAnkertyp);
    PZW_FIELD(FAnkerList);
    PZW_FIELD(FWidth);
    PZW_FIELD(FHeight);
}

PZW_PERSIST_REGISTER(TAnkerschienenList_IOV1, TObjectList<TAnkerschiene_IOV1>,
                     "ParameterSave_V1.TAnkerschienenList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
}

// One string with its rails. CopySchienenstrang fills it from the model, and ReadStraenge looks at
// FLeistenanordnung before anything else, because the model string is created from it.
PZW_PERSIST_REGISTER(TSchienenstrang_IOV1, TCustomParameter_IO, "ParameterSave_V1.TSchienenstrang_IOV1") {
    PZW_FIELD(FAngle);
    PZW_FIELD(FAnkerschienenList);
    PZW_FIELD(FEinVerlegebereich);
    PZW_FIELD(FGroupIndex);
    PZW_FIELD(FIndexVerlegebereich);
    PZW_FIELD(FLeistenanordnung);
    PZW_FIELD(FM);
    PZW_FIELD(FMaxAbstandC);
    PZW_FIELD(FStandardschiene);
    PZW_FIELD(FThickness);
    PZW_FIELD(FValid);
    PZW_FIELD(FWidth);
}

// Used twice in TResult_IOV1, for the main strings and for the shear strings of a column. Both
// members are separate objects of this class.
PZW_PERSIST_REGISTER(TSchienenstrangList_IOV1, TObjectList<TSchienenstrang_IOV1>,
                     "ParameterSave_V1.TSchienenstrangList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
}

// Holds the values for the natural and the principal axes side by side. The same class serves the
// inner and the outer section of a US result.
PZW_PERSIST_REGISTER(TResultCriticalSection_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TResultCriticalSection_IOV1") {
    PZW_FIELD(FA_c);
    PZW_FIELD(Fe_x_NaturalAxis);
    PZW_FIELD(Fe_y_NaturalAxis);
    PZW_FIELD(FI_x_NaturalAxis);
    PZW_FIELD(FI_y_NaturalAxis);
    PZW_FIELD(FI_xy_NaturalAxis);
    PZW_FIELD(FV_u_NaturalAxis);
    PZW_FIELD(FM_ux_NaturalAxis);
    PZW_FIELD(FM_uy_NaturalAxis);
    PZW_FIELD(Fv_u);
    PZW_FIELD(Fx);
    PZW_FIELD(Fy);
    PZW_FIELD(Fb_0);
    PZW_FIELD(Fe_1_PrincipalAxis);
    PZW_FIELD(Fe_2_PrincipalAxis);
    PZW_FIELD(FI_1_PrincipalAxis);
    PZW_FIELD(FI_2_PrincipalAxis);
    PZW_FIELD(FTheta_PrincipalAxis);
    PZW_FIELD(FGamma_v1_PrincipalAxis);
    PZW_FIELD(FGamma_v2_PrincipalAxis);
    PZW_FIELD(FV_u_PrincipalAxis);
    PZW_FIELD(FM_u1_PrincipalAxis);
    PZW_FIELD(FM_u2_PrincipalAxis);
    PZW_FIELD(FPhi_v_c);
    PZW_FIELD(FPhi_v_n);
    PZW_FIELD(FPhi_v_n_max);
    PZW_FIELD(FPhi_v_c_LineLoad);
    PZW_FIELD(FPhi_v_n_LineLoad);
    PZW_FIELD(FPhi_v_n_max_LineLoad);
    PZW_FIELD(FPhi_v_nl_LineLoad);
    PZW_FIELD(FPhi_v_nr_LineLoad);
    PZW_FIELD(FPhi_v_nl_max_LineLoad);
    PZW_FIELD(FPhi_v_nr_max_LineLoad);
}

// A list of plain numbers, not of objects, so it has no object list attribute. The body is empty
// because the attribute is given at the member Fbetavalues instead.
PZW_PERSIST_REGISTER(TBetawertList_IOV1, TList<double>, "ParameterSave_V1.TBetawertList_IOV1") {}

PZW_PERSIST_REGISTER(TElementdeckenResult_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TElementdeckenResult_IOV1") {
    PZW_FIELD(FDeltaVEd_r3);
    PZW_FIELD(Fvrdmax);
    PZW_FIELD(Ffcd);
    PZW_FIELD(FBeta_r1);
    PZW_FIELD(FAist);
    PZW_FIELD(FDeltaVEd_r1);
    PZW_FIELD(Fvrdmt);
    PZW_FIELD(FAiPZW);
    PZW_FIELD(FBeta_r4);
    PZW_FIELD(FDeltaVEd_r4);
    PZW_FIELD(FAsmt);
    PZW_FIELD(Fvrdc);
    // The attribute for the number list stands here at the member, in contrast to the object
    // lists, which have theirs on the class. Another member of type TBetawertList_IOV1 would need
    // its own.
    PZW_FIELD(Fbetavalues, PersistList(true, false));
    PZW_FIELD(Fci);
    PZW_FIELD(Feta2);
    PZW_FIELD(Fvedr2);
    PZW_FIELD(Feta3);
    PZW_FIELD(Fvedr3);
    PZW_FIELD(Fr2);
    PZW_FIELD(Fr3);
    PZW_FIELD(Feta1);
    PZW_FIELD(FAimt);
    PZW_FIELD(Fvedr1);
    PZW_FIELD(Fr1);
    PZW_FIELD(FRhoPZW);
    PZW_FIELD(Fmue);
    PZW_FIELD(Feta4);
    PZW_FIELD(Fvedr4);
    PZW_FIELD(Ffyd_PZW);
    PZW_FIELD(Fvrdst);
    PZW_FIELD(Fr4);
    PZW_FIELD(Fvrdpzw);
    PZW_FIELD(Fvrdr2);
    PZW_FIELD(Fur_r2);
    PZW_FIELD(Fvrdr3);
    PZW_FIELD(FAsst);
    PZW_FIELD(Fur_r3);
    PZW_FIELD(FAsPZW);
    PZW_FIELD(Fvrdr1);
    PZW_FIELD(Fur_r1);
    PZW_FIELD(Fv);
    PZW_FIELD(Fvrdr4);
    PZW_FIELD(Fur_r4);
    PZW_FIELD(Ffctd);
    PZW_FIELD(FBeta_r2);
    PZW_FIELD(FDeltaVEd_r2);
    PZW_FIELD(FBeta_r3);
    PZW_FIELD(FElementDeckenResultKind);
}

// Plain values only. It has no link to its steel head; the connection is that it lies in the
// member FMomentenverlauf there.
PZW_PERSIST_REGISTER(TMomentenverlauf_IOV1, TCustomParameter_IO, "ParameterSave_V1.TMomentenverlauf_IOV1") {
    PZW_FIELD(Falphahx);
    PZW_FIELD(Falphahy);
    PZW_FIELD(Falpharx);
    PZW_FIELD(Falphary);
    PZW_FIELD(FAhx);
    PZW_FIELD(FAhy);
    PZW_FIELD(Fb);
    PZW_FIELD(Fa);
    PZW_FIELD(Fmue);
    PZW_FIELD(Fp);
    PZW_FIELD(FDeltamr);
    PZW_FIELD(FDeltamp);
    PZW_FIELD(FDeltaM);
}

// FMedx to FVedy are listed here and again in TNachweisRandtraeger_IOV1, as the two classes have
// no common save base with these fields. CopyTraeger relies on the names being equal in both.
PZW_PERSIST_REGISTER(TNachweisHaupttraeger_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TNachweisHaupttraeger_IOV1") {
    PZW_FIELD(FMedx);
    PZW_FIELD(FMedy);
    PZW_FIELD(FVedx);
    PZW_FIELD(FVedy);
    PZW_FIELD(FMpldx);
    PZW_FIELD(FMpldy);
    PZW_FIELD(FVpldx);
    PZW_FIELD(FVpldy);
    PZW_FIELD(Fwplx);
    PZW_FIELD(FSigmardx);
    PZW_FIELD(Fwply);
    PZW_FIELD(FSigmardy);
    PZW_FIELD(Ffykx);
    PZW_FIELD(Ffyky);
    PZW_FIELD(FTaurdx);
    PZW_FIELD(FTaurdy);
    PZW_FIELD(Fnx);
    PZW_FIELD(Fny);
    PZW_FIELD(Fhpx);
    PZW_FIELD(Fhpy);
}

// The first four names must stay the same as in TNachweisHaupttraeger_IOV1, otherwise the template
// CopyTraeger no longer compiles for one of them.
PZW_PERSIST_REGISTER(TNachweisRandtraeger_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TNachweisRandtraeger_IOV1") {
    PZW_FIELD(FMedx);
    PZW_FIELD(FMedy);
    PZW_FIELD(FVedx);
    PZW_FIELD(FVedy);
    PZW_FIELD(FMpld);
    PZW_FIELD(FVpld);
    PZW_FIELD(Ftaurd);
    PZW_FIELD(FSigmard);
    PZW_FIELD(Ffyk);
    PZW_FIELD(FA);
    PZW_FIELD(FSy);
}

// A union of both weld forms: Fbw is filled only for the EC class, while ffw, ffy, ffs, FFRds,
// FFRda and Fsmin are filled only for the SIA class. The others are common to both.
PZW_PERSIST_REGISTER(TNachweisSchweissnaehte_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TNachweisSchweissnaehte_IOV1") {
    PZW_FIELD(Fsmin);
    PZW_FIELD(Ffed);
    PZW_FIELD(ffw);
    PZW_FIELD(Ffue);
    PZW_FIELD(ffs);
    PZW_FIELD(ffy);
    PZW_FIELD(Fawmin);
    PZW_FIELD(FDeltaL);
    PZW_FIELD(Faw);
    PZW_FIELD(FFRds);
    PZW_FIELD(FFRda);
    PZW_FIELD(Fbw);
}

// The one part of the steel head besides the moment curve that has the same fields for the SIA and
// the Eurocode 2 form.
PZW_PERSIST_REGISTER(TNachweisTeilflaechenpressung_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TNachweisTeilflaechenpressung_IOV1") {
    PZW_FIELD(Fxc);
    PZW_FIELD(Fyc);
    PZW_FIELD(FAc0);
    PZW_FIELD(FFru);
    PZW_FIELD(FVed);
    PZW_FIELD(FZsx);
    PZW_FIELD(FZsy);
    PZW_FIELD(FAsx);
    PZW_FIELD(FAsy);
    PZW_FIELD(Ffcd);
}

// A union as well, for the SIA and the Eurocode 2 steel head. The five nested parts are created
// together with the object, so they exist even when the model has no such part; their presence
// says nothing about the model.
PZW_PERSIST_REGISTER(TStahlpilzresult_IOV1, TCustomParameter_IO, "ParameterSave_V1.TStahlpilzresult_IOV1") {
    PZW_FIELD(FALoad);
    PZW_FIELD(Fasx);
    PZW_FIELD(Fasy);
    PZW_FIELD(Fax);
    PZW_FIELD(Fay);
    PZW_FIELD(Fbblerforderlich);
    PZW_FIELD(Fcx);
    PZW_FIELD(Fcy);
    PZW_FIELD(Fdp);
    PZW_FIELD(Ffsd);
    PZW_FIELD(Fhp);
    PZW_FIELD(FIsVorhanden);
    PZW_FIELD(FVSPType);
    PZW_FIELD(Fkrmin);
    PZW_FIELD(Flmax);
    PZW_FIELD(FMomentenverlauf);
    PZW_FIELD(Fmrd);
    PZW_FIELD(FNachweisHaupttraeger);
    PZW_FIELD(FNachweisRandtraeger);
    PZW_FIELD(FNachweisSchweissnaehte);
    PZW_FIELD(FNachweisTeilflaechenpressung);
    PZW_FIELD(FProfilID);
    PZW_FIELD(Fry);
    PZW_FIELD(FStahlPilzResultKind);
    PZW_FIELD(FStegdickeX);
    PZW_FIELD(FStegdickeY);
    PZW_FIELD(Fuerf);
    PZW_FIELD(FGammaM0);
    PZW_FIELD(FGammaM2);
}

// One entry of the item list that wall and column results share. The list keeps the order in which
// CopyEC2Items adds the items.
PZW_PERSIST_REGISTER(TResultEC2_Z90_9_901Item_IOV1, TCustomParameter_IO,
                     "ParameterSave_V1.TResultEC2_Z90_9_901Item_IOV1") {
    PZW_FIELD(Faq);
    PZW_FIELD(Faqmin);
    PZW_FIELD(FAsPZW);
    PZW_FIELD(Fbw);
    PZW_FIELD(FDeltaVed);
    PZW_FIELD(FDeltaVedred);
    PZW_FIELD(FDeltaVrdsy);
    PZW_FIELD(FDirection);
    PZW_FIELD(FFaktorvmin);
    PZW_FIELD(FFirst);
    PZW_FIELD(FKappa);
    PZW_FIELD(Fls);
    PZW_FIELD(Fsl);
    PZW_FIELD(Fslmax);
    PZW_FIELD(Fsq);
    PZW_FIELD(Fsqmax);
    PZW_FIELD(FTheta);
    PZW_FIELD(FThetaPZW);
    PZW_FIELD(FVed);
    PZW_FIELD(FVedred);
    PZW_FIELD(FVmin);
    PZW_FIELD(FVrdc);
    PZW_FIELD(FVrdcc);
    PZW_FIELD(FVrdmax);
    PZW_FIELD(FVrdsy);
}

PZW_PERSIST_REGISTER(TEC_ZResultList_IOV1, TObjectList<TResultEC2_Z90_9_901Item_IOV1>,
                     "ParameterSave_V1.TEC_ZResultList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
}

// One flat class takes the results of all design codes, with the keys of each group next to each
// other. For a given result only some are filled, and the rest keep their initial values. Keys
// used by several groups, such as FVd or FEta, are registered once.
PZW_PERSIST_REGISTER(TResult_IOV1, TCustomParameter_IO, "ParameterSave_V1.TResult_IOV1") {
    PZW_FIELD(FAcrit);
    PZW_FIELD(FApzw);
    PZW_FIELD(FAnkeranzahlReduziert);
    PZW_FIELD(FAnkerdurchmesser);
    PZW_FIELD(FAnkertyp);
    PZW_FIELD(FAnzahlKurzeStraenge);
    PZW_FIELD(FAnzahlLangeStraenge);
    PZW_FIELD(FAnzahlStraenge);
    PZW_FIELD(FAout);
    PZW_FIELD(FAsc);
    PZW_FIELD(FAsmin);
    PZW_FIELD(FAuslastung);
    PZW_FIELD(FAutoresult);
    PZW_FIELD(FBereichAussen);
    PZW_FIELD(FBereichC);
    PZW_FIELD(FBereichD);
    PZW_FIELD(Fbeta);
    PZW_FIELD(Fbetared);
    PZW_FIELD(Fbw);
    PZW_FIELD(FChangedGeometrie);
    PZW_FIELD(FCRdcCrit);
    PZW_FIELD(FCRdcCritMitPZW);
    PZW_FIELD(FCRdcout);
    PZW_FIELD(FCRkcCrit);
    PZW_FIELD(FCRkcCritMitPZW);
    PZW_FIELD(Fcv);
    PZW_FIELD(Fdv);
    PZW_FIELD(FErhoehungLeistenlaenge);
    PZW_FIELD(FErhoehungLeistenAnzahl);
    PZW_FIELD(FErsterAbstand);
    PZW_FIELD(FErsterAnker);
    PZW_FIELD(FEta);
    PZW_FIELD(FFaktorNachweisMoeglich);
    PZW_FIELD(FFaktorvmin);
    PZW_FIELD(FFsd);
    PZW_FIELD(Ffsd_PZW);
    PZW_FIELD(Fkappa);
    PZW_FIELD(Fke);
    PZW_FIELD(Fkg);
    PZW_FIELD(Fkr);
    PZW_FIELD(FkrAussen);
    PZW_FIELD(FkrMitBewehrung);
    PZW_FIELD(FKurzeSchienenMoeglich);
    PZW_FIELD(Fls);
    PZW_FIELD(Fm0d);
    PZW_FIELD(FMaxAnkerabstand);
    PZW_FIELD(FmRd);
    PZW_FIELD(FmRdx);
    PZW_FIELD(FmRdy);
    PZW_FIELD(Fnc);
    PZW_FIELD(Fpsi);
    PZW_FIELD(Fpsix);
    PZW_FIELD(Fpsiy);
    PZW_FIELD(Fr1);
    PZW_FIELD(FrAussen);
    PZW_FIELD(FResultKind);
    PZW_FIELD(Frho1);
    PZW_FIELD(FRhoErdbeben);
    PZW_FIELD(FRhoErdbebenErf);
    PZW_FIELD(Frhoout);
    PZW_FIELD(FRhoX);
    PZW_FIELD(FRhoY);
    PZW_FIELD(Fry);
    PZW_FIELD(FryAussen);
    PZW_FIELD(FryMitBewehrung);
    PZW_FIELD(FSigmasd);
    PZW_FIELD(Fu1);
    PZW_FIELD(Fu2);
    PZW_FIELD(Fuint);
    PZW_FIELD(FVd);
    PZW_FIELD(FVd2);
    PZW_FIELD(Fvedbeta);
    PZW_FIELD(Fvedbetaa);
    PZW_FIELD(Fvedred);
    PZW_FIELD(FVerlegeart);
    PZW_FIELD(Fvmin);
    PZW_FIELD(FVrdAnker);
    PZW_FIELD(Fvrdc);
    PZW_FIELD(Fvrdca);
    PZW_FIELD(FVrdeffAussen);
    PZW_FIELD(FVrdeffMitBewehrung);
    PZW_FIELD(FVrdeffOhneBewehrung);
    PZW_FIELD(Fvrdmax);
    PZW_FIELD(FVres);
    PZW_FIELD(FW1);
    PZW_FIELD(Fz);
    PZW_FIELD(FZweiterAbstand);
    // From here on come the nested objects, then the US fields. The order is free as far as the
    // copy is concerned, because CopyResultGroups addresses the members by name.
    PZW_FIELD(FSchienenstrangList);
    PZW_FIELD(FSchienenstrangListQuerkraft);
    PZW_FIELD(FElementdeckenresult);
    PZW_FIELD(FStahlpilzResult);
    PZW_FIELD(FEC_ZResultList);
    PZW_FIELD(FVdout);
    PZW_FIELD(Ffyt);
    PZW_FIELD(Flmin);
    PZW_FIELD(Flmax);
    PZW_FIELD(FD_head);
    PZW_FIELD(Ft_head);
    PZW_FIELD(Fb_rail);
    PZW_FIELD(Ft_rail);
    PZW_FIELD(FInnerCriticalSection);
    PZW_FIELD(FOuterCriticalSection);
    // FS_0 and FS hold the same model values as FErsterAnker and FErsterAbstand above when a US
    // result is written. Both pairs are registered, and CopyResultGroups reads FS_0 and FS last.
    PZW_FIELD(FS_0);
    PZW_FIELD(FS);
    PZW_FIELD(FS_l);
    PZW_FIELD(FS_r);
    PZW_FIELD(FS_0_Min);
    PZW_FIELD(FS_Min);
    PZW_FIELD(FS_0_Max);
    PZW_FIELD(FS_Max);
    PZW_FIELD(FS_0_Raster);
    PZW_FIELD(FS_Raster);
    PZW_FIELD(FStudrailCount_Min);
    PZW_FIELD(FStudrailCount_Max);
    PZW_FIELD(FOAH);
}

// A list that also has values of its own, so it registers both the list attribute and fields.
PZW_PERSIST_REGISTER(TResultList_IOV1, TObjectList<TResult_IOV1>, "ParameterSave_V1.TResultList_IOV1") {
    c.Attributes(PersistObjectList(true, false));
    // These five belong to the list as a whole and not to a single result. WriteResult and
    // ReadResult handle one result at a time and don't touch them, so whoever copies the list has
    // to carry them over separately.
    PZW_FIELD(FCurrentStudrailCount, Persist());
    PZW_FIELD(FCurrentS_0, Persist());
    PZW_FIELD(FCurrentS, Persist());
    PZW_FIELD(FCurrentMinGap, Persist());
    PZW_FIELD(FCurrentD, Persist());
}
// CopyAnkerschiene uses FAnkerList without a null test in both directions, so the list has to
// exist from the start. It begins empty.
TAnkerschiene_IOV1::TAnkerschiene_IOV1() : FAnkerList(std::make_unique<TAnkerList_IOV1>()) {}

// The same rule for the rails: CopySchienenstrang dereferences the list at once.
TSchienenstrang_IOV1::TSchienenstrang_IOV1()
    : FAnkerschienenList(std::make_unique<TAnkerschienenList_IOV1>()) {}

// CopyElementdeckenResult tests only the model's list for null and relies on this one being there.
TElementdeckenResult_IOV1::TElementdeckenResult_IOV1()
    : Fbetavalues(std::make_unique<TBetawertList_IOV1>()) {}

// The five parts match the five dereferences in CopyStahlpilzResult, which tests the model side
// only. A further nested part needs an entry here too, or the copy would go through a null
// pointer.
TStahlpilzresult_IOV1::TStahlpilzresult_IOV1()
    : FMomentenverlauf(std::make_unique<TMomentenverlauf_IOV1>()),
      FNachweisHaupttraeger(std::make_unique<TNachweisHaupttraeger_IOV1>()),
      FNachweisRandtraeger(std::make_unique<TNachweisRandtraeger_IOV1>()),
      FNachweisSchweissnaehte(std::make_unique<TNachweisSchweissnaehte_IOV1>()),
      FNachweisTeilflaechenpressung(std::make_unique<TNachweisTeilflaechenpressung_IOV1>()) {}

// Creates every nested object whatever the kind of result, so that the copy needs no test on the
// save side. With the constructors above, one result starts with 7 direct parts, 1 list below
// FElementdeckenresult and 5 parts below FStahlpilzResult, 13 objects before the first field is
// copied.
TResult_IOV1::TResult_IOV1()
    : FSchienenstrangList(std::make_unique<TSchienenstrangList_IOV1>()),
      FSchienenstrangListQuerkraft(std::make_unique<TSchienenstrangList_IOV1>()),
      FElementdeckenresult(std::make_unique<TElementdeckenResult_IOV1>()),
      FStahlpilzResult(std::make_unique<TStahlpilzresult_IOV1>()),
      FEC_ZResultList(std::make_unique<TEC_ZResultList_IOV1>()),
      FInnerCriticalSection(std::make_unique<TResultCriticalSection_IOV1>()),
      FOuterCriticalSection(std::make_unique<TResultCriticalSection_IOV1>()) {}

// The new result goes into the list, which keeps it; the returned pointer is for filling it, for
// example with WriteResult, and must not be deleted by the caller. It is usable only as long as
// the entry stays in the list.
TResult_IOV1* TResultList_IOV1::AddResult() {
    return Add(std::make_unique<TResult_IOV1>());
}

}  // namespace pzw
