// The one door between the CAD kernel and OpenGL 1.x / GLU. The kernel draws only through a
// TGLFacade: TGLReal issues the calls on the current context, TGLRecorder logs them with their
// arguments so that drawing code can be checked without a context.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

// What a driver may offer beyond OpenGL 1.1: occlusion queries (1.5 or GL_ARB_occlusion_query),
// the older occlusion test (GL_HP_occlusion_test) and clamping of textures to their edge texels
// (1.2 or GL_EXT_texture_edge_clamp).
enum class TGLFeature : std::uint8_t { OcclusionQuery, HPOcclusionTest, EdgeClamp };

class TGLFacade {
  public:
    virtual ~TGLFacade() = default;

    // The rendering context the facade draws into, as a number no other context of the process
    // had: caches of display lists tell contexts apart by it, since the address of a facade or of
    // a context can come back for a new one. A facade that goes on to a fresh context takes a new
    // number.
    std::uint64_t ContextNumber() const { return fContextNumber; }
    void TakeNewContextNumber() { fContextNumber = NextContextNumber(); }

    virtual void MatrixMode(GLenum mode) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void LoadIdentity() = 0;
    virtual void MultMatrixf(const float* m) = 0;
    virtual void Ortho(double l, double r, double b, double t, double n, double f) = 0;

    virtual void Enable(GLenum cap) = 0;
    virtual void Disable(GLenum cap) = 0;

    virtual GLuint GenLists(GLsizei range) = 0;
    virtual void DeleteLists(GLuint list, GLsizei range) = 0;
    virtual void NewList(GLuint list, GLenum mode) = 0;
    virtual void EndList() = 0;
    virtual void CallList(GLuint list) = 0;

    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Vertex3d(double x, double y, double z) = 0;
    virtual void Normal3d(double x, double y, double z) = 0;
    virtual void Color4f(float r, float g, float b, float a) = 0;
    virtual void TexCoord2d(double s, double t) = 0;
    // Generated texture coordinates: the mode (GL_TEXTURE_GEN_MODE) and the planes.
    virtual void TexGeni(GLenum coord, GLenum pname, GLint param) = 0;
    virtual void TexGendv(GLenum coord, GLenum pname, const double* params) = 0;

    virtual void Materialfv(GLenum face, GLenum pname, const float* params) = 0;
    virtual void Materialf(GLenum face, GLenum pname, float param) = 0;
    virtual void PolygonMode(GLenum face, GLenum mode) = 0;
    virtual void LineWidth(float width) = 0;
    virtual void PointSize(float size) = 0;
    virtual void PushAttrib(GLbitfield mask) = 0;
    virtual void PopAttrib() = 0;
    virtual void LoadName(GLuint name) = 0;
    virtual void DepthMask(bool flag) = 0;
    // Light parameters: positions and directions take four values, colours four, the rest one.
    virtual void Lightfv(GLenum light, GLenum pname, const float* params) = 0;
    virtual void Lightf(GLenum light, GLenum pname, float param) = 0;

