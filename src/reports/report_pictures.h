// The pictures a report made in the program carries: the drawings of the position from the design
// views (plan, section, 3D view, steel-head plan, reinforcement plan), rendered off screen, and the
// built-in logo of the page header, drawn from the picture shipped in the share folder.
#pragma once

#include <QImage>

#include <optional>
#include <string>

#include "app/icons.h"
#include "data/dm_pzw.h"
#include "reports/custom_report.h"

namespace pzw {

// The header's logo is the program's built-in logo at its natural size.
inline constexpr int kReportLogoWidth = kBuiltInLogoWidth;
inline constexpr int kReportLogoHeight = kBuiltInLogoHeight;

// The picture as a PNG file's bytes (kind 1), for pictures with transparency (the logo).
TStorePicture PngPicture(const QImage& aImage);
// The picture as a bitmap file's bytes (kind 1, BMP): written and read without compression, for
// the drawings, whose pixels go to the PDF writer (which encodes them itself) and are decoded once.
TStorePicture BitmapPicture(const QImage& aImage);
// The part of the picture in aBox as a bitmap file (24 bits), without copying the picture first.
TStorePicture BitmapPicture(const QImage& aImage, const QRect& aBox);

// A picture of the requested size: white with a thin grey frame, 24 bits, as a bitmap. Stands
// where no drawing can be made.
class TFramedPictureSource final : public IReportPictureSource {
  public:
    std::optional<TStorePicture> DrawView(const TPZWPosition& aPosition, TGrafikAnsichtPZW aView,
                                          TGrafikDetail aDetail, int aWidth, int aHeight,
                                          const TDrawStep& aStep) override;
};

// Each picture drawn by the design view of its kind, rebuilt for the position at the detail,
// rendered as if into a 24-bit bitmap of the requested size (fitted to the drawing and zoomed by
// 0.75), then cropped to its non-white content, as a bitmap. Only the part of the picture that
// the crop can keep is rendered, at the scale of the whole picture. Where no OpenGL context can be had the
// framed empty picture stands in its place, so that the report is still made. The step is asked
// between the parts of the drawing (the context made, the drawing fitted, drawn, read back before
// it is cropped and written). Main thread only.
class TDesignViewPictureSource final : public IReportPictureSource {
  public:
    // aMaterials: the application's material library, which the drawings' surfaces take by name;
    // it must outlive the source.
    explicit TDesignViewPictureSource(const TMaterialLibrary& aMaterials) : fMaterials(aMaterials) {}
    std::optional<TStorePicture> DrawView(const TPZWPosition& aPosition, TGrafikAnsichtPZW aView,
                                          TGrafikDetail aDetail, int aWidth, int aHeight,
                                          const TDrawStep& aStep) override;

  private:
    const TMaterialLibrary& fMaterials;
    TFramedPictureSource fFramed;
};

// The built-in logo as PNG; none when the share folder holds no readable logo drawing.
std::optional<TStorePicture> BuiltInReportLogo(const std::string& aShareFolder);

}  // namespace pzw
