/*
 * Draws scene objects through OpenGL and keeps the state that saves repeated work between frames.
 * A render call pushes the model-view matrix and passes through DoRender to DrawSelf, which either
 * runs BuildList directly or calls the display list that GetHandle keeps. The structure flag in
 * FChanges ties changes to drawing: StructureChanged sets it, for instance when a colour owned by
 * a scene node changes, and a finished compile clears it. Material colours pass through the state
 * cache, while lights go straight to the facade. A node stores only position, direction, up and
 * scale, and Matrix derives its axes from them on each call.
 */
#include "cad/scene_object.h"

#include <cmath>

namespace pzw {

// ---- state cache ----

void TGLStateCache::Enable(GLenum aCap) {
    // A capability missing from the map has an unknown GL state, so its first request is sent
    // whichever way it goes.
    auto it = FEnabled.find(aCap);
    if (it != FEnabled.end() && it->second) return;
    FEnabled[aCap] = true;
    FGL.Enable(aCap);
}

void TGLStateCache::Disable(GLenum aCap) {
    auto it = FEnabled.find(aCap);
    if (it != FEnabled.end() && !it->second) return;
    FEnabled[aCap] = false;
    FGL.Disable(aCap);
}

void TGLStateCache::SetGLMaterialColors(TCullFaceMode aFace, const TVector4f& aEmission,
                                        const TVector4f& aAmbient, const TVector4f& aDiffuse,
                                        const TVector4f& aSpecular, int aShininess) {
    const TMaterial m{aEmission, aAmbient, aDiffuse, aSpecular, aShininess};
    // Each face has its own slot, so cmFrontAndBack sends front and back separately and a later
    // change to one face is still compared with what that face last received.
    if (aFace == cmFront || aFace == cmFrontAndBack) SetFace(0, GL_FRONT, m);
    if (aFace == cmBack || aFace == cmFrontAndBack) SetFace(1, GL_BACK, m);
}

void TGLStateCache::SetFace(int aIndex, GLenum aFace, const TMaterial& m) {
    // An empty slot means the face's GL material is unknown: all five values are sent. With a
    // filled slot the comparison is exact, so a change of the diffuse colour alone costs one call.
    auto& cached = FMaterials[static_cast<std::size_t>(aIndex)];
    const bool all = !cached;
    if (all) cached = std::make_unique<TMaterial>(m);
    if (all || cached->Emission != m.Emission) FGL.Materialfv(aFace, GL_EMISSION, m.Emission.data());
    if (all || cached->Ambient != m.Ambient) FGL.Materialfv(aFace, GL_AMBIENT, m.Ambient.data());
    if (all || cached->Diffuse != m.Diffuse) FGL.Materialfv(aFace, GL_DIFFUSE, m.Diffuse.data());
    if (all || cached->Specular != m.Specular) FGL.Materialfv(aFace, GL_SPECULAR, m.Specular.data());
    if (all || cached->Shininess != m.Shininess) FGL.Materialf(aFace, GL_SHININESS, float(m.Shininess));
    *cached = m;
}

// Needed after GL state was changed without going through this cache; otherwise a request equal to
// the remembered value would be skipped although GL holds another.
void TGLStateCache::Reset() {
    FEnabled.clear();
    FMaterials[0].reset();
    FMaterials[1].reset();
}

// ---- display lists ----

GLuint TGLListHandle::AllocateHandle(TGLFacade& aGL) {
    // GenLists returns 0 when it fails, and 0 also means no list here, so a failed allocation is
    // tried again on the next call.
    if (FHandle == 0) {
        FHandle = aGL.GenLists(1);
        FGL = &aGL;
    }
    return FHandle;
}

// May be called repeatedly: the name is zeroed after deletion, so the destructor does not delete
// it a second time.
void TGLListHandle::DestroyHandle() {
    if (FHandle != 0 && FGL) FGL->DeleteLists(FHandle, 1);
    FHandle = 0;
    FGL = nullptr;
}

GLuint TGLDrawable::GetHandle(TRenderContextInfo& rci) {
    GLuint name = FListHandle.Handle();
    // Only the structure flag forces a new compile. Moving or scaling a node leaves its list
    // valid, because the matrix is applied outside the list.
    if (name != 0 && (FChanges & ocStructure) == 0) return name;
    name = FListHandle.AllocateHandle(*rci.GL);
    // GL_COMPILE only records the commands; DrawSelf executes them afterwards with CallList.
    rci.GL->NewList(name, GL_COMPILE);
    try {
        // A list is always compiled with draw states 0, whatever the caller's pass.
        BuildList(rci, TParentDrawStates{});
    } catch (...) {
        // The list has to be closed before the exception leaves, or GL would go on recording later
        // commands into it.
        rci.GL->EndList();
        throw;
    }
    rci.GL->EndList();
    // Cleared only after a completed compile, so a structure change whose BuildList threw is
    // compiled again at the next request. The other change flags stay.
    FChanges &= static_cast<TObjectChanges>(~ocStructure);
    return name;
}

void TGLDrawable::DrawSelf(TRenderContextInfo& rci, TParentDrawStates aStates) {
    // Direct drawing honours the caller's draw states; a compiled list cannot, as it was recorded
    // with states 0.
    if (FObjectStyle & osDirectDraw)
        BuildList(rci, aStates);
    else
        rci.GL->CallList(GetHandle(rci));
}

// ---- scene object ----

void TGLQMTSceneObject::Assign(const TGLQMTSceneObject& Source) {
    (void)Source;
    DestroyHandle();
    FChanges = ocStructure;
}

namespace {
// Pops the model-view matrix also when drawing throws, so the GL stack stays balanced.
struct TMatrixGuard {
    explicit TMatrixGuard(TGLFacade& aGL) : GL(aGL) { GL.PushMatrix(); }
    ~TMatrixGuard() { GL.PopMatrix(); }
    TGLFacade& GL;
};
}  // namespace

void TGLQMTSceneObject::Render(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TMatrixGuard guard(*rci.GL);
    if (FObjectStyle & osIgnoreDepthBuffer) {
        // Switched through the cache rather than the facade, so that the cache's record of the
        // depth test stays true for later requests.
        rci.GLStates->Disable(GL_DEPTH_TEST);
        DoRender(rci, true, true, aStates);
        rci.GLStates->Enable(GL_DEPTH_TEST);
    } else {
        DoRender(rci, true, true, aStates);
    }
}

void TGLQMTSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                                 TParentDrawStates aStates) {
    (void)renderChildren;
    if (!renderSelf) return;
    DrawSelf(rci, aStates);
}