    virtual void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) = 0;
    virtual void ClearColor(float r, float g, float b, float a) = 0;
    virtual void Clear(GLbitfield mask) = 0;

    // Masks, stencil, blending and clipping of the fragments.
    virtual void ColorMask(bool r, bool g, bool b, bool a) = 0;
    virtual void ClearStencil(GLint s) = 0;
    virtual void StencilFunc(GLenum func, GLint ref, GLuint mask) = 0;
    virtual void StencilOp(GLenum fail, GLenum zfail, GLenum zpass) = 0;
    virtual void BlendFunc(GLenum sfactor, GLenum dfactor) = 0;
    virtual void DepthFunc(GLenum func) = 0;
    virtual void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) = 0;
    virtual void PolygonOffset(float factor, float units) = 0;
    virtual void LoadMatrixf(const float* m) = 0;
    virtual void AlphaFunc(GLenum func, float ref) = 0;

    // Texture objects of the current context: a fresh name, freed again; bound, set up and
    // given a picture of RGBA bytes, rows from the bottom.
    virtual GLuint GenTexture() = 0;
    virtual void DeleteTexture(GLuint texture) = 0;
    virtual void BindTexture(GLenum target, GLuint texture) = 0;
    virtual void TexParameteri(GLenum target, GLenum pname, GLint param) = 0;
    virtual void TexImage2DRGBA(GLenum target, GLsizei width, GLsizei height, const std::uint8_t* pixels) = 0;
    // The frame buffer's region from (x, y), w by h pixels, copied into the bound texture.
    virtual void CopyTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y,
                                GLsizei w, GLsizei h, GLint border) = 0;
    virtual void TexEnvi(GLenum target, GLenum pname, GLint param) = 0;
    // One value of the context's state (GL_MAX_TEXTURE_SIZE, GL_OCCLUSION_TEST_RESULT_HP).
    virtual GLint GetIntegerv(GLenum pname) = 0;
    // Occlusion queries of the current context: a fresh name, freed again; the samples that
    // passed between Begin and End, and the query's result value (GL_QUERY_RESULT).
    virtual GLuint GenQuery() = 0;
    virtual void DeleteQuery(GLuint id) = 0;
    virtual void BeginQuery(GLenum target, GLuint id) = 0;
    virtual void EndQuery(GLenum target) = 0;
    virtual GLuint GetQueryObjectuiv(GLuint id, GLenum pname) = 0;
    virtual bool Offers(TGLFeature aFeature) = 0;

    // GLU quadrics.
    virtual GLUquadric* NewQuadric() = 0;
    virtual void DeleteQuadric(GLUquadric* q) = 0;
    virtual void QuadricDrawStyle(GLUquadric* q, GLenum style) = 0;
    virtual void QuadricNormals(GLUquadric* q, GLenum normals) = 0;
    virtual void QuadricOrientation(GLUquadric* q, GLenum orientation) = 0;
    virtual void QuadricTexture(GLUquadric* q, bool textured) = 0;
    virtual void Sphere(GLUquadric* q, double radius, int slices, int stacks) = 0;
    virtual void Cylinder(GLUquadric* q, double base, double top, double height, int slices, int stacks) = 0;
    virtual void Disk(GLUquadric* q, double inner, double outer, int slices, int loops) = 0;
    virtual void PartialDisk(GLUquadric* q, double inner, double outer, int slices, int loops, double start,
                             double sweep) = 0;

  private:
    static std::uint64_t NextContextNumber();
    std::uint64_t fContextNumber = NextContextNumber();
};

// Calls the OpenGL entry points of the context current on this thread.
class TGLReal final : public TGLFacade {
  public:
    TGLReal() = default;
    // Line widths and point sizes multiplied by aLineScale: a picture rendered at a higher
    // resolution than the screen keeps the printed size of its strokes.
    explicit TGLReal(float aLineScale) : fLineScale(aLineScale) {}

    void MatrixMode(GLenum mode) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void LoadIdentity() override;
    void MultMatrixf(const float* m) override;
    void Ortho(double l, double r, double b, double t, double n, double f) override;
    void Enable(GLenum cap) override;
    void Disable(GLenum cap) override;
    GLuint GenLists(GLsizei range) override;
    void DeleteLists(GLuint list, GLsizei range) override;
    void NewList(GLuint list, GLenum mode) override;
    void EndList() override;
    void CallList(GLuint list) override;
    void Begin(GLenum mode) override;
    void End() override;
    void Vertex3d(double x, double y, double z) override;
    void Normal3d(double x, double y, double z) override;
    void Color4f(float r, float g, float b, float a) override;
    void TexCoord2d(double s, double t) override;
    void TexGeni(GLenum coord, GLenum pname, GLint param) override;
    void TexGendv(GLenum coord, GLenum pname, const double* params) override;
    void Materialfv(GLenum face, GLenum pname, const float* params) override;
    void Materialf(GLenum face, GLenum pname, float param) override;
    void PolygonMode(GLenum face, GLenum mode) override;
    void LineWidth(float width) override;
    void PointSize(float size) override;
    void PushAttrib(GLbitfield mask) override;
    void PopAttrib() override;
    void LoadName(GLuint name) override;
    void DepthMask(bool flag) override;
    void Lightfv(GLenum light, GLenum pname, const float* params) override;
    void Lightf(GLenum light, GLenum pname, float param) override;
    void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) override;
    void ClearColor(float r, float g, float b, float a) override;
    void Clear(GLbitfield mask) override;
    void ColorMask(bool r, bool g, bool b, bool a) override;
    void ClearStencil(GLint s) override;
    void StencilFunc(GLenum func, GLint ref, GLuint mask) override;
    void StencilOp(GLenum fail, GLenum zfail, GLenum zpass) override;
    void BlendFunc(GLenum sfactor, GLenum dfactor) override;
    void DepthFunc(GLenum func) override;
    void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) override;
    void PolygonOffset(float factor, float units) override;
    void LoadMatrixf(const float* m) override;
    void AlphaFunc(GLenum func, float ref) override;
    GLuint GenTexture() override;
    void DeleteTexture(GLuint texture) override;
    void BindTexture(GLenum target, GLuint texture) override;
    void TexParameteri(GLenum target, GLenum pname, GLint param) override;
    void TexImage2DRGBA(GLenum target, GLsizei width, GLsizei height, const std::uint8_t* pixels) override;
    void CopyTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei w,
                        GLsizei h, GLint border) override;
    void TexEnvi(GLenum target, GLenum pname, GLint param) override;
    GLint GetIntegerv(GLenum pname) override;
    GLuint GenQuery() override;
    void DeleteQuery(GLuint id) override;
    void BeginQuery(GLenum target, GLuint id) override;
    void EndQuery(GLenum target) override;
    GLuint GetQueryObjectuiv(GLuint id, GLenum pname) override;
    // From the context's version and extension string.
    bool Offers(TGLFeature aFeature) override;
    GLUquadric* NewQuadric() override;
    void DeleteQuadric(GLUquadric* q) override;
    void QuadricDrawStyle(GLUquadric* q, GLenum style) override;
    void QuadricNormals(GLUquadric* q, GLenum normals) override;
    void QuadricOrientation(GLUquadric* q, GLenum orientation) override;
    void QuadricTexture(GLUquadric* q, bool textured) override;
    void Sphere(GLUquadric* q, double radius, int slices, int stacks) override;
    void Cylinder(GLUquadric* q, double base, double top, double height, int slices, int stacks) override;
    void Disk(GLUquadric* q, double inner, double outer, int slices, int loops) override;
    void PartialDisk(GLUquadric* q, double inner, double outer, int slices, int loops, double start,
                     double sweep) override;

  private:
    float fLineScale = 1;
};

