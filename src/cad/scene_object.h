// The scene-object base of the CAD kernel: objects that draw themselves with OpenGL, directly or
// through a display list of their own, the root object under whose transformation a view draws
// its document, face materials, colours, a small GL state cache and the render-pass word.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "cad/gl_facade.h"
#include "geometry/matrix.h"

namespace pzw {

enum TRenderMode : std::uint8_t { rmAll = 0, rmSolidOnly = 1, rmTransparentOnly = 2 };
enum TSelectDrawStyle : std::uint8_t { sdLayer, sdSelected, sdHighlighted };
enum TArtRotation : std::uint8_t { rotX, rotY, rotZ, rotO };

// The render-pass word: as a 16-bit word, ParentRenderMode x 256 + ParentChoosed.
struct TParentDrawStates {
    bool ParentChoosed = false;
    TRenderMode ParentRenderMode = rmAll;

    std::uint16_t AsWord() const {
        return static_cast<std::uint16_t>(ParentRenderMode * 256 + (ParentChoosed ? 1 : 0));
    }
    static TParentDrawStates FromWord(std::uint16_t aWord) {
        return TParentDrawStates{(aWord & 0xFF) != 0, static_cast<TRenderMode>(aWord >> 8)};
    }
};

// Multiplies a row-vector matrix onto the current GL matrix.
inline void MultMatrix(TGLFacade& aGL, const Matrix& m) {
    const TGLMatrixf f = MatrixToGLMatrix(m);
    aGL.MultMatrixf(&f[0][0]);
}

// Pushes the model-view matrix and pops it also when drawing throws.
struct TPushedMatrix {
    explicit TPushedMatrix(TGLFacade& aGL) : GL(aGL) { GL.PushMatrix(); }
    ~TPushedMatrix() { GL.PopMatrix(); }
    TPushedMatrix(const TPushedMatrix&) = delete;
    TPushedMatrix& operator=(const TPushedMatrix&) = delete;
    TGLFacade& GL;
};

// A GLU quadric of the facade, deleted also when drawing throws.
struct TQuadric {
    explicit TQuadric(TGLFacade& aGL) : GL(aGL), Q(aGL.NewQuadric()) {}
    ~TQuadric() { GL.DeleteQuadric(Q); }
    TQuadric(const TQuadric&) = delete;
    TQuadric& operator=(const TQuadric&) = delete;
    TGLFacade& GL;
    GLUquadric* Q;
};

inline void GLVertex(TGLFacade& aGL, const TPoint3D& p) {
    aGL.Vertex3d(p.x, p.y, p.z);
}

inline void GLNormal(TGLFacade& aGL, const TPoint3D& n) {
    aGL.Normal3d(n.x, n.y, n.z);
}

// Object styles and change flags are small bit sets.
using TGLObjectStyles = std::uint8_t;
inline constexpr TGLObjectStyles osDirectDraw = 1;
inline constexpr TGLObjectStyles osIgnoreDepthBuffer = 2;
inline constexpr TGLObjectStyles osNoVisibilityCulling = 4;
inline constexpr TGLObjectStyles osBuiltStage = 8;

using TObjectChanges = std::uint8_t;
inline constexpr TObjectChanges ocTransformation = 1;
inline constexpr TObjectChanges ocAbsoluteMatrix = 2;
inline constexpr TObjectChanges ocInvAbsoluteMatrix = 4;
inline constexpr TObjectChanges ocStructure = 8;
inline constexpr TObjectChanges ocAll = 15;

enum TCullFaceMode : std::uint8_t { cmFront, cmBack, cmFrontAndBack };
enum TPolygonMode : std::uint8_t { pmFill, pmLines, pmPoints };
enum TDrawState : std::uint8_t { dsRendering, dsPicking, dsPrinting };

// Remembers what it last sent so that repeated states cost no GL call.
class TGLStateCache {
  public:
    explicit TGLStateCache(TGLFacade& aGL) : FGL(aGL) {}

    void Enable(GLenum aCap);
    void Disable(GLenum aCap);
    // The material colours of one face (both faces for cmFrontAndBack); only changed values are sent.
    void SetGLMaterialColors(TCullFaceMode aFace, const TVector4f& aEmission, const TVector4f& aAmbient,
                             const TVector4f& aDiffuse, const TVector4f& aSpecular, int aShininess);
    // Forgets everything, so that the next request of each state reaches GL.
    void Reset();