void TGLQMTSceneObject::StructureChanged() {
    // While the flag is set, further changes return without notifying. A new object starts with it
    // set, and GetHandle clears it.
    if (FChanges & ocStructure) return;
    FChanges |= ocStructure;
    NotifyChange(this);
}

// ---- updatable objects and colours ----

void TGLUpdateAbleObject::NotifyChange(TGLUpdateAbleObject* Sender) {
    (void)Sender;
    // A change made during an update is not remembered, and EndUpdate only counts down, so whoever
    // ends the update has to notify.
    if (FUpdating != 0) return;
    // The owner is told first and receives this object as the sender, not the one that reached
    // here; the object's own event follows.
    if (auto* owner = std::get_if<TGLUpdateAbleObject*>(&FOwner); owner && *owner)
        (*owner)->NotifyChange(this);
    if (OnNotifyChange) OnNotifyChange(this);
}

std::unique_ptr<TGLQMTColor> TGLQMTColor::CreateInitialized(
    TOwner aOwner, const TVector4f& aColor, std::function<void(TGLUpdateAbleObject*)> aChange) {
    auto c = std::make_unique<TGLQMTColor>(aOwner);
    c->Initialize(aColor);
    c->OnNotifyChange = std::move(aChange);
    return c;
}

void TGLQMTColor::SetComponent(int aIndex, float aValue) {
    auto& slot = FColor[static_cast<std::size_t>(aIndex)];
    // An equal component stays silent, whereas SetColor notifies even when the colour is the same.
    if (slot == aValue) return;
    slot = aValue;
    NotifyChange(this);
}