// The arguments of one logged call as doubles (enumerations and names by their numeric value,
// arrays element by element): a view into the recorder's log, valid until the log changes.
class TGLArgs {
  public:
    using value_type = double;
    using const_iterator = const double*;
    using iterator = const double*;

    TGLArgs(const double* aFirst, std::size_t aCount) : fFirst(aFirst), fCount(aCount) {}
    const double* begin() const { return fFirst; }
    const double* end() const { return fFirst + fCount; }
    std::size_t size() const { return fCount; }
    bool empty() const { return fCount == 0; }
    double operator[](std::size_t aIndex) const { return fFirst[aIndex]; }
    operator std::vector<double>() const { return {begin(), end()}; }
    friend bool operator==(const TGLArgs& aArgs, const std::vector<double>& aValues) {
        return std::equal(aArgs.begin(), aArgs.end(), aValues.begin(), aValues.end());
    }

  private:
    const double* fFirst;
    std::size_t fCount;
};

// One logged call: the entry point's name without the "gl" prefix and its arguments.
struct TGLCall {
    std::string_view Name;
    TGLArgs Args;
};

// The calls in order, their arguments side by side in one buffer. Clearing keeps both buffers, so
// that logging the same frame again allocates nothing and the log's memory stays flat.
class TGLCallLog {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TGLCall;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TGLCall;

        const_iterator(const TGLCallLog* aLog, std::size_t aIndex) : fLog(aLog), fIndex(aIndex) {}
        TGLCall operator*() const { return (*fLog)[fIndex]; }
        const_iterator& operator++() {
            ++fIndex;
            return *this;
        }
        bool operator==(const const_iterator& aOther) const { return fIndex == aOther.fIndex; }

      private:
        const TGLCallLog* fLog;
        std::size_t fIndex;
    };

    std::size_t size() const { return fEntries.size(); }
    bool empty() const { return fEntries.empty(); }
    TGLCall operator[](std::size_t aIndex) const {
        const TEntry& entry = fEntries[aIndex];
        return {entry.Name, TGLArgs(fArgs.data() + entry.First, entry.Count)};
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, fEntries.size()}; }

    void clear() {
        fEntries.clear();
        fArgs.clear();
    }
    // aName must outlive the log (the recorder passes literals).
    void Add(const char* aName, std::initializer_list<double> aArgs) {
        Add(aName, aArgs.begin(), aArgs.size());
    }
    template <class T>
    void Add(const char* aName, const T* aArgs, std::size_t aCount) {
        fEntries.push_back(
            {aName, static_cast<std::uint32_t>(fArgs.size()), static_cast<std::uint32_t>(aCount)});
        fArgs.insert(fArgs.end(), aArgs, aArgs + aCount);
    }

  private:
    struct TEntry {
        const char* Name;
        std::uint32_t First;
        std::uint32_t Count;
    };
    std::vector<TEntry> fEntries;
    std::vector<double> fArgs;
};

