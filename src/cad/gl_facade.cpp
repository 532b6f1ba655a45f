// The occlusion queries are entry points of OpenGL 1.5, declared by the extension header.
#define GL_GLEXT_PROTOTYPES 1
#include "cad/gl_facade.h"

#include <GL/glext.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace pzw {

// The counter is atomic, so facades created on different threads get different numbers, and local
// to the function, so it is ready even for a facade built during static initialisation. The first
// number is 1, which leaves 0 free to mean no context.
std::uint64_t TGLFacade::NextContextNumber() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Like most methods of this class, a plain pass to the entry point of the same name. It acts on
// whatever context is current, so the caller must have made the right one current first.
void TGLReal::MatrixMode(GLenum mode) {
    glMatrixMode(mode);
}
void TGLReal::PushMatrix() {
    glPushMatrix();
}
void TGLReal::PopMatrix() {
    glPopMatrix();
}
void TGLReal::LoadIdentity() {
    glLoadIdentity();
}
void TGLReal::MultMatrixf(const float* m) {
    glMultMatrixf(m);
}
void TGLReal::Ortho(double l, double r, double b, double t, double n, double f) {
    glOrtho(l, r, b, t, n, f);
}
void TGLReal::Enable(GLenum cap) {
    glEnable(cap);
}
void TGLReal::Disable(GLenum cap) {
    glDisable(cap);
}
// Returns the first name of a consecutive block of range names, or 0 when none could be made.
GLuint TGLReal::GenLists(GLsizei range) {
    return glGenLists(range);
}
// Frees the names list to list + range - 1, so a block from GenLists can be released with one
// call.
void TGLReal::DeleteLists(GLuint list, GLsizei range) {
    glDeleteLists(list, range);
}
void TGLReal::NewList(GLuint list, GLenum mode) {
    glNewList(list, mode);
}
void TGLReal::EndList() {
    glEndList();
}
void TGLReal::CallList(GLuint list) {
    glCallList(list);
}
void TGLReal::Begin(GLenum mode) {
    glBegin(mode);
}
void TGLReal::End() {
    glEnd();
}
void TGLReal::Vertex3d(double x, double y, double z) {
    glVertex3d(x, y, z);
}
void TGLReal::Normal3d(double x, double y, double z) {
    glNormal3d(x, y, z);
}

void TGLReal::TexCoord2d(double s, double t) {
    glTexCoord2d(s, t);
}

void TGLReal::TexGeni(GLenum coord, GLenum pname, GLint param) {
    glTexGeni(coord, pname, param);
}