void TGLQMTColor::SetColor(const TVector4f& aColor) {
    FColor = aColor;
    NotifyChange(this);
}

// Components are expected in 0 to 1, and alpha is dropped. With the default rounding (1, 0.5, 0)
// gives bytes 255, 128 and 0, since 127.5 rounds to the even 128, and so the value 0x0080FF.
TWinColor TGLQMTColor::AsWinColor() const {
    auto byte = [](float v) { return static_cast<TWinColor>(std::nearbyint(v * 255.0f)) & 0xFF; };
    return byte(FColor[0]) | (byte(FColor[1]) << 8) | (byte(FColor[2]) << 16);
}

// The inverse of AsWinColor for byte values: 0x0080FF gives red 1, green 128/255 (about 0.502),
// blue 0. Alpha becomes 1, so SetAsWinColor discards an earlier alpha.
TVector4f TGLQMTColor::FromWinColor(TWinColor aColor) {
    return TVector4f{float(aColor & 0xFF) / 255.0f, float((aColor >> 8) & 0xFF) / 255.0f,
                     float((aColor >> 16) & 0xFF) / 255.0f, 1.0f};
}

void TGLQMTColor::SetAsWinColor(TWinColor aColor) {
    FColor = FromWinColor(aColor);
    NotifyChange(this);
}

void TGLQMTColor::Assign(const TGLQMTColor& Source) {
    FColor = Source.FColor;
    NotifyChange(this);
}

void TGLQMTColor::NotifyChange(TGLUpdateAbleObject* Sender) {
    // A colour without an owner is silent: not even its OnNotifyChange runs.
    if (std::holds_alternative<std::monostate>(FOwner)) return;
    // This comes before the update count is checked, so BeginUpdate on the colour holds back its
    // event but not the marking of the scene object.
    if (auto* scene = std::get_if<TGLBaseSceneObject*>(&FOwner); scene && *scene)
        (*scene)->StructureChanged();
    TGLUpdateAbleObject::NotifyChange(Sender);
}

// The start values are OpenGL's own default material. Each colour has this object as owner, so a
// change made to it directly arrives at NotifyChange here.
TGLQMTFaceProperties::TGLQMTFaceProperties(TOwner aOwner) : TGLUpdateAbleObject(aOwner) {
    FAmbient = TGLQMTColor::CreateInitialized(this, {0.2f, 0.2f, 0.2f, 1}, nullptr);
    FDiffuse = TGLQMTColor::CreateInitialized(this, {0.8f, 0.8f, 0.8f, 1}, nullptr);
    FEmission = TGLQMTColor::CreateInitialized(this, {0, 0, 0, 1}, nullptr);
    FSpecular = TGLQMTColor::CreateInitialized(this, {0, 0, 0, 1}, nullptr);
}

void TGLQMTFaceProperties::SetColorOf(TGLQMTColor& aTarget, const TGLQMTColor& aSource) {
    // Initialize copies silently, so the change is reported once, by the face properties, and not
    // a second time through the colour.
    aTarget.Initialize(aSource.Color());
    NotifyChange(this);
}

void TGLQMTFaceProperties::SetPolygonMode(TPolygonMode aMode) {
    FPolygonMode = aMode;
    NotifyChange(this);
}

