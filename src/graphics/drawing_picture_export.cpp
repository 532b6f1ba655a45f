/*
 * Renders a CAD document onto a white picture and saves it as a square BMP, JPEG or PNG.
 * SaveGrafik returns an empty string on success and the error text otherwise.
 */
#include "graphics/drawing_picture_export.h"

#include <QDesktopServices>
#include <QImageWriter>
#include <QSaveFile>
#include <QUrl>

#include <exception>

#include "graphics/cad_pictures.h"

namespace pzw {

QImage GrafikAsBitmap(TCAD_Document& aDocument, int aWidth, int aHeight) {
    QImage picture(aWidth, aHeight, QImage::Format_RGB888);
    // A new QImage holds uninitialised pixels, so the background must be filled before drawing.
    picture.fill(Qt::white);
    DrawBitmap2(aDocument, picture, 1.0, true);
    return picture;
}

std::string SaveGrafik(TCAD_Document& aDocument, TSaveGraphicFormatType aFormat, const std::string& aFileName,
                       bool aOpen) {
    const char* format = aFormat == TSaveGraphicFormatType::Bitmap ? "bmp"
                         : aFormat == TSaveGraphicFormatType::JPEG ? "jpeg"
                                                                   : "png";
    const QString name = QString::fromStdString(aFileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // export keeps an older picture.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    QImage picture;
    try {
        picture = GrafikAsBitmap(aDocument, kSaveGrafikSize, kSaveGrafikSize);
    } catch (const std::exception& e) {
        file.cancelWriting();
        return e.what();
    }
    QImageWriter writer(&file, format);
    if (aFormat == TSaveGraphicFormatType::JPEG) writer.setQuality(kSaveGrafikJpegQuality);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return writer.errorString().toStdString();
    }
    if (!file.commit()) return file.errorString().toStdString();
    // Opened only after the commit, since the new picture is not under its name before.
    if (aOpen) QDesktopServices::openUrl(QUrl::fromLocalFile(name));
    return {};
}

}  // namespace pzw