  private:
    struct TMaterial {
        TVector4f Emission, Ambient, Diffuse, Specular;
        int Shininess;
    };
    void SetFace(int aIndex, GLenum aFace, const TMaterial& aMaterial);

    TGLFacade& FGL;
    std::map<GLenum, bool> FEnabled;
    std::array<std::unique_ptr<TMaterial>, 2> FMaterials;
};

class TGLFrameTextures;

// What one frame's drawing calls receive. Drawing runs only on the thread that owns the OpenGL
// context (the main thread).
struct TRenderContextInfo {
    TGLFacade* GL = nullptr;
    TGLStateCache* GLStates = nullptr;
    TDrawState drawState = dsRendering;
    int viewPortWidth = 0;
    int viewPortHeight = 0;
    // The view's projection of a world point to the window (x to the right, y up from the
    // bottom edge, in pixels) and its current object matrix; unset outside a view.
    std::function<TPoint3D(const TPoint3D&)> WorldToScreen = nullptr;
    const Matrix* ViewOCS = nullptr;
    // The camera in the drawing's coordinates (its position and unit viewing direction); unset
    // outside a view.
    std::optional<TPoint3D> CameraPosition = std::nullopt;
    TPoint3D CameraDirection{0, 0, -1};
    // The distance from the camera to what the window pixel (x to the right, y up) shows; unset
    // outside a view.
    std::function<double(int, int)> PixelToDistance = nullptr;
    // Set while an effect draws entities in a colour of its own: they apply no colour and leave
    // blending as it is.
    bool ignoreMaterials = false;
    // The texture objects of the frame (set by the document for its frame); materials draw
    // without their texture while it is unset.
    TGLFrameTextures* Textures = nullptr;
};

// The display-list name of one object; released through the facade it was allocated with, which
// must therefore outlive the object (a view keeps one facade for its context).
class TGLListHandle {
  public:
    TGLListHandle() = default;
    TGLListHandle(const TGLListHandle&) = delete;
    TGLListHandle& operator=(const TGLListHandle&) = delete;
    ~TGLListHandle() { DestroyHandle(); }

    GLuint Handle() const { return FHandle; }
    GLuint AllocateHandle(TGLFacade& aGL);
    void DestroyHandle();

  private:
    GLuint FHandle = 0;
    TGLFacade* FGL = nullptr;
};

// What the scene object and the root share: drawing directly or through a compiled list.
class TGLDrawable {
  public:
    virtual ~TGLDrawable() = default;

    TGLObjectStyles ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TGLObjectStyles aStyle) { FObjectStyle = aStyle; }
    TObjectChanges Changes() const { return FChanges; }

    // The display-list name, compiled first (with draw states 0) when there is none or the
    // structure changed since the last compilation.
    GLuint GetHandle(TRenderContextInfo& rci);
    virtual void DestroyHandle() { FListHandle.DestroyHandle(); }

  protected:
    virtual void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) = 0;
    // Draws the object itself: BuildList with osDirectDraw, else its compiled list.
    void DrawSelf(TRenderContextInfo& rci, TParentDrawStates aStates);

    TGLObjectStyles FObjectStyle = 0;
    TGLListHandle FListHandle;
    TObjectChanges FChanges = ocAll;
};

// A light object under a CAD entity or colour: not a node of a scene graph.
class TGLQMTSceneObject : public TGLDrawable {
  public:
    TGLQMTSceneObject() { FObjectStyle = osDirectDraw; }

    // Drops the display list and marks exactly the structure changed; subclasses copy their own.
    virtual void Assign(const TGLQMTSceneObject& Source);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() { --FUpdateCount; }
    int UpdateCount() const { return FUpdateCount; }

    // Pushes the model-view matrix, draws (depth test off for osIgnoreDepthBuffer) and pops it.
    void Render(TRenderContextInfo& rci, TParentDrawStates aStates);
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates aStates);
    virtual void NotifyChange(TGLQMTSceneObject* Sender) { (void)Sender; }
    virtual void StructureChanged();
    // Marks the structure changed without notifying: the object is drawn anew, nothing else
    // runs (its polyline nodes changed).
    void MarkStructureChanged() { FChanges |= ocStructure; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override {
        (void)rci;
        (void)aStates;
    }

  private:
    int FUpdateCount = 0;
};

class TGLBaseSceneObject;