// Logs every call; display-list names are handed out from 1 upwards and never reused, quadrics
// are numbered tokens (logged as their number) that are never dereferenced.
class TGLRecorder final : public TGLFacade {
  public:
    TGLCallLog Calls;

    void Reset() { Calls.clear(); }
    // How many logged calls have this name.
    std::size_t Count(const std::string& aName) const;
    // The names of all logged calls in order.
    std::vector<std::string> Names() const;
    // The arguments of every call with this name, in order.
    std::vector<std::vector<double>> ArgsOf(const std::string& aName) const;

    void MatrixMode(GLenum mode) override { Log("MatrixMode", {double(mode)}); }
    void PushMatrix() override { Log("PushMatrix", {}); }
    void PopMatrix() override { Log("PopMatrix", {}); }
    void LoadIdentity() override { Log("LoadIdentity", {}); }
    void MultMatrixf(const float* m) override;
    void Ortho(double l, double r, double b, double t, double n, double f) override {
        Log("Ortho", {l, r, b, t, n, f});
    }
    void Enable(GLenum cap) override { Log("Enable", {double(cap)}); }
    void Disable(GLenum cap) override { Log("Disable", {double(cap)}); }
    GLuint GenLists(GLsizei range) override;
    void DeleteLists(GLuint list, GLsizei range) override {
        Log("DeleteLists", {double(list), double(range)});
    }
    void NewList(GLuint list, GLenum mode) override { Log("NewList", {double(list), double(mode)}); }
    void EndList() override { Log("EndList", {}); }
    void CallList(GLuint list) override { Log("CallList", {double(list)}); }
    void Begin(GLenum mode) override { Log("Begin", {double(mode)}); }
    void End() override { Log("End", {}); }
    void Vertex3d(double x, double y, double z) override { Log("Vertex3d", {x, y, z}); }
    void Normal3d(double x, double y, double z) override { Log("Normal3d", {x, y, z}); }
    void Color4f(float r, float g, float b, float a) override { Log("Color4f", {r, g, b, a}); }
    void TexCoord2d(double s, double t) override { Log("TexCoord2d", {s, t}); }
    void TexGeni(GLenum coord, GLenum pname, GLint param) override {
        Log("TexGeni", {double(coord), double(pname), double(param)});
    }
    // The four plane coefficients.
    void TexGendv(GLenum coord, GLenum pname, const double* params) override {
        Log("TexGendv", {double(coord), double(pname), params[0], params[1], params[2], params[3]});
    }
    void Materialfv(GLenum face, GLenum pname, const float* params) override;
    void Materialf(GLenum face, GLenum pname, float param) override {
        Log("Materialf", {double(face), double(pname), param});
    }
    void PolygonMode(GLenum face, GLenum mode) override { Log("PolygonMode", {double(face), double(mode)}); }
    void LineWidth(float width) override { Log("LineWidth", {width}); }
    void PointSize(float size) override { Log("PointSize", {size}); }
    void PushAttrib(GLbitfield mask) override { Log("PushAttrib", {double(mask)}); }
    void PopAttrib() override { Log("PopAttrib", {}); }
    void LoadName(GLuint name) override { Log("LoadName", {double(name)}); }
    void DepthMask(bool flag) override { Log("DepthMask", {double(flag)}); }
    // Four values for positions, directions and colours (GL_SPOT_DIRECTION three), else one.
    void Lightfv(GLenum light, GLenum pname, const float* params) override;
    void Lightf(GLenum light, GLenum pname, float param) override {
        Log("Lightf", {double(light), double(pname), param});
    }
    void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) override {
        Log("Viewport", {double(x), double(y), double(w), double(h)});
    }
    void ClearColor(float r, float g, float b, float a) override { Log("ClearColor", {r, g, b, a}); }
    void Clear(GLbitfield mask) override { Log("Clear", {double(mask)}); }
    void ColorMask(bool r, bool g, bool b, bool a) override {
        Log("ColorMask", {double(r), double(g), double(b), double(a)});
    }
    void ClearStencil(GLint s) override { Log("ClearStencil", {double(s)}); }
    void StencilFunc(GLenum func, GLint ref, GLuint mask) override {
        Log("StencilFunc", {double(func), double(ref), double(mask)});
    }
    void StencilOp(GLenum fail, GLenum zfail, GLenum zpass) override {
        Log("StencilOp", {double(fail), double(zfail), double(zpass)});
    }
    void BlendFunc(GLenum sfactor, GLenum dfactor) override {
        Log("BlendFunc", {double(sfactor), double(dfactor)});
    }
    void DepthFunc(GLenum func) override { Log("DepthFunc", {double(func)}); }
    void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) override {
        Log("Scissor", {double(x), double(y), double(w), double(h)});
    }
    void PolygonOffset(float factor, float units) override { Log("PolygonOffset", {factor, units}); }
    void LoadMatrixf(const float* m) override;
    void AlphaFunc(GLenum func, float ref) override { Log("AlphaFunc", {double(func), ref}); }
    // Texture names are handed out from 1 upwards and never reused; a picture is logged by its
    // size.
    GLuint GenTexture() override;
    void DeleteTexture(GLuint texture) override { Log("DeleteTexture", {double(texture)}); }
    void BindTexture(GLenum target, GLuint texture) override {
        Log("BindTexture", {double(target), double(texture)});
    }
    void TexParameteri(GLenum target, GLenum pname, GLint param) override {
        Log("TexParameteri", {double(target), double(pname), double(param)});
    }
    void TexImage2DRGBA(GLenum target, GLsizei width, GLsizei height, const std::uint8_t* pixels) override {
        (void)pixels;
        Log("TexImage2DRGBA", {double(target), double(width), double(height)});
    }
    void CopyTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei w,
                        GLsizei h, GLint border) override {
        Log("CopyTexImage2D", {double(target), double(level), double(internalFormat), double(x), double(y),
                               double(w), double(h), double(border)});
    }
    void TexEnvi(GLenum target, GLenum pname, GLint param) override {
        Log("TexEnvi", {double(target), double(pname), double(param)});
    }
    // The values the state answers with (0 for one not given); the question is logged.
    std::map<GLenum, GLint> Integers;
    GLint GetIntegerv(GLenum pname) override;
    // Query names are handed out from 1 upwards and never reused; a query's result is taken
    // from QueryResults (0 for one not given).
    std::map<GLuint, GLuint> QueryResults;
    GLuint GenQuery() override;
    void DeleteQuery(GLuint id) override { Log("DeleteQuery", {double(id)}); }
    void BeginQuery(GLenum target, GLuint id) override { Log("BeginQuery", {double(target), double(id)}); }
    void EndQuery(GLenum target) override { Log("EndQuery", {double(target)}); }
    GLuint GetQueryObjectuiv(GLuint id, GLenum pname) override;
    // The features the recorded driver offers (none: plain OpenGL 1.1); the question is logged
    // with the feature's number.
    std::set<TGLFeature> Features;
    bool Offers(TGLFeature aFeature) override;
    GLUquadric* NewQuadric() override;
    void DeleteQuadric(GLUquadric* q) override { Log("DeleteQuadric", {Token(q)}); }
    void QuadricDrawStyle(GLUquadric* q, GLenum style) override {
        Log("QuadricDrawStyle", {Token(q), double(style)});
    }
    void QuadricNormals(GLUquadric* q, GLenum normals) override {
        Log("QuadricNormals", {Token(q), double(normals)});
    }
    void QuadricOrientation(GLUquadric* q, GLenum orientation) override {
        Log("QuadricOrientation", {Token(q), double(orientation)});
    }
    void QuadricTexture(GLUquadric* q, bool textured) override {
        Log("QuadricTexture", {Token(q), double(textured)});
    }
    void Sphere(GLUquadric* q, double radius, int slices, int stacks) override {
        Log("Sphere", {Token(q), radius, double(slices), double(stacks)});
    }
    void Cylinder(GLUquadric* q, double base, double top, double height, int slices, int stacks) override {
        Log("Cylinder", {Token(q), base, top, height, double(slices), double(stacks)});
    }
    void Disk(GLUquadric* q, double inner, double outer, int slices, int loops) override {
        Log("Disk", {Token(q), inner, outer, double(slices), double(loops)});
    }
    void PartialDisk(GLUquadric* q, double inner, double outer, int slices, int loops, double start,
                     double sweep) override {
        Log("PartialDisk", {Token(q), inner, outer, double(slices), double(loops), start, sweep});
    }

  private:
    static double Token(GLUquadric* q) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(q)); }
    std::uintptr_t FNextQuadric = 1;
    void Log(const char* aName, std::initializer_list<double> aArgs) { Calls.Add(aName, aArgs); }
    GLuint FNextList = 1;
    GLuint FNextTexture = 1;
    GLuint FNextQuery = 1;
};

// Drawing in the window's own coordinates over the scene (snap markers, zoom rectangle): both
// matrices pushed as the identity, lighting off, the overlay's blue with the line width given.
// End restores what Begin changed.
void BeginPixelOverlay(TGLFacade& aGL, float aLineWidth);
void EndPixelOverlay(TGLFacade& aGL);

}  // namespace pzw
