#include "reports/archive_render.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/rtf_escape.h"

namespace pzw {

namespace {

constexpr int kReferencePixels = 1000;

QColor ToColor(std::uint32_t aRgb, int aAlpha = 255) {
    return QColor(static_cast<int>((aRgb >> 16) & 0xFF), static_cast<int>((aRgb >> 8) & 0xFF),
                  static_cast<int>(aRgb & 0xFF), aAlpha);
}

QImage LoadPicture(const std::vector<std::uint8_t>& aData) {
    QImage image;
    image.loadFromData(aData.data(), static_cast<int>(std::min<std::size_t>(aData.size(), 0x7FFFFFFF)));
    return image;
}

int Twips(double aPoints) {
    return static_cast<int>(std::lround(aPoints * 20.0));
}

}  // namespace

QFont ReportFont(bool aBold, bool aItalic) {
    QFont font(QString::fromLatin1(kReportFontFamily));
    font.setPixelSize(kReferencePixels);
    font.setBold(aBold);
    font.setItalic(aItalic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TQtLayoutMetrics::Advance(std::string_view aText, double aSize, bool aBold, bool aItalic) {
    const QFontMetricsF metrics(ReportFont(aBold, aItalic));
    const QString text = QString::fromUtf8(aText.data(), static_cast<qsizetype>(aText.size()));
    return metrics.horizontalAdvance(text) * aSize / kReferencePixels;
}

bool TQtLayoutMetrics::PictureSize(const std::vector<std::uint8_t>& aData, double& aWidth, double& aHeight) {
    const QImage image = LoadPicture(aData);
    if (image.isNull()) return false;
    aWidth = image.width();
    aHeight = image.height();
    return true;
}

void PaintArchivePage(QPainter& aPainter, const TArchivePage& aPage) {
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    aPainter.setRenderHint(QPainter::TextAntialiasing, true);
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TArchiveItem& item : aPage.Items) {
        switch (item.Kind) {
            case TArchiveItemKind::Text: {
                aPainter.save();
                aPainter.translate(item.X, item.Y);
                if (item.Angle != 0) aPainter.rotate(-item.Angle);
                const double scale = item.FontSize / kReferencePixels;
                aPainter.scale(scale, scale);
                aPainter.setFont(ReportFont(item.Bold, item.Italic));
                aPainter.setPen(ToColor(item.Color));
                aPainter.drawText(QPointF(0, 0), QString::fromUtf8(item.Text.data(),
                                                                   static_cast<qsizetype>(item.Text.size())));
                aPainter.restore();
                break;
            }
            case TArchiveItemKind::Line:
                aPainter.setPen(QPen(ToColor(item.Color), item.LineWidth));
                aPainter.drawLine(QPointF(item.X, item.Y), QPointF(item.X + item.W, item.Y + item.H));
                break;
            case TArchiveItemKind::Rect: {
                const int alpha = static_cast<int>(item.Fill >> 24);
                aPainter.setBrush(alpha ? QBrush(ToColor(item.Fill, alpha)) : QBrush(Qt::NoBrush));
                aPainter.setPen(item.LineWidth > 0 ? QPen(ToColor(item.Color), item.LineWidth)
                                                   : QPen(Qt::NoPen));
                aPainter.drawRect(QRectF(item.X, item.Y, item.W, item.H));
                aPainter.setBrush(Qt::NoBrush);
                break;
            }
            case TArchiveItemKind::Picture: {
                const QImage image = LoadPicture(item.PictureData);
                if (!image.isNull()) aPainter.drawImage(QRectF(item.X, item.Y, item.W, item.H), image);
                break;
            }
        }
    }
}

std::vector<std::uint8_t> RenderArchivePdf(const TReportArchive& aArchive) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(aArchive.PageWidth, aArchive.PageHeight), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(aArchive.Title));
        writer.setCreator(QStringLiteral("PZW"));
        QPainter painter(&writer);
        for (std::size_t p = 0; p < aArchive.Pages.size(); ++p) {
            if (p) writer.newPage();
            PaintArchivePage(painter, aArchive.Pages[p]);
        }
        painter.end();
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::string RenderArchiveRtf(const TReportArchive& aArchive) {
    std::map<std::uint32_t, int> colors;  // colour -> index in the table (from 1)
    for (const TArchivePage& page : aArchive.Pages)
        for (const TArchiveItem& item : page.Items)
            if (item.Kind == TArchiveItemKind::Text && !colors.count(item.Color))
                colors.emplace(item.Color, static_cast<int>(colors.size()) + 1);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    out += kReportFontFamily;
    out += ";}}{\\colortbl;";
    std::vector<std::uint32_t> ordered(colors.size());
    for (const auto& [color, index] : colors) ordered[static_cast<std::size_t>(index - 1)] = color;
    for (const std::uint32_t color : ordered)
        out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" +
               std::to_string((color >> 8) & 0xFF) + "\\blue" + std::to_string(color & 0xFF) + ";";
    out += "}\n{\\info{\\title " + rtf::EscapePlainText(aArchive.Title) + "}}\n";
    out += "\\paperw" + std::to_string(Twips(aArchive.PageWidth)) + "\\paperh" +
           std::to_string(Twips(aArchive.PageHeight)) + "\\margl0\\margr0\\margt0\\margb0\n";
    for (std::size_t p = 0; p < aArchive.Pages.size(); ++p) {
        if (p) out += "\\pard\\plain\\page\\par\n";
        const TArchivePage& page = aArchive.Pages[p];
        std::map<std::uint32_t, std::vector<const TArchiveItem*>> lines;
        std::vector<std::uint32_t> order;
        for (const TArchiveItem& item : page.Items) {
            if (item.Kind == TArchiveItemKind::Picture) {
                const QImage image = LoadPicture(item.PictureData);
                if (image.isNull()) continue;
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                out += "\\pard\\plain\\pvpg\\phpg\\posx" + std::to_string(Twips(item.X)) + "\\posy" +
                       std::to_string(Twips(item.Y)) + "\\absw" + std::to_string(Twips(item.W)) +
                       "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
                       std::to_string(image.height()) + "\\picwgoal" + std::to_string(Twips(item.W)) +
                       "\\pichgoal" + std::to_string(Twips(item.H)) + "\n";
                out += png.toHex().toStdString();
                out += "}\\par\n";
                continue;
            }
            if (item.Kind != TArchiveItemKind::Text) continue;
            if (!lines.count(item.LineId)) order.push_back(item.LineId);
            lines[item.LineId].push_back(&item);
        }
        for (const std::uint32_t id : order) {
            auto& runs = lines[id];
            std::stable_sort(runs.begin(), runs.end(),
                             [](const auto* a, const auto* b) { return a->X < b->X; });
            const double left = runs.front()->X;
            double right = left;
            double top = 1e9;
            for (const TArchiveItem* run : runs) {
                right = std::max(right, run->X + run->W);
                const double size =
                    run->Script == TArchiveScript::Normal ? run->FontSize : run->FontSize / 0.7;
                top = std::min(top, run->Y - size * 0.9);
            }
            out += "\\pard\\plain\\pvpg\\phpg\\posx" + std::to_string(Twips(left)) + "\\posy" +
                   std::to_string(Twips(std::max(0.0, top))) + "\\absw" +
                   std::to_string(Twips((right - left) * 1.08 + 6));
            std::string body;
            double end = left;
            for (const TArchiveItem* run : runs) {
                if (run->X > end + 1.0) {
                    out += "\\tx" + std::to_string(Twips(run->X - left));
                    body += "\\tab ";
                }
                body += "{\\f0\\fs" + std::to_string(std::max(2L, std::lround(run->FontSize * 2)));
                if (run->Bold) body += "\\b";
                if (run->Italic) body += "\\i";
                if (run->Script == TArchiveScript::Sub) body += "\\dn4";
                if (run->Script == TArchiveScript::Super) body += "\\up6";
                body +=
                    "\\cf" + std::to_string(colors[run->Color]) + " " + rtf::EscapePlainText(run->Text) + "}";
                end = run->X + run->W;
            }
            out += " " + body + "\\par\n";
        }
    }
    out += "}\n";
    return out;
}

}  // namespace pzw
