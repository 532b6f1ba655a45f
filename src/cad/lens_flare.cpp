/*
 * Draws a lens flare as window-pixel shapes added over the finished scene. For each frame
 * BuildList projects the flare's point, moves FCurrSize towards its target, tests occlusion for
 * the next frame and then draws the elements from the shared sine and cosine tables. The rays come
 * either from DrawRays or from a texture that PreRender makes beforehand when a render point calls
 * it. FFlareIsNotOccluded carries the visibility from one frame to the next. The random generator
 * is process-wide, so BuildList seeds it with FSeed and puts the old seed back afterwards.
 */
#include "cad/lens_flare.h"

#include <algorithm>
#include <cmath>

namespace pzw {

namespace {
std::uint32_t gRandSeed = 0;

// A count of 1 takes step 0 and so avoids dividing by zero. With 64 entries the step is 360 / 63,
// about 5.71 degrees, and entry 63 lands on the direction of entry 0, which closes fans and rings
// without an extra vertex.
void FillTable(std::vector<float>& aSin, std::vector<float>& aCos, int aCount) {
    aSin.assign(std::size_t(aCount), 0);
    aCos.assign(std::size_t(aCount), 0);
    // The end angle a hair beyond the full turn, the first and the last entry on one direction.
    const double step = aCount > 1 ? 360.00001 / (aCount - 1) : 0;
    for (int i = 0; i < aCount; ++i) {
        const double a = i * step * M_PI / 180.0;
        aSin[std::size_t(i)] = float(std::sin(a));
        aCos[std::size_t(i)] = float(std::cos(a));
    }
}

TPoint3D ToSingle(const TPoint3D& p) {
    return TPoint3D{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

void Color(TGLFacade& gl, const std::array<float, 4>& c) {
    gl.Color4f(c[0], c[1], c[2], c[3]);
}

// What the flare draws with: no lighting, depth, fog, colour material or culling, no depth
// writes, colours added by their alpha; EndAdditive restores it.
void BeginAdditive(TGLFacade& gl) {
    // GL_ENABLE_BIT saves the enable switches but not the depth mask, which is why EndAdditive
    // turns depth writes on by itself.
    gl.PushAttrib(GL_ENABLE_BIT);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_FOG);
    gl.Disable(GL_COLOR_MATERIAL);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(false);
    gl.Enable(GL_BLEND);
    // The result is the old pixel plus colour times alpha: red 1 at alpha 0.3 adds 0.3, and an
    // outer colour with alpha 0 fades into the scene.
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void EndAdditive(TGLFacade& gl) {
    gl.DepthMask(true);
    gl.PopAttrib();
}

// Window pixels with the origin in the middle, y up: what the flare is drawn in.
std::array<float, 16> PixelFrame(int aWidth, int aHeight) {
    // A column-major scale without translation: at width 800, x = 400 times 2 / 800 gives 1, the
    // right edge. Both sizes must be above 0, which BuildList checks first.
    std::array<float, 16> m{};
    m[0] = 2.0f / float(aWidth);
    m[5] = 2.0f / float(aHeight);
    m[10] = 1;
    m[15] = 1;
    return m;
}
}  // namespace

std::uint32_t RandSeed() {
    return gRandSeed;
}

void SetRandSeed(std::uint32_t aSeed) {
    gRandSeed = aSeed;
}

double Random() {
    // Unsigned overflow supplies the modulo 2^32. From seed 0 the states are 1 and then 134775814,
    // the second giving about 0.0314.
    gRandSeed = gRandSeed * 134775813u + 1u;
    return double(gRandSeed) / 4294967296.0;
}

TLensFlare_::TLensFlare_() {
    FEntityKind = 33;
    FObjectStyle |= osDirectDraw | osNoVisibilityCulling;
    // FResolution starts at 0, so this call counts as a change and fills the tables: 64 directions
    // for the discs and 1280 for the rays.
    SetResolution(64);
}

TLensFlare_::~TLensFlare_() {
    // Leaves the render point first, since its callback captures this object.
    SetPreRenderPoint(nullptr);
    if (FTexRays.GL && FTexRays.BelongsTo(*FTexRays.GL)) FTexRays.GL->DeleteTexture(FTexRays.Name);
    if (FOcclusionQuery.GL && FOcclusionQuery.BelongsTo(*FOcclusionQuery.GL))
        FOcclusionQuery.GL->DeleteQuery(FOcclusionQuery.Name);
}

void TLensFlare_::SetPreRenderPoint(TGLRenderPoint* aPoint) {
    if (aPoint == FPreRenderPoint) return;
    if (FPreRenderPoint) FPreRenderPoint->UnRegisterCallBack(this);
    FPreRenderPoint = aPoint;
    // The second callback clears the pointer when the render point goes, so that neither a later
    // change nor the destructor unregisters from a point that no longer exists.
    if (FPreRenderPoint)
        FPreRenderPoint->RegisterCallBack(
            this, [this](TRenderContextInfo& rci) { PreRender(rci); }, [this] { FPreRenderPoint = nullptr; });
}

void TLensFlare_::PreRender(TRenderContextInfo& rci) {
    // The test is per context: when the facade draws into a new context, the old name no longer
    // counts and the texture is made again.
    if (!rci.GL || FTexRays.BelongsTo(*rci.GL)) return;
    TGLFacade& gl = *rci.GL;
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Ortho(0, rci.viewPortWidth, 0, rci.viewPortHeight, -1, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    BeginAdditive(gl);

    // The smallest power of two that holds the rays, twice that when they would fill it to
    // more than two thirds, and no more than the driver takes.
    int t = 1;
    while (t < FSize) t *= 2;
    // Size 50 gives 64, which is below 75 and so becomes 128; size 40 gives 64, which is not below
    // 60 and stays.
    if (t < 1.5 * FSize) t *= 2;
    t = std::min(t, gl.GetIntegerv(GL_MAX_TEXTURE_SIZE));

    // The rays on black, two pixels in from the corner.
    gl.Disable(GL_BLEND);
    // Blending is off for this quad because additive black would leave the old pixels standing;
    // the rays need a black ground with alpha 0.
    gl.Color4f(0, 0, 0, 0);
    gl.Begin(GL_QUADS);
    gl.Vertex3d(0, 0, 0);
    gl.Vertex3d(t + 4, 0, 0);
    gl.Vertex3d(t + 4, t + 4, 0);
    gl.Vertex3d(0, t + 4, 0);
    gl.End();
    gl.Enable(GL_BLEND);
    Matrix shift = IdentityMatrix;
    // Puts the rays' centre in the middle of the copied square: for t = 128 the centre is at 66
    // and the copy spans 2 to 130.
    shift.val[3][0] = t / 2.0 + 2;
    shift.val[3][1] = t / 2.0 + 2;
    MultMatrix(gl, shift);
    DrawRays(gl, t / 2.0);

    FTexRays.Take(gl, gl.GenTexture());
    FTexRaysSize = t;
    gl.BindTexture(GL_TEXTURE_2D, FTexRays.Name);
    const GLint wrap = gl.Offers(TGLFeature::EdgeClamp) ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.CopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, t, t, 0);

    EndAdditive(gl);
    // The calls above changed GL state without going through GLStates, hence the reset.
    if (rci.GLStates) rci.GLStates->Reset();
    // The modelview matrix is still the current one here, so it is popped before switching to the
    // projection.
    gl.PopMatrix();
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
}

// Draws a diamond four pixels across that leaves no trace, as colour and depth writes are masked,
// and asks whether any of it passed the depth test. It must run before BeginAdditive, which
// switches depth testing off, and under the pixel frame that BuildList loads.
void TLensFlare_::HardwareOcclusionTest(TGLFacade& gl, double cx, double cy, bool aQueries) {
    FFlareIsNotOccluded = true;
    gl.ColorMask(false, false, false, false);
    gl.DepthMask(false);
    bool queried = false;
    if (aQueries) {
        // A new query has no result yet, so the flare counts as visible for that frame. Afterwards
        // the old result is read before the same query object is started again.
        if (!FOcclusionQuery.Exists()) {
            FOcclusionQuery.Take(gl, gl.GenQuery());
            queried = true;
        } else if (FOcclusionQuery.BelongsTo(gl)) {
            // The samples of the previous frame's quad.
            FFlareIsNotOccluded = gl.GetQueryObjectuiv(FOcclusionQuery.Name, GL_QUERY_RESULT) > 0;
            queried = true;
        }
    }
    if (queried)
        gl.BeginQuery(GL_SAMPLES_PASSED, FOcclusionQuery.Name);
    else
        gl.Enable(GL_OCCLUSION_TEST_HP);
    // The diamond's z of 1 is the far plane in the pixel frame, so it passes only where nothing
    // nearer was drawn. GL_LESS would reject it even against a depth buffer cleared to 1.
    gl.DepthFunc(GL_LEQUAL);
    gl.Begin(GL_QUADS);
    gl.Vertex3d(cx + 2, cy, 1);
    gl.Vertex3d(cx, cy + 2, 1);
    gl.Vertex3d(cx - 2, cy, 1);
    gl.Vertex3d(cx, cy - 2, 1);
    gl.End();
    gl.DepthFunc(GL_LESS);
    if (queried) {
        gl.EndQuery(GL_SAMPLES_PASSED);
    } else {
        // Unlike the query, this result is read at once, in the same frame.
        gl.Disable(GL_OCCLUSION_TEST_HP);
        FFlareIsNotOccluded = gl.GetIntegerv(GL_OCCLUSION_TEST_RESULT_HP) != 0;
    }
    gl.DepthMask(true);
    gl.ColorMask(true, true, true, true);
}

void TLensFlare_::SetSize(int v) {
    SetStructure(FSize, v);
}
void TLensFlare_::SetSeed(int v) {
    SetStructure(FSeed, v);
}
void TLensFlare_::SetSqueeze(float v) {
    SetStructure(FSqueeze, v);
}
void TLensFlare_::SetNumStreaks(int v) {
    SetStructure(FNumStreaks, v);
}
void TLensFlare_::SetStreakWidth(float v) {
    SetStructure(FStreakWidth, v);
}
void TLensFlare_::SetStreakAngle(float v) {
    SetStructure(FStreakAngle, v);
}
void TLensFlare_::SetNumSecs(int v) {
    SetStructure(FNumSecs, v);
}
void TLensFlare_::SetAutoZTest(bool v) {
    if (FAutoZTest != v) SetStructure(FAutoZTest, v);
}
void TLensFlare_::SetElements(TFlareElements v) {
    if (FElements != v) SetStructure(FElements, v);
}
void TLensFlare_::SetGlowGradient(const TGLFlareGradient& v) {
    SetStructure(FGlowGradient, v);
}
void TLensFlare_::SetRingGradient(const TGLFlareGradient& v) {
    SetStructure(FRingGradient, v);
}
void TLensFlare_::SetStreaksGradient(const TGLFlareGradient& v) {
    SetStructure(FStreaksGradient, v);
}
void TLensFlare_::SetRaysGradient(const TGLFlareGradient& v) {
    SetStructure(FRaysGradient, v);
}
void TLensFlare_::SetSecondariesGradient(const TGLFlareGradient& v) {
    SetStructure(FSecondariesGradient, v);
}

void TLensFlare_::SetResolution(int v) {
    if (FResolution == v) return;
    FResolution = v;
    StructureChanged();
    FillTable(FSin20Res, FCos20Res, 20 * v);
    FillTable(FSinRes, FCosRes, v);
}

bool TLensFlare_::OnScreen(const TRenderContextInfo& rci, double& x, double& y) const {
    if (!rci.WorldToScreen || !rci.CameraPosition) return false;
    const TPoint3D p = ToSingle(Fp1);
    // A point behind the camera would still project to some window position, so it is rejected
    // before the projection; x and y then keep the caller's values.
    if (p.Subtract(*rci.CameraPosition).Dot(rci.CameraDirection) <= 0) return false;
    const TPoint3D viewPoint = rci.ViewOCS ? TransformPointAffine(p, *rci.ViewOCS) : p;
    const TPoint3D w = rci.WorldToScreen(viewPoint);
    x = w.x;
    y = w.y;
    // x and y are set even when the point lies outside the window. The upper bounds are exclusive,
    // as pixel columns run from 0 to width - 1.
    return x >= 0 && x < rci.viewPortWidth && y >= 0 && y < rci.viewPortHeight;
}

// One line per entry of the fine table, with a random length. For a length of 50 the even rays
// reach up to 50 and the odd ones up to 75. FSqueeze scales only y, turning the circle into an
// ellipse. The pattern follows from the seed at entry.
void TLensFlare_::DrawRays(TGLFacade& gl, double aLength) const {
    gl.LineWidth(1);
    gl.Begin(GL_LINES);
    for (std::size_t i = 0; i < FSin20Res.size(); ++i) {
        double a = Random() * aLength;
        if (i % 2 == 1) a *= 1.5;
        Color(gl, FRaysGradient.FromColor);
        gl.Vertex3d(0, 0, 0);
        Color(gl, FRaysGradient.ToColor);
        gl.Vertex3d(a * FCos20Res[i], a * FSqueeze * FSin20Res[i], 0);
    }
    gl.End();
}

// The centre is relative to the current matrix origin. The fan blends from the inner colour at the
// centre to the outer one at the rim, and closes because the last table direction repeats the
// first.
void TLensFlare_::DrawDisc(TGLFacade& gl, double cx, double cy, double aRadius,
                           const TGLFlareGradient& aGradient) const {
    gl.Begin(GL_TRIANGLE_FAN);
    Color(gl, aGradient.FromColor);
    gl.Vertex3d(cx, cy, 0);
    Color(gl, aGradient.ToColor);
    for (std::size_t i = 0; i < FSinRes.size(); ++i)
        gl.Vertex3d(cx + aRadius * FCosRes[i], cy + aRadius * FSinRes[i], 0);
    gl.End();
}

void TLensFlare_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    (void)aStates;
    // Returning here also keeps a picking pass from advancing FCurrSize or the occlusion state.
    if (rci.drawState == dsPicking) return;
    if (rci.viewPortWidth <= 0 || rci.viewPortHeight <= 0) return;
    TGLFacade& gl = *rci.GL;
    double x = 0, y = 0;
    const bool onScreen = OnScreen(rci, x, y);
    // The occlusion flag is still the one found in the previous frame; the test further down
    // replaces it.
    const bool shown = onScreen && FFlareIsNotOccluded;
    if (Dynamic) {
        // The full size is crossed in 0.1 units of DeltaTime: with size 50 and DeltaTime 0.016 the
        // step is 8, so growing from 0 takes seven frames. The clamps keep the radius within 0 and
        // FSize.
        const float step = DeltaTime * 10 * float(FSize);
        FCurrSize = shown ? std::min(FCurrSize + step, float(FSize)) : std::max(FCurrSize - step, 0.0f);
    } else {
        FCurrSize = shown ? float(FSize) : 0;
    }
    const int width = rci.viewPortWidth, height = rci.viewPortHeight;
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    const std::array<float, 16> frame = PixelFrame(width, height);
    // The projection stays the current matrix until the end, so the later shifts and reloads all
    // act on it while the modelview remains the identity.
    gl.LoadMatrixf(frame.data());
    const double cx = x - width / 2.0, cy = y - height / 2.0;

    // The result of the occlusion test holds for the next frame.
    if (FAutoZTest) {
        const bool queries = Dynamic && gl.Offers(TGLFeature::OcclusionQuery);
        if (queries || (Dynamic && gl.Offers(TGLFeature::HPOcclusionTest))) {
            HardwareOcclusionTest(gl, cx, cy, queries);
        } else if (onScreen && rci.PixelToDistance) {
            // The depth under the flare's pixel against its distance from the camera.
            const double depth = rci.PixelToDistance(int(std::lround(x)), int(std::lround(y)));
            // A tolerance of one drawing unit: a flare 100 away with depth 99.5 under it is
            // visible, with depth 80 it is hidden. CameraPosition is not null here, since OnScreen
            // returned true.
            FFlareIsNotOccluded = rci.CameraPosition->Subtract(Fp1).VectorLength() - depth < 1;
        }
    }

    const std::uint32_t oldSeed = RandSeed();
    SetRandSeed(static_cast<std::uint32_t>(FSeed));
    BeginAdditive(gl);

    const double s = FCurrSize, q = FSqueeze;
    // These four elements share the flare's point as origin; the secondaries are placed from the
    // window centre instead and need the shift undone.
    if (FElements & (feGlow | feRing | feStreaks | feRays)) {
        Matrix shift = IdentityMatrix;
        shift.val[3][0] = cx;
        shift.val[3][1] = cy;
        MultMatrix(gl, shift);
        if (FElements & feGlow) {
            gl.Begin(GL_TRIANGLE_FAN);
            Color(gl, FGlowGradient.FromColor);
            gl.Vertex3d(0, 0, 0);
            Color(gl, FGlowGradient.ToColor);
            for (std::size_t i = 0; i < FSinRes.size(); ++i)
                gl.Vertex3d(s * FCosRes[i], q * s * FSinRes[i], 0);
            gl.End();
        }
        if (FElements & feStreaks) {
            gl.Enable(GL_LINE_SMOOTH);
            gl.LineWidth(FStreakWidth);
            gl.Begin(GL_LINES);
            for (int k = 0; k < FNumStreaks; ++k) {
                // Spreads the streaks evenly from FStreakAngle: four streaks at angle 0 point to
                // 0, 90, 180 and 270 degrees.
                const double a = FStreakAngle * M_PI / 180.0 + k * 2 * M_PI / FNumStreaks;
                Color(gl, FStreaksGradient.FromColor);
                gl.Vertex3d(0, 0, 0);
                Color(gl, FStreaksGradient.ToColor);
                gl.Vertex3d(1.5 * s * std::cos(a), q * 1.5 * s * std::sin(a), 0);
            }
            gl.End();
            gl.Disable(GL_LINE_SMOOTH);
        }
        // The rays texture once a render point made it in this context, else the rays as lines.
        if ((FElements & feRays) && FTexRays.BelongsTo(gl)) {
            gl.Enable(GL_TEXTURE_2D);
            gl.BindTexture(GL_TEXTURE_2D, FTexRays.Name);
            // The texels already hold the finished ray colours, so they replace the current
            // colour. The whole texture is stretched over a square of side 2s and therefore
            // follows FCurrSize without being made anew.
            gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            gl.Begin(GL_QUADS);
            gl.TexCoord2d(0, 0);
            gl.Vertex3d(-s, -s, 0);
            gl.TexCoord2d(1, 0);
            gl.Vertex3d(s, -s, 0);
            gl.TexCoord2d(1, 1);
            gl.Vertex3d(s, s, 0);
            gl.TexCoord2d(0, 1);
            gl.Vertex3d(-s, s, 0);
            gl.End();
            gl.Disable(GL_TEXTURE_2D);
        } else if (FElements & feRays) {
            DrawRays(gl, s);
        }
        if (FElements & feRing) {
            // The ring lies at 0.6 of the radius, with one quad per step inside it and one
            // outside, both fading away from the ring colour. For s = 50 it sits at 30 and fades
            // out at 28 and 32. The first step has no width, because px and py start at the first
            // direction.
            const double w = s / 15;
            double px = 0.6, py = 0;
            gl.Begin(GL_QUADS);
            for (std::size_t i = 0; i < FSinRes.size(); ++i) {
                const double ux = 0.6 * FCosRes[i], uy = 0.6 * q * FSinRes[i];
                Color(gl, FGlowGradient.ToColor);
                gl.Vertex3d((s - w) * px, (s - w) * py, 0);
                Color(gl, FRingGradient.FromColor);
                gl.Vertex3d(s * px, s * py, 0);
                gl.Vertex3d(s * ux, s * uy, 0);
                Color(gl, FGlowGradient.ToColor);
                gl.Vertex3d((s - w) * ux, (s - w) * uy, 0);

                Color(gl, FRingGradient.FromColor);
                gl.Vertex3d(s * px, s * py, 0);
                gl.Vertex3d(s * ux, s * uy, 0);
                Color(gl, FGlowGradient.ToColor);
                gl.Vertex3d((s + w) * ux, (s + w) * uy, 0);
                gl.Vertex3d((s + w) * px, (s + w) * py, 0);
                px = ux;
                py = uy;
            }
            gl.End();
        }
        // Drops the shift, so that the origin is the window centre again for the secondaries.
        gl.LoadMatrixf(frame.data());
    }
    if (FElements & feSecondaries) {
        for (int k = 1; k <= FNumSecs; ++k) {
            // f places the disc on the line through the window centre and the flare, negative
            // values on the far side. With cx = 200, r = 0.5 gives x = 80 and r = -0.5 gives -100.
            // The position takes its random number before the radius; swapping them would change
            // the pattern.
            const double r = 2 * Random() - 1;
            const double f = r < 0 ? r : 0.8 * r;
            const TGLFlareGradient& gradient = k % 3 == 0 ? FGlowGradient : FSecondariesGradient;
            // For s = 50 the radius runs from 1.25 to just under 13.75.
            const double radius = (Random() + 0.1) * s * 0.25;
            DrawDisc(gl, cx * f, cy * f, radius, gradient);
        }
    }

    EndAdditive(gl);
    if (rci.GLStates) rci.GLStates->Reset();
    SetRandSeed(oldSeed);
    // Pops the projection, which is still current, and only then the modelview.
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.PopMatrix();
}

}  // namespace pzw