void TGLReal::TexGendv(GLenum coord, GLenum pname, const double* params) {
    glTexGendv(coord, pname, params);
}
void TGLReal::Color4f(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
}
void TGLReal::Materialfv(GLenum face, GLenum pname, const float* params) {
    glMaterialfv(face, pname, params);
}
void TGLReal::Materialf(GLenum face, GLenum pname, float param) {
    glMaterialf(face, pname, param);
}
void TGLReal::DepthMask(bool flag) {
    glDepthMask(flag ? GL_TRUE : GL_FALSE);
}
void TGLReal::Lightfv(GLenum light, GLenum pname, const float* params) {
    glLightfv(light, pname, params);
}
void TGLReal::Lightf(GLenum light, GLenum pname, float param) {
    glLightf(light, pname, param);
}
void TGLReal::PolygonMode(GLenum face, GLenum mode) {
    glPolygonMode(face, mode);
}
// The scale is applied at the time of the call. Inside NewList the scaled width is what gets
// recorded, so a display list keeps the scale of the facade that compiled it.
void TGLReal::LineWidth(float width) {
    glLineWidth(width * fLineScale);
}
// Scaled like the line width, so points and strokes keep their proportion to each other.
void TGLReal::PointSize(float size) {
    glPointSize(size * fLineScale);
}
void TGLReal::PushAttrib(GLbitfield mask) {
    glPushAttrib(mask);
}
void TGLReal::PopAttrib() {
    glPopAttrib();
}
void TGLReal::LoadName(GLuint name) {
    glLoadName(name);
}
void TGLReal::Viewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    glViewport(x, y, w, h);
}
void TGLReal::ClearColor(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
}
void TGLReal::Clear(GLbitfield mask) {
    glClear(mask);
}
void TGLReal::ColorMask(bool r, bool g, bool b, bool a) {
    glColorMask(r ? GL_TRUE : GL_FALSE, g ? GL_TRUE : GL_FALSE, b ? GL_TRUE : GL_FALSE,
                a ? GL_TRUE : GL_FALSE);
}
void TGLReal::ClearStencil(GLint s) {
    glClearStencil(s);
}
void TGLReal::StencilFunc(GLenum func, GLint ref, GLuint mask) {
    glStencilFunc(func, ref, mask);
}
void TGLReal::StencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
    glStencilOp(fail, zfail, zpass);
}
void TGLReal::BlendFunc(GLenum sfactor, GLenum dfactor) {
    glBlendFunc(sfactor, dfactor);
}
void TGLReal::DepthFunc(GLenum func) {
    glDepthFunc(func);
}
void TGLReal::Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    glScissor(x, y, w, h);
}
void TGLReal::PolygonOffset(float factor, float units) {
    glPolygonOffset(factor, units);
}
void TGLReal::LoadMatrixf(const float* m) {
    glLoadMatrixf(m);
}
void TGLReal::AlphaFunc(GLenum func, float ref) {
    glAlphaFunc(func, ref);
}
GLuint TGLReal::GenTexture() {
    // Stays 0 if the call fails, for example without a current context.
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}
void TGLReal::DeleteTexture(GLuint texture) {
    glDeleteTextures(1, &texture);
}
void TGLReal::BindTexture(GLenum target, GLuint texture) {
    glBindTexture(target, texture);
}
void TGLReal::TexParameteri(GLenum target, GLenum pname, GLint param) {
    glTexParameteri(target, pname, param);
}
void TGLReal::TexImage2DRGBA(GLenum target, GLsizei width, GLsizei height, const std::uint8_t* pixels) {
    // Rows are read without padding, whatever alignment was set before: a picture 3 pixels wide
    // has rows of 12 bytes, which an alignment of 8 would read as 16. The setting stays in force
    // afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void TGLReal::CopyTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei w,
                             GLsizei h, GLint border) {
    glCopyTexImage2D(target, level, internalFormat, x, y, w, h, border);
}
void TGLReal::TexEnvi(GLenum target, GLenum pname, GLint param) {
    glTexEnvi(target, pname, param);
}
// Has room for a single integer, so pname must name a state with one value; something like
// GL_VIEWPORT, which writes four, must not be asked here.
GLint TGLReal::GetIntegerv(GLenum pname) {
    // An enumeration the driver does not know leaves the value unwritten, and the answer is then
    // 0.
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}
GLuint TGLReal::GenQuery() {
    GLuint name = 0;
    glGenQueries(1, &name);
    return name;
}
void TGLReal::DeleteQuery(GLuint id) {
    glDeleteQueries(1, &id);
}
void TGLReal::BeginQuery(GLenum target, GLuint id) {
    glBeginQuery(target, id);
}
void TGLReal::EndQuery(GLenum target) {
    glEndQuery(target);
}
// Asking for GL_QUERY_RESULT waits until the driver has finished the query, so a caller that must
// not stall asks for GL_QUERY_RESULT_AVAILABLE first.
GLuint TGLReal::GetQueryObjectuiv(GLuint id, GLenum pname) {
    GLuint value = 0;
    glGetQueryObjectuiv(id, pname, &value);
    return value;
}