void TGLQMTFaceProperties::SetShininess(int aShininess) {
    // Clamped to the range GL accepts before narrowing to a byte: 300 becomes 128, where a bare
    // cast would give 44.
    FShininess = static_cast<std::uint8_t>(aShininess < 0 ? 0 : aShininess > 128 ? 128 : aShininess);
    NotifyChange(this);
}

void TGLQMTFaceProperties::Apply(TRenderContextInfo& rci, TCullFaceMode aFace) const {
    rci.GLStates->SetGLMaterialColors(aFace, FEmission->Color(), FAmbient->Color(), FDiffuse->Color(),
                                      FSpecular->Color(), FShininess);
}

void TGLQMTFaceProperties::Assign(const TGLQMTFaceProperties* Source) {
    if (!Source) return;
    // The colours are copied without notification, so that listeners hear of the whole assignment
    // once, when it is complete.
    FAmbient->Initialize(Source->FAmbient->Color());
    FDiffuse->Initialize(Source->FDiffuse->Color());
    FSpecular->Initialize(Source->FSpecular->Color());
    FShininess = Source->FShininess;
    FPolygonMode = Source->FPolygonMode;
    FEmission->Initialize(Source->FEmission->Color());
    NotifyChange(this);
}

// ---- base scene object and root ----

