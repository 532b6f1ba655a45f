// A light source as an entity: it draws nothing, has no extents and is never picked, but owns a
// light of the view that shows its document and keeps that light in step with its values. The
// light joins the document's lights when the entity joins a list of the document and leaves
// them when the entity goes.
#pragma once

#include <memory>

#include "cad/entity.h"

namespace pzw {

class TLight_ : public TCAD_Entity {
  public:
    TLight_();
    // Colours are Windows colour values.
    TLight_(const TPoint3D& aP1, bool aShining, float aLinearAttenuation, float aQuadraticAttenuation,
            float aSpotCutOff, float aSpotExponent, float aConstAttenuation, TWinColor aSpecular,
            TWinColor aDiffuse, TWinColor aAmbient, TLightStyle aLightStyle, const TPoint3D& aSpotDirection);
    ~TLight_() override;
    int SortOrder() const override { return 13; }

    bool Shining() const { return FShining; }
    float LinearAttenuation() const { return FLinearAttenuation; }
    float QuadraticAttenuation() const { return FQuadraticAttenuation; }
    float SpotCutOff() const { return FSpotCutOff; }
    float SpotExponent() const { return FSpotExponent; }
    float ConstAttenuation() const { return FConstAttenuation; }
    TWinColor Specular() const { return FSpecular; }
    TWinColor Diffuse() const { return FDiffuse; }
    TWinColor Ambient() const { return FAmbient; }
    TLightStyle LightStyle() const { return FLightStyle; }
    const TPoint3D& SpotDirection() const { return FSpotDirection; }
    // The position in world coordinates.
    const TPoint3D& P1() const { return FP1; }
    // The writers store a value that differs (points by more than 1e-10 in a coordinate, the
    // rest exactly), bring the light up to date and announce the data change.
    void SetShining(bool v) { SetLight(FShining, v); }
    void SetLinearAttenuation(float v) { SetLight(FLinearAttenuation, v); }
    void SetQuadraticAttenuation(float v) { SetLight(FQuadraticAttenuation, v); }
    void SetSpotCutOff(float v) { SetLight(FSpotCutOff, v); }
    void SetSpotExponent(float v) { SetLight(FSpotExponent, v); }
    void SetConstAttenuation(float v) { SetLight(FConstAttenuation, v); }
    void SetSpecular(TWinColor v) { SetLight(FSpecular, v); }
    void SetDiffuse(TWinColor v) { SetLight(FDiffuse, v); }
    void SetAmbient(TWinColor v) { SetLight(FAmbient, v); }
    void SetLightStyle(TLightStyle v) { SetLight(FLightStyle, v); }
    void SetSpotDirection(const TPoint3D& v);
    void SetP1(const TPoint3D& v);

    // The light the view applies.
    const TGLLightSource& LightSource() const { return *FLightSource; }
    // Copies the entity's values onto the light: shining, the entity's visibility, position,
    // attenuations, spot values, colours and style.
    void NotifyChangeL();

    // No geometry: an empty display list, no extents, never inside or touched.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TLight_& s);

  protected:
    void ParentListChanged() override;

  private:
    template <class T>
    void SetLight(T& aField, T aValue) {
        if (aField == aValue) return;
        aField = aValue;
        NotifyChangeL();
        NotifyEntityDataChange();
    }
    bool FShining = true;
    float FLinearAttenuation = 0, FQuadraticAttenuation = 0, FSpotCutOff = 0, FSpotExponent = 0,
          FConstAttenuation = 0;
    TWinColor FSpecular = 0, FDiffuse = 0, FAmbient = 0;
    TLightStyle FLightStyle = lsSpot;
    TPoint3D FSpotDirection;
    std::unique_ptr<TGLLightSource> FLightSource = std::make_unique<TGLLightSource>();
    TPoint3D FP1;
    TCAD_Document* FRegisteredWith = nullptr;
};

}  // namespace pzw