namespace {
// The context's version as major x 10 + minor (0 without a context).
int GLVersion() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Both numbers must be read: "2.1 Mesa" gives 21 and "1.5.0" gives 15, while a text that
    // starts with a word gives 0, so that no version test passes.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

// Whether the extension string names aName as a whole word.
bool HasExtension(const char* aName) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Without a string, as when no context is current, every extension counts as absent.
    if (!text) return false;
    const std::size_t length = std::strlen(aName);
    // Goes on one character after a rejected hit, since the wanted name may first appear inside a
    // longer one. Looking for GL_EXT_texture, the hit in GL_EXT_texture3D fails because a 3
    // follows, and the search continues.
    for (const char* p = std::strstr(text, aName); p; p = std::strstr(p + 1, aName))
        if ((p == text || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}
}  // namespace

// Asks the driver anew each time and needs a current context; without one the answer is false for
// every feature.
bool TGLReal::Offers(TGLFeature aFeature) {
    switch (aFeature) {
        case TGLFeature::OcclusionQuery:
            // Either the core version or the extension is enough, so an older driver that has only
            // the extension still counts.
            return GLVersion() >= 15 || HasExtension("GL_ARB_occlusion_query");
        case TGLFeature::HPOcclusionTest:
            return HasExtension("GL_HP_occlusion_test");
        case TGLFeature::EdgeClamp:
            return GLVersion() >= 12 || HasExtension("GL_EXT_texture_edge_clamp") ||
                   HasExtension("GL_SGIS_texture_edge_clamp");
    }
    // Reached only by a value outside the enumeration, as the switch handles every named feature.
    return false;
}

// The quadric belongs to the caller, who gives it back through DeleteQuadric.
GLUquadric* TGLReal::NewQuadric() {
    return gluNewQuadric();
}
void TGLReal::DeleteQuadric(GLUquadric* q) {
    gluDeleteQuadric(q);
}
void TGLReal::QuadricDrawStyle(GLUquadric* q, GLenum style) {
    gluQuadricDrawStyle(q, style);
}
void TGLReal::QuadricNormals(GLUquadric* q, GLenum normals) {
    gluQuadricNormals(q, normals);
}
void TGLReal::QuadricOrientation(GLUquadric* q, GLenum orientation) {
    gluQuadricOrientation(q, orientation);
}
void TGLReal::QuadricTexture(GLUquadric* q, bool textured) {
    gluQuadricTexture(q, textured ? GL_TRUE : GL_FALSE);
}
void TGLReal::Sphere(GLUquadric* q, double radius, int slices, int stacks) {
    gluSphere(q, radius, slices, stacks);
}
void TGLReal::Cylinder(GLUquadric* q, double base, double top, double height, int slices, int stacks) {
    gluCylinder(q, base, top, height, slices, stacks);
}
void TGLReal::Disk(GLUquadric* q, double inner, double outer, int slices, int loops) {
    gluDisk(q, inner, outer, slices, loops);
}
void TGLReal::PartialDisk(GLUquadric* q, double inner, double outer, int slices, int loops, double start,
                          double sweep) {
    gluPartialDisk(q, inner, outer, slices, loops, start, sweep);
}

// Compares whole names without the gl prefix, so "Begin" does not count "BeginQuery".
std::size_t TGLRecorder::Count(const std::string& aName) const {
    std::size_t n = 0;
    // The log's iterator builds each TGLCall on the fly, so the loop takes it by value; there is
    // no stored object to refer to.
    for (const TGLCall c : Calls) n += c.Name == aName ? 1 : 0;
    return n;
}

// Copies the names into strings, so the result stays usable after Reset.
std::vector<std::string> TGLRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(Calls.size());
    for (const TGLCall c : Calls) names.emplace_back(c.Name);
    return names;
}

std::vector<std::vector<double>> TGLRecorder::ArgsOf(const std::string& aName) const {
    std::vector<std::vector<double>> args;
    // The push converts the view into a vector of its own, which is why the result survives later
    // logging although TGLArgs does not.
    for (const TGLCall c : Calls)
        if (c.Name == aName) args.push_back(c.Args);
    return args;
}

// Logs the 16 elements in memory order, widened from float to double; m must point to at least 16
// values.
void TGLRecorder::MultMatrixf(const float* m) {
    Calls.Add("MultMatrixf", m, 16);
}

void TGLRecorder::LoadMatrixf(const float* m) {
    Calls.Add("LoadMatrixf", m, 16);
}

GLuint TGLRecorder::GenLists(GLsizei range) {
    const GLuint first = FNextList;
    // Reserves the whole block: after GenLists(3) returns 1, the next call returns 4. The log
    // holds the range asked for, not the name given out.
    FNextList += static_cast<GLuint>(range);
    Log("GenLists", {double(range)});
    return first;
}

