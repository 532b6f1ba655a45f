// An off-screen OpenGL compatibility context for tests: EGL on Mesa's surfaceless platform,
// drawing into a framebuffer object of the given size. Valid() is false, with a reason in
// Error(), when no such context can be had on this machine.
#pragma once

#include <string>
#include <vector>

namespace pzw::test {

class TEglContext {
  public:
    TEglContext(int aWidth, int aHeight);
    ~TEglContext();
    TEglContext(const TEglContext&) = delete;
    TEglContext& operator=(const TEglContext&) = delete;

    bool Valid() const { return FValid; }
    const std::string& Error() const { return FError; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // RGBA bytes of the framebuffer, bottom row first.
    std::vector<unsigned char> ReadPixels() const;

  private:
    bool Fail(std::string aReason);
    int FWidth, FHeight;
    bool FValid = false;
    std::string FError;
    void* FDisplay = nullptr;
    void* FContext = nullptr;
    unsigned FFramebuffer = 0, FColorBuffer = 0, FDepthBuffer = 0;
};

}  // namespace pzw::test
