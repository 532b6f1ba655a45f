// The decoded pictures of a report archive, for those who draw its pages again and again.
#pragma once

#include <QImage>
#include <cstdint>
#include <map>
#include <vector>

namespace pzw {

// The pictures of one archive, each decoded once when first drawn (the preview draws a page
// again on every paint, the PDF draws every page once). Keyed by the place of a picture's bytes:
// valid while the archive they were drawn from lives unchanged.
class TArchivePictures {
  public:
    const QImage& Decoded(const std::vector<std::uint8_t>& aData);
    void Clear() { fImages.clear(); }

  private:
    std::map<const std::uint8_t*, QImage> fImages;
};

}  // namespace pzw
