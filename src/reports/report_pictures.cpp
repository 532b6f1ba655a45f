#include "reports/report_pictures.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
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

TStorePicture EncodedPicture(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, aFormat);
    return TStorePicture{1, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

}  // namespace

TStorePicture PngPicture(const QImage& aImage) {
    return EncodedPicture(aImage, "PNG");
}

TStorePicture BitmapPicture(const QImage& aImage) {
    return EncodedPicture(aImage, "BMP");
}

std::optional<TStorePicture> TFramedPictureSource::DrawView(const TPZWPosition&, TGrafikAnsichtPZW,
                                                            TGrafikDetail, int aWidth, int aHeight) {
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
                                                                int aHeight) {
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
    QImage bitmap(aWidth, aHeight, QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    try {
        DrawBitmap2(document, bitmap, kReportPictureZoom, true);
    } catch (const std::runtime_error&) {
        return fFramed.DrawView(aPosition, aView, aDetail, aWidth, aHeight);
    }
    TCommonUtils::CropBitmap(bitmap);
    return BitmapPicture(bitmap);
}

std::optional<TStorePicture> BuiltInReportLogo(const std::string& aShareFolder) {
    const std::optional<QImage> logo = BuiltInLogo(aShareFolder);
    if (!logo) return std::nullopt;
    return PngPicture(*logo);
}

}  // namespace pzw
