/*
 * Keeps a light source object in step with an entity's values and lists it with the document the
 * entity belongs to. Setters and constructors change the entity's fields, and NotifyChangeL then
 * copies them all to the light. ParentListChanged moves the registration between documents, with
 * FRegisteredWith remembering the current one.
 */
#include "cad/light.h"

#include "cad/document.h"

namespace pzw {

namespace {

// A w of 1 makes a position, 0 a pure direction that translations leave alone.
TVector4f Single(const TPoint3D& p, float w) {
    return TVector4f{float(p.x), float(p.y), float(p.z), w};
}

}  // namespace

TLight_::TLight_() : TCAD_Entity(26) {
    NotifyChangeL();
}

TLight_::TLight_(const TPoint3D& aP1, bool aShining, float aLinearAttenuation, float aQuadraticAttenuation,
                 float aSpotCutOff, float aSpotExponent, float aConstAttenuation, TWinColor aSpecular,
                 TWinColor aDiffuse, TWinColor aAmbient, TLightStyle aLightStyle,
                 const TPoint3D& aSpotDirection)
    : TCAD_Entity(26),
      FShining(aShining),
      FLinearAttenuation(aLinearAttenuation),
      FQuadraticAttenuation(aQuadraticAttenuation),
      FSpotCutOff(aSpotCutOff),
      FSpotExponent(aSpotExponent),
      FConstAttenuation(aConstAttenuation),
      FSpecular(aSpecular),
      FDiffuse(aDiffuse),
      FAmbient(aAmbient),
      FLightStyle(aLightStyle),
      FSpotDirection(aSpotDirection),
      FP1(aP1) {
    NotifyChangeL();
}

TLight_::~TLight_() {
    // Runs before the members are destroyed, so the document drops its reference while the light
    // still exists.
    if (FRegisteredWith) FRegisteredWith->RemoveLightSource(*FLightSource);
}

void TLight_::ParentListChanged() {
    TCAD_Document* doc = Document();
    // A move between lists of one document keeps the registration; a null document only ends the
    // old one.
    if (doc == FRegisteredWith) return;
    if (FRegisteredWith) FRegisteredWith->RemoveLightSource(*FLightSource);
    FRegisteredWith = doc;
    if (doc) doc->AddLightSource(*FLightSource);
}

void TLight_::SetSpotDirection(const TPoint3D& v) {
    if (IsSamePoint(v, FSpotDirection, 1e-10)) return;
    FSpotDirection = v;
    // The light is updated before the announcement, so listeners find it current.
    NotifyChangeL();
    NotifyEntityDataChange();
}

void TLight_::SetP1(const TPoint3D& v) {
    if (IsSamePoint(v, FP1, 1e-10)) return;
    FP1 = v;
    NotifyChangeL();
    NotifyEntityDataChange();
}

void TLight_::NotifyChangeL() {
    TGLLightSource& l = *FLightSource;
    l.Shining = FShining;
    // Visibility is read from the entity, so this must run after FVisibility changes.
    l.Visible = FVisibility;
    l.Position = Single(FP1, 1);
    l.LinearAttenuation = FLinearAttenuation;
    l.QuadraticAttenuation = FQuadraticAttenuation;
    l.SpotCutOff = FSpotCutOff;
    l.SpotExponent = FSpotExponent;
    l.ConstAttenuation = FConstAttenuation;
    l.Specular = TGLQMTColor::FromWinColor(FSpecular);
    l.Diffuse = TGLQMTColor::FromWinColor(FDiffuse);
    l.Ambient = TGLQMTColor::FromWinColor(FAmbient);
    l.LightStyle = FLightStyle;
    l.SpotDirection = Single(FSpotDirection, 0);
}

// The copy keeps its own light object and registration; only values are taken over.
void TLight_::CopyOwn(const TLight_& s) {
    FShining = s.FShining;
    FLinearAttenuation = s.FLinearAttenuation;
    FQuadraticAttenuation = s.FQuadraticAttenuation;
    FSpotCutOff = s.FSpotCutOff;
    FSpotExponent = s.FSpotExponent;
    FConstAttenuation = s.FConstAttenuation;
    FSpecular = s.FSpecular;
    FDiffuse = s.FDiffuse;
    FAmbient = s.FAmbient;
    FLightStyle = s.FLightStyle;
    FSpotDirection = s.FSpotDirection;
    FP1 = s.FP1;
    NotifyChangeL();
}

}  // namespace pzw
