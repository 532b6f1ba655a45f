#include "cad/gl_facade.h"

namespace pzw {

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
GLuint TGLReal::GenLists(GLsizei range) {
    return glGenLists(range);
}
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
void TGLReal::Color4f(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
}
void TGLReal::Materialfv(GLenum face, GLenum pname, const float* params) {
    glMaterialfv(face, pname, params);
}
void TGLReal::Materialf(GLenum face, GLenum pname, float param) {
    glMaterialf(face, pname, param);
}
void TGLReal::PolygonMode(GLenum face, GLenum mode) {
    glPolygonMode(face, mode);
}
void TGLReal::LineWidth(float width) {
    glLineWidth(width);
}
void TGLReal::PointSize(float size) {
    glPointSize(size);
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

std::size_t TGLRecorder::Count(const std::string& aName) const {
    std::size_t n = 0;
    for (const auto& c : Calls) n += c.Name == aName ? 1 : 0;
    return n;
}

std::vector<std::string> TGLRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(Calls.size());
    for (const auto& c : Calls) names.push_back(c.Name);
    return names;
}

std::vector<std::vector<double>> TGLRecorder::ArgsOf(const std::string& aName) const {
    std::vector<std::vector<double>> args;
    for (const auto& c : Calls)
        if (c.Name == aName) args.push_back(c.Args);
    return args;
}

void TGLRecorder::MultMatrixf(const float* m) {
    Log("MultMatrixf", std::vector<double>(m, m + 16));
}

GLuint TGLRecorder::GenLists(GLsizei range) {
    const GLuint first = FNextList;
    FNextList += static_cast<GLuint>(range);
    Log("GenLists", {double(range)});
    return first;
}

void TGLRecorder::Materialfv(GLenum face, GLenum pname, const float* params) {
    // Shininess and the colour parameters are the only ones used; colours carry four values.
    const int n = pname == GL_SHININESS ? 1 : 4;
    std::vector<double> args{double(face), double(pname)};
    for (int i = 0; i < n; ++i) args.push_back(params[i]);
    Log("Materialfv", std::move(args));
}

}  // namespace pzw