namespace {
using TVec3 = TGLBaseSceneObject::TVec3;

TVec3 Cross(const TVec3& a, const TVec3& b) {
    return TVec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TVec3 Normalized(const TVec3& v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector has no direction and is returned unchanged, which avoids a division by zero.
    if (len == 0.0f) return v;
    return TVec3{v[0] / len, v[1] / len, v[2] / len};
}

// Rodrigues' rotation of v about the unit axis k by the angle (radians), counter-clockwise.
TVec3 Rotated(const TVec3& v, const TVec3& k, double aAngle) {
    const double c = std::cos(aAngle), s = std::sin(aAngle);
    const TVec3 kxv = Cross(k, v);
    const double kv = double(k[0]) * v[0] + double(k[1]) * v[1] + double(k[2]) * v[2];
    TVec3 r;
    // The part of v along k is kept and the rest turns, so an axis rotated about itself stays
    // where it is. This lets Turn keep up and Roll keep direction.
    for (int i = 0; i < 3; ++i) r[i] = static_cast<float>(v[i] * c + kxv[i] * s + k[i] * kv * (1 - c));
    return r;
}

}  // namespace

void TGLBaseSceneObject::SetPosition(const TVec3& v) {
    FPosition = v;
    FChanges |= ocTransformation;
}

void TGLBaseSceneObject::SetScale(const TVec3& v) {
    FScale = v;
    FChanges |= ocTransformation;
}

// The double cross product removes from up its part along the new direction. With up (0, 1, 0),
// setting (0, 3, 4) gives direction (0, 0.6, 0.8) and up (0, 0.8, -0.6).
void TGLBaseSceneObject::SetDirection(const TVec3& v) {
    FDirection = Normalized(v);
    // Up keeps its plane with the new direction and becomes perpendicular to it.
    FUp = Normalized(Cross(FDirection, Cross(FUp, FDirection)));
    FChanges |= ocTransformation;
}

// The mirror of SetDirection: here up is taken as given and direction gives way, so the order of
// calling the two setters decides which vector is kept exactly.
void TGLBaseSceneObject::SetUp(const TVec3& v) {
    FUp = Normalized(v);
    FDirection = Normalized(Cross(Cross(FUp, FDirection), FUp));
    FChanges |= ocTransformation;
}

TGLMatrixf TGLBaseSceneObject::Matrix() const {
    // Right is never stored; it has unit length because up and direction are perpendicular unit
    // vectors. With default axes, scale (2, 1, 1) and position (5, 0, 0), the point (1, 0, 0) goes
    // to (7, 0, 0).
    const TVec3 right = Cross(FUp, FDirection);
    TGLMatrixf m{};
    for (int i = 0; i < 3; ++i) {
        m[0][i] = right[i] * FScale[0];
        m[1][i] = FUp[i] * FScale[1];
        m[2][i] = FDirection[i] * FScale[2];
        m[3][i] = FPosition[i];
    }
    m[3][3] = 1.0f;
    return m;
}

void TGLBaseSceneObject::ResetRotations() {
    FDirection = {0, 0, 1};
    FUp = {0, 1, 0};
    FChanges |= ocTransformation;
}

void TGLBaseSceneObject::RotateAbout(const TVec3& aAxis, float aAngle) {
    // Turn and Roll pass FUp and FDirection by reference, so the axis is copied into k before
    // either vector is overwritten.
    const TVec3 k = Normalized(aAxis);
    const double a = double(aAngle) * kDegToRad;
    // Normalising again keeps rounding errors from adding up over many small rotations.
    FDirection = Normalized(Rotated(FDirection, k, a));
    FUp = Normalized(Rotated(FUp, k, a));
    FChanges |= ocTransformation;
}

// The sign follows the right axis: from the default axes, Pitch(90) takes direction to (0, -1, 0)
// and up to (0, 0, 1).
void TGLBaseSceneObject::Pitch(float aAngle) {
    RotateAbout(Cross(FUp, FDirection), aAngle);
}
// From the default axes, Turn(90) takes direction from (0, 0, 1) to (1, 0, 0).
void TGLBaseSceneObject::Turn(float aAngle) {
    RotateAbout(FUp, aAngle);
}
void TGLBaseSceneObject::Roll(float aAngle) {
    RotateAbout(FDirection, aAngle);
}
void TGLBaseSceneObject::RotateAbsolute(const TVec3& aAxis, float aAngle) {
    RotateAbout(aAxis, aAngle);
}

void TGLBaseSceneObject::TurnInOwnCoordinates(const ::pzw::Matrix& aRotation) {
    // The node's current axes, unscaled. Each row of the rotation mixes them into a new axis: a
    // third row of (1, 0, 0) makes the old right axis the new direction.
    const TVec3 axes[3] = {Cross(FUp, FDirection), FUp, FDirection};
    TVec3 rows[3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r][c] =
                static_cast<float>(aRotation.val[r][0] * axes[0][c] + aRotation.val[r][1] * axes[1][c] +
                                   aRotation.val[r][2] * axes[2][c]);
    // Only up and direction are stored; Matrix derives right from them, so aRotation has to be a
    // pure rotation without mirroring.
    FUp = Normalized(rows[1]);
    FDirection = Normalized(rows[2]);
    FChanges |= ocTransformation;
}

void TGLBaseSceneObject::CopyTransformation(const TGLBaseSceneObject& Source) {
    FPosition = Source.FPosition;
    FDirection = Source.FDirection;
    FUp = Source.FUp;
    FScale = Source.FScale;
    FChanges |= ocTransformation;
}

void TGLBaseSceneObject::Render(TRenderContextInfo& rci) {
    TMatrixGuard guard(*rci.GL);
    const TGLMatrixf m = Matrix();
    // GL reads the 16 floats column by column, so the row-vector matrix, with the position in its
    // last four floats, can be passed without transposing.
    rci.GL->MultMatrixf(&m[0][0]);
    DoRender(rci, true, true);
}

void TGLQMTBaseRootClass::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (renderSelf) DrawSelf(rci, TParentDrawStates{});
    // The handler draws under a matrix level of its own, so transformations it leaves behind do
    // not reach the caller.
    TMatrixGuard guard(*rci.GL);
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
}

void TGLQMTBaseRootClass::Assign(const TGLQMTBaseRootClass& Source) {
    FObjectStyle = Source.FObjectStyle;
    CopyTransformation(Source);
    OnRender = Source.OnRender;
    // Lights already here stay, and the source's follow as independent copies: A, B arrives as B,
    // A.
    for (auto it = Source.FLights.rbegin(); it != Source.FLights.rend(); ++it)
        FLights.push_back(std::make_unique<TGLLightSource>(**it));
}

