/*
 * Brings up a windowless desktop OpenGL context through EGL and reads back what was drawn. The
 * constructor does the whole setup in one run and stops at the first step that fails, leaving the
 * reason in FError; only a run that reaches its end sets FValid. The handles stored up to that
 * point tell the destructor how much there is to release. ReadPixels relies on the context being
 * current and the framebuffer bound, as the constructor left them.
 */
#define EGL_EGLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#include "egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>

namespace pzw::test {

TEglContext::TEglContext(int aWidth, int aHeight) : FWidth(aWidth), FHeight(aHeight) {
    // Software rendering keeps the pixels the same on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Both variables must be set before the first EGL call. The last argument 0 keeps a value the
    // environment already has.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query gives null where EGL has no client extensions, so that is tested before the string
    // is built.
    if (!extensions || std::string(extensions).find("EGL_MESA_platform_surfaceless") == std::string::npos) {
        Fail("EGL_MESA_platform_surfaceless is not offered");
        return;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Fail("no surfaceless EGL display");
        return;
    }
    // Stored before eglInitialize, so that the destructor terminates the display on later failures
    // too.
    FDisplay = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Fail("eglInitialize failed");
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Fail("desktop OpenGL is not offered through EGL");
        return;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // No surface type is asked for, so EGL looks for window configs and may find none here; the
    // context is then made without a config.
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        Fail("no OpenGL compatibility context");
        return;
    }
    FContext = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Fail("the context cannot be made current without a surface");
        return;
    }
    glGenFramebuffers(1, &FFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer);
    glGenRenderbuffers(1, &FColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, FColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, aWidth, aHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, FColorBuffer);
    glGenRenderbuffers(1, &FDepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, FDepthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, aWidth, aHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, FDepthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Fail("the framebuffer object is incomplete");
        return;
    }
    FValid = true;
}

bool TEglContext::Fail(std::string aReason) {
    FError = std::move(aReason);
    FValid = false;
    return false;
}

TEglContext::~TEglContext() {
    if (FContext) {
        // Zero when eglMakeCurrent failed: without a current context no GL call may be made.
        if (FFramebuffer) {
            glDeleteRenderbuffers(1, &FDepthBuffer);
            glDeleteRenderbuffers(1, &FColorBuffer);
            glDeleteFramebuffers(1, &FFramebuffer);
        }
        eglMakeCurrent(FDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(FDisplay, FContext);
    }
    if (FDisplay) eglTerminate(FDisplay);
}

std::vector<unsigned char> TEglContext::ReadPixels() const {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(FWidth) * FHeight * 4);
    // Rows are packed without padding, matching the buffer: 4 by 3 pixels take 48 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FWidth, FHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace pzw::test