// An object with an owner and a change event; notifications pause while an update runs.
class TGLUpdateAbleObject {
  public:
    using TOwner = std::variant<std::monostate, TGLUpdateAbleObject*, TGLBaseSceneObject*>;

    explicit TGLUpdateAbleObject(TOwner aOwner = {}) : FOwner(aOwner) {}
    virtual ~TGLUpdateAbleObject() = default;

    std::function<void(TGLUpdateAbleObject*)> OnNotifyChange;
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() { --FUpdating; }
    TOwner Owner() const { return FOwner; }
    virtual void NotifyChange(TGLUpdateAbleObject* Sender);

  protected:
    TOwner FOwner;
    int FUpdating = 0;
};

// A Windows colour value: red in the low byte, then green and blue.
using TWinColor = std::uint32_t;

class TGLQMTColor : public TGLUpdateAbleObject {
  public:
    explicit TGLQMTColor(TOwner aOwner = {}) : TGLUpdateAbleObject(aOwner) {}
    static std::unique_ptr<TGLQMTColor> CreateInitialized(TOwner aOwner, const TVector4f& aColor,
                                                          std::function<void(TGLUpdateAbleObject*)> aChange);

    void Initialize(const TVector4f& aColor) { FColor = aColor; }
    const float* AsAddress() const { return FColor.data(); }

    float Red() const { return FColor[0]; }
    float Green() const { return FColor[1]; }
    float Blue() const { return FColor[2]; }
    float Alpha() const { return FColor[3]; }
    void SetRed(float v) { SetComponent(0, v); }
    void SetGreen(float v) { SetComponent(1, v); }
    void SetBlue(float v) { SetComponent(2, v); }
    void SetAlpha(float v) { SetComponent(3, v); }

    const TVector4f& Color() const { return FColor; }
    void SetColor(const TVector4f& aColor);
    TVector4f DefaultColor() const { return FColor; }

    TWinColor AsWinColor() const;
    void SetAsWinColor(TWinColor aColor);
    TWinColor VXColor() const { return AsWinColor(); }
    // As SetAsWinColor, without notification.
    void SetVXColor(TWinColor aColor) { FColor = FromWinColor(aColor); }

    void Assign(const TGLQMTColor& Source);
    void NotifyChange(TGLUpdateAbleObject* Sender) override;

    static TVector4f FromWinColor(TWinColor aColor);

  private:
    void SetComponent(int aIndex, float aValue);
    TVector4f FColor{0, 0, 0, 1};
};

class TGLQMTFaceProperties : public TGLUpdateAbleObject {
  public:
    explicit TGLQMTFaceProperties(TOwner aOwner = {});

    const TGLQMTColor& Ambient() const { return *FAmbient; }
    const TGLQMTColor& Diffuse() const { return *FDiffuse; }
    const TGLQMTColor& Specular() const { return *FSpecular; }
    const TGLQMTColor& Emission() const { return *FEmission; }
    TPolygonMode PolygonMode() const { return FPolygonMode; }
    int Shininess() const { return FShininess; }

    void SetAmbient(const TGLQMTColor& c) { SetColorOf(*FAmbient, c); }
    void SetDiffuse(const TGLQMTColor& c) { SetColorOf(*FDiffuse, c); }
    void SetSpecular(const TGLQMTColor& c) { SetColorOf(*FSpecular, c); }
    void SetEmission(const TGLQMTColor& c) { SetColorOf(*FEmission, c); }
    void SetPolygonMode(TPolygonMode aMode);
    // 0 to 128.
    void SetShininess(int aShininess);

    void Apply(TRenderContextInfo& rci, TCullFaceMode aFace) const;
    // Copies from other face properties; a null source changes nothing.
    void Assign(const TGLQMTFaceProperties* Source);
    // The emission colour from a Windows colour, alpha 1, without notification.
    void VXSetColor(TWinColor aColor) { FEmission->SetVXColor(aColor); }

  private:
    void SetColorOf(TGLQMTColor& aTarget, const TGLQMTColor& aSource);
    std::unique_ptr<TGLQMTColor> FAmbient, FDiffuse, FSpecular, FEmission;
    TPolygonMode FPolygonMode = pmFill;
    std::uint8_t FShininess = 0;
};

enum TLightStyle : std::uint8_t { lsSpot, lsOmni, lsParallel };