void ApplyLightSource(TGLFacade& aGL, int aIndex, const TGLLightSource& aLight) {
    // aIndex counts from 0; OpenGL guarantees at least eight lights, 0 to 7.
    const GLenum id = GLenum(GL_LIGHT0 + aIndex);
    // Either flag being false is enough to switch the light off, and its other values are then not
    // sent.
    if (!aLight.Shining || !aLight.Visible) {
        aGL.Disable(id);
        return;
    }
    aGL.Enable(id);
    aGL.Lightfv(id, GL_AMBIENT, aLight.Ambient.data());
    aGL.Lightfv(id, GL_DIFFUSE, aLight.Diffuse.data());
    aGL.Lightfv(id, GL_SPECULAR, aLight.Specular.data());
    const TVector4f& d = aLight.SpotDirection;
    if (aLight.LightStyle == lsParallel) {
        // A direction towards the light: against the way it shines.
        const TVector4f towards{-d[0], -d[1], -d[2], 0};
        aGL.Lightfv(id, GL_POSITION, towards.data());
        // The slot may still hold the cone of an earlier spot light; 180 removes it. Attenuation
        // is not sent, because GL ignores it for a light whose w is 0.
        aGL.Lightf(id, GL_SPOT_CUTOFF, 180);
        return;
    }
    // With w = 1 GL treats the light as standing at a point, which is what makes the attenuation
    // factors below count.
    const TVector4f at{aLight.Position[0], aLight.Position[1], aLight.Position[2], 1};
    aGL.Lightfv(id, GL_POSITION, at.data());
    aGL.Lightf(id, GL_CONSTANT_ATTENUATION, aLight.ConstAttenuation);
    aGL.Lightf(id, GL_LINEAR_ATTENUATION, aLight.LinearAttenuation);
    aGL.Lightf(id, GL_QUADRATIC_ATTENUATION, aLight.QuadraticAttenuation);
    if (aLight.LightStyle == lsSpot) {
        aGL.Lightfv(id, GL_SPOT_DIRECTION, d.data());
        aGL.Lightf(id, GL_SPOT_EXPONENT, aLight.SpotExponent);
        // GL takes cut-offs of 0 to 90 degrees; any other value lights every direction.
        const bool cone = aLight.SpotCutOff >= 0 && aLight.SpotCutOff <= 90;
        aGL.Lightf(id, GL_SPOT_CUTOFF, cone ? aLight.SpotCutOff : 180);
    } else {
        aGL.Lightf(id, GL_SPOT_CUTOFF, 180);
    }
}

// ---- vector routines ----

TAffineVector ProjectAffinePoint(const TAffineVector& V, const TGLMatrixf& M) {
    float r[4];
    // The fourth row is added whole because the point's w is 1. For an affine matrix r[3] comes
    // out as 1 and the division changes nothing; a perspective matrix needs it.
    for (int j = 0; j < 4; ++j) r[j] = V[0] * M[0][j] + V[1] * M[1][j] + V[2] * M[2][j] + M[3][j];
    return TAffineVector{r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

// Works per component, so the result may be neither input: (1, 5, 2) with (3, 4, 2) gives (3, 5,
// 2). A NaN in V1 compares false and leaves V as it was.
void MaxAffineVector(TAffineVector& V, const TAffineVector& V1) {
    for (int i = 0; i < 3; ++i)
        if (V1[i] > V[i]) V[i] = V1[i];
}

// The same pair gives (1, 4, 2) here. Called for each point of a set, the two routines grow a
// bounding box.
void MinAffineVector(TAffineVector& V, const TAffineVector& V1) {
    for (int i = 0; i < 3; ++i)
        if (V1[i] < V[i]) V[i] = V1[i];
}

}  // namespace pzw
