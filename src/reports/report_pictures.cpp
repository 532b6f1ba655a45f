#include "reports/report_pictures.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/common_utils.h"
#include "cad/document.h"
#include "graphics/cad_pictures.h"
#include "graphics/design_views.h"

namespace pzw {

namespace {

// The zoom of a report picture after it was fitted to the drawing.
constexpr double kReportPictureZoom = 0.75;
// The share of the picture's width and height that is rendered: the drawing fitted and zoomed
// by kReportPictureZoom fills no more than that share of it, the rest is the white border the
// crop takes away. Rendered at the same scale into the smaller bitmap, the drawing comes out
// pixel for pixel as in the whole picture, with a margin left for strokes and texts beyond the
// drawing's limits.
constexpr double kRenderedShare = 0.8;

std::unique_ptr<TVelnorCustomGrafik> MakeView(TCAD_Document& aDocument, TGrafikAnsichtPZW aView,
                                              TCurrentPositionSource aPosition) {
    switch (aView) {
        case ga2D_Draufsicht:
        case ga2D_Bewehrung:
            return std::make_unique<TVelnorGrafik_2D_Draufsicht>(aDocument, std::move(aPosition));
        case ga2D_Schnitt:
            return std::make_unique<TVelnorGrafik_2D_Schnitt>(aDocument, std::move(aPosition));
        case ga3D:
            return std::make_unique<TVelnorGrafik_3D>(aDocument, std::move(aPosition));
        case ga2D_DraufsichtStahlpilz:
            return std::make_unique<TVelnorGrafik_2D_DraufsichtStahlpilz>(aDocument, std::move(aPosition));
        default:
            return nullptr;
    }
}

}  // namespace

namespace {

bool Is32Bit(QImage::Format aFormat) {
    return aFormat == QImage::Format_RGB32 || aFormat == QImage::Format_ARGB32 ||
           aFormat == QImage::Format_ARGB32_Premultiplied;
}

void PutLittleEndian(std::uint8_t*& aAt, std::uint32_t aValue, int aBytes) {
    for (int i = 0; i < aBytes; ++i) *aAt++ = static_cast<std::uint8_t>(aValue >> (8 * i));
}

}  // namespace

TStorePicture PngPicture(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return TStorePicture{1, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

TStorePicture BitmapPicture(const QImage& aImage) {
    return BitmapPicture(aImage, aImage.rect());
}

TStorePicture BitmapPicture(const QImage& aImage, const QRect& aBox) {
    const QRect box = aBox.intersected(aImage.rect());
    if (box.isEmpty()) return TStorePicture{1, {}};
    // 24 and 32 bits a pixel are read as they are, any other format is converted first.
    const QImage::Format format = aImage.format();
    const bool direct = format == QImage::Format_RGB888 || Is32Bit(format);
    const QImage converted = direct ? QImage() : aImage.convertToFormat(QImage::Format_RGB888);
    const QImage& source = converted.isNull() ? aImage : converted;
    const bool wide = Is32Bit(source.format());
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied;
    // A file header of 14 bytes, an information header of 40, then the rows bottom up, each of
    // three bytes (blue, green, red) per pixel padded to a multiple of four.
    constexpr std::uint32_t kHeaders = 14 + 40;
    const auto width = static_cast<std::uint32_t>(box.width());
    const auto height = static_cast<std::uint32_t>(box.height());
    const std::uint32_t row = (width * 3 + 3) & ~3u;
    const std::uint32_t pixels = row * height;
    std::vector<std::uint8_t> data(kHeaders + pixels);
    std::uint8_t* at = data.data();
    *at++ = 'B';
    *at++ = 'M';
    PutLittleEndian(at, kHeaders + pixels, 4);
    PutLittleEndian(at, 0, 4);
    PutLittleEndian(at, kHeaders, 4);
    PutLittleEndian(at, 40, 4);
    PutLittleEndian(at, width, 4);
    PutLittleEndian(at, height, 4);
    PutLittleEndian(at, 1, 2);   // planes
    PutLittleEndian(at, 24, 2);  // bits per pixel
    PutLittleEndian(at, 0, 4);   // no compression
    PutLittleEndian(at, pixels, 4);
    PutLittleEndian(at, static_cast<std::uint32_t>(std::max(0, source.dotsPerMeterX())), 4);
    PutLittleEndian(at, static_cast<std::uint32_t>(std::max(0, source.dotsPerMeterY())), 4);
    PutLittleEndian(at, 0, 4);  // colours used
    PutLittleEndian(at, 0, 4);  // colours important
    for (std::uint32_t y = 0; y < height; ++y) {
        const uchar* line = source.constScanLine(box.bottom() - static_cast<int>(y));
        std::uint8_t* out = data.data() + kHeaders + static_cast<std::size_t>(y) * row;
        if (wide) {
            const auto* pixel = reinterpret_cast<const QRgb*>(line) + box.left();
            for (std::uint32_t x = 0; x < width; ++x, ++pixel, out += 3) {
                // A translucent pixel of a premultiplied frame is written as its conversion to
                // 24 bits writes it: its colour taken back from the alpha.
                const QRgb c = premultiplied && qAlpha(*pixel) != 255 ? qUnpremultiply(*pixel) : *pixel;
                out[0] = static_cast<std::uint8_t>(qBlue(c));
                out[1] = static_cast<std::uint8_t>(qGreen(c));
                out[2] = static_cast<std::uint8_t>(qRed(c));
            }
        } else {
            line += box.left() * 3;
            for (std::uint32_t x = 0; x < width; ++x, line += 3, out += 3) {
                out[0] = line[2];
                out[1] = line[1];
                out[2] = line[0];
            }
        }
        // The padding bytes are zero from the vector's construction.
    }
    return TStorePicture{1, std::move(data)};
}

std::optional<TStorePicture> TFramedPictureSource::DrawView(const TPZWPosition&, TGrafikAnsichtPZW,
                                                            TGrafikDetail, int aWidth, int aHeight,
                                                            const TDrawStep&) {
    if (aWidth <= 2 || aHeight <= 2) return std::nullopt;
    QImage image(aWidth, aHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const int pen = std::max(1, aWidth / 400);
        painter.setPen(QPen(QColor(160, 160, 160), pen));
        painter.drawRect(QRectF(pen / 2.0, pen / 2.0, aWidth - pen, aHeight - pen));
    }
    return BitmapPicture(image);
}

std::optional<TStorePicture> TDesignViewPictureSource::DrawView(const TPZWPosition& aPosition,
                                                                TGrafikAnsichtPZW aView,
                                                                TGrafikDetail aDetail, int aWidth,
                                                                int aHeight, const TDrawStep& aStep) {
    if (aWidth <= 2 || aHeight <= 2) return std::nullopt;
    // The views read the position only; their source hands out the non-const pointer they keep.
    TPZWPosition* position = const_cast<TPZWPosition*>(&aPosition);
    TCAD_Document document;
    document.Initialize();
    document.New(true);
    std::unique_ptr<TVelnorCustomGrafik> view = MakeView(document, aView, [position] { return position; });
    if (!view) return std::nullopt;
    view->SetMaterialLibrary(fMaterials);
    view->SetGrafikDetail(aDetail);
    view->ReBuildAll();
    // The camera of the view's kind and the turn the position is shown at.
    view->InitView();
    QImage frame;
    // Whether the step answered stop (its answer is all the picture tells of it).
    bool stopped = false;
    const TPictureStep step = aStep ? TPictureStep([&aStep, &stopped] {
        stopped = !aStep();
        return !stopped;
    })
                                    : TPictureStep();
    try {
        frame = RenderPicture(document, std::max(1, static_cast<int>(std::lround(aWidth * kRenderedShare))),
                              std::max(1, static_cast<int>(std::lround(aHeight * kRenderedShare))),
                              kReportPictureZoom / kRenderedShare, step);
    } catch (const std::runtime_error&) {
        return fFramed.DrawView(aPosition, aView, aDetail, aWidth, aHeight, {});
    }
    // The crop and the bitmap file after one more step.
    if (stopped || (step && !step())) return std::nullopt;
    // Cropped as the file is written, from the frame as it was read back.
    return BitmapPicture(frame, TCommonUtils::ContentBox(frame));
}

std::optional<TStorePicture> BuiltInReportLogo(const std::string& aShareFolder) {
    // Every report asks for it: it is drawn and encoded again only when its drawing changed.
    struct TDrawn {
        std::string Folder;
        std::filesystem::file_time_type Written;
        std::optional<TStorePicture> Logo;
    };
    static std::optional<TDrawn> drawn;
    if (aShareFolder.empty()) return std::nullopt;
    std::error_code error;
    const std::filesystem::file_time_type written =
        std::filesystem::last_write_time(std::filesystem::path(aShareFolder) / kBuiltInLogoFile, error);
    if (error) return std::nullopt;
    if (!drawn || drawn->Folder != aShareFolder || drawn->Written != written) {
        const std::optional<QImage> logo = BuiltInLogo(aShareFolder);
        drawn = TDrawn{aShareFolder, written, logo ? std::optional(PngPicture(*logo)) : std::nullopt};
    }
    return drawn->Logo;
}

}  // namespace pzw