// A light kept as a child of the root; its values are copied by the root's Assign.
struct TGLLightSource {
    TVector4f Ambient{0, 0, 0, 1};
    float ConstAttenuation = 1;
    TVector4f Diffuse{1, 1, 1, 1};
    float LinearAttenuation = 0;
    float QuadraticAttenuation = 0;
    TVector4f Position{0, 0, 0, 1};
    TLightStyle LightStyle = lsSpot;
    bool Shining = true;
    // An invisible light, like one that does not shine, lights nothing.
    bool Visible = true;
    TVector4f Specular{0, 0, 0, 1};
    float SpotCutOff = 180;
    TVector4f SpotDirection{0, 0, -1, 0};
    float SpotExponent = 0;
};

// A scene node with a local transformation kept as position, direction, up and scale; its
// single-precision matrix has the right, up and direction axes (each scaled) as its first three
// rows and the position as the fourth (row vectors).
class TGLBaseSceneObject : public TGLDrawable {
  public:
    TGLBaseSceneObject() = default;

    using TVec3 = std::array<float, 3>;
    const TVec3& Position() const { return FPosition; }
    const TVec3& Direction() const { return FDirection; }
    const TVec3& Up() const { return FUp; }
    const TVec3& Scale() const { return FScale; }
    void SetPosition(const TVec3& v);
    void SetScale(const TVec3& v);
    // Both are normalised; direction and up are kept perpendicular.
    void SetDirection(const TVec3& v);
    void SetUp(const TVec3& v);

    TGLMatrixf Matrix() const;
    // Direction (0, 0, 1) and up (0, 1, 0) again; position and scale stay.
    void ResetRotations();
    // Rotations by degrees, counter-clockwise about the object's own right (Pitch), up (Turn)
    // and direction (Roll) axis, or about an axis of the world (RotateAbsolute).
    void Pitch(float aAngle);
    void Turn(float aAngle);
    void Roll(float aAngle);
    void RotateAbsolute(const TVec3& aAxis, float aAngle);
    // The local matrix becomes aRotation x Matrix() (row vectors: the rotation is applied in the
    // object's own coordinates first); position and scale stay.
    void TurnInOwnCoordinates(const ::pzw::Matrix& aRotation);

    std::vector<std::unique_ptr<TGLLightSource>>& Lights() { return FLights; }
    const std::vector<std::unique_ptr<TGLLightSource>>& Lights() const { return FLights; }

    // Applies the local matrix and draws the object under it.
    void Render(TRenderContextInfo& rci);
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) = 0;
    // Marks the structure changed.
    virtual void StructureChanged() { FChanges |= ocStructure; }

  protected:
    void RotateAbout(const TVec3& aAxis, float aAngle);
    void CopyTransformation(const TGLBaseSceneObject& Source);

    TVec3 FPosition{0, 0, 0};
    TVec3 FDirection{0, 0, 1};
    TVec3 FUp{0, 1, 0};
    TVec3 FScale{1, 1, 1};
    std::vector<std::unique_ptr<TGLLightSource>> FLights;
};

using TGLOnBaseRootRender =
    std::function<void(TRenderContextInfo& rci, bool renderSelf, bool renderChildren)>;

// The one scene object a CAD view puts into its scene; the document draws in its OnRender.
class TGLQMTBaseRootClass : public TGLBaseSceneObject {
  public:
    TGLOnBaseRootRender OnRender;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override {
        (void)rci;
        (void)aStates;
    }
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    void ResetMatrix() { ResetRotations(); }
    // Takes the transformation, the render handler and copies of the lights (appended in
    // reverse order).
    void Assign(const TGLQMTBaseRootClass& Source);
};

// Sets GL light number aIndex (GL_LIGHT0 + aIndex) from the light under the current model-view
// matrix and switches it on, or off when it neither shines nor is visible. A spot light sits at
// its position with its cut-off, an omni light shines from there in every direction (cut-off
// 180), a parallel light shines along its spot direction from infinitely far.
void ApplyLightSource(TGLFacade& aGL, int aIndex, const TGLLightSource& aLight);

// V as the row vector (x, y, z, 1) times M, divided by w'. Nothing guards w' = 0: the result is
// then infinite or not a number, and no floating-point trap is raised.
TAffineVector ProjectAffinePoint(const TAffineVector& V, const TGLMatrixf& M);
// Each component of V becomes the larger (smaller) of V and V1.
void MaxAffineVector(TAffineVector& V, const TAffineVector& V1);
void MinAffineVector(TAffineVector& V, const TAffineVector& V1);

}  // namespace pzw