GLuint TGLRecorder::GenTexture() {
    // Unlike GenLists, the log holds the name given out, so it can be matched with later
    // BindTexture calls.
    const GLuint name = FNextTexture++;
    Log("GenTexture", {double(name)});
    return name;
}

GLint TGLRecorder::GetIntegerv(GLenum pname) {
    Log("GetIntegerv", {double(pname)});
    // Looks the value up without inserting, so a question never adds an entry to Integers.
    const auto found = Integers.find(pname);
    return found == Integers.end() ? 0 : found->second;
}

GLuint TGLRecorder::GenQuery() {
    const GLuint name = FNextQuery++;
    Log("GenQuery", {double(name)});
    return name;
}

GLuint TGLRecorder::GetQueryObjectuiv(GLuint id, GLenum pname) {
    Log("GetQueryObjectuiv", {double(id), double(pname)});
    // The result depends on the id alone; pname is logged but does not change the answer, so a
    // question for availability gets the same number as one for the result.
    const auto found = QueryResults.find(id);
    return found == QueryResults.end() ? 0 : found->second;
}

bool TGLRecorder::Offers(TGLFeature aFeature) {
    Log("Offers", {double(aFeature)});
    // Answers from the set the user of the recorder filled, so both paths of a feature check can
    // be run without a driver.
    return Features.contains(aFeature);
}

GLUquadric* TGLRecorder::NewQuadric() {
    // The pointer is just a counter starting at 1, so it is never null and passes a caller's null
    // check, but it must not reach real GLU calls.
    auto* q = reinterpret_cast<GLUquadric*>(FNextQuadric++);
    Log("NewQuadric", {Token(q)});
    return q;
}

void TGLRecorder::Materialfv(GLenum face, GLenum pname, const float* params) {
    // Shininess and the colour parameters are the only ones used; colours carry four values.
    const std::size_t n = pname == GL_SHININESS ? 1 : 4;
    // Two leading values plus at most four parameters fill the array of six; only 2 + n of them
    // are logged, so shininess logs three arguments and a colour six.
    double args[6] = {double(face), double(pname)};
    std::copy(params, params + n, args + 2);
    Calls.Add("Materialfv", args, 2 + n);
}

void TGLRecorder::Lightfv(GLenum light, GLenum pname, const float* params) {
    // A spot direction has three components, and reading a fourth would run past the caller's
    // array. Single values belong in Lightf, since at least three floats are read here.
    const std::size_t n = pname == GL_SPOT_DIRECTION ? 3 : 4;
    double args[6] = {double(light), double(pname)};
    std::copy(params, params + n, args + 2);
    Calls.Add("Lightfv", args, 2 + n);
}

// With both matrices as the identity, vertices are given directly in the -1 to 1 range of the
// viewport, so callers convert their pixels themselves, as RenderFangPoint does. Each call needs
// its EndPixelOverlay, or both matrix stacks keep growing.
void BeginPixelOverlay(TGLFacade& aGL, float aLineWidth) {
    aGL.MatrixMode(GL_MODELVIEW);
    aGL.PushMatrix();
    aGL.LoadIdentity();
    // Projection comes second and stays the current matrix mode while the overlay is drawn;
    // EndPixelOverlay relies on that.
    aGL.MatrixMode(GL_PROJECTION);
    aGL.PushMatrix();
    aGL.LoadIdentity();
    aGL.Disable(GL_LIGHTING);
    aGL.Color4f(0.5f, 0.5f, 1.0f, 0.0f);
    aGL.LineWidth(aLineWidth);
    aGL.PointSize(10);
}

void EndPixelOverlay(TGLFacade& aGL) {
    aGL.Enable(GL_LIGHTING);
    // Pops the projection first, because that mode is still current from BeginPixelOverlay, and
    // then the model view, which remains the current mode. Code drawing in between must not change
    // the matrix mode, or the wrong stack would be popped.
    aGL.PopMatrix();
    aGL.MatrixMode(GL_MODELVIEW);
    aGL.PopMatrix();
}

}  // namespace pzw
