// Golden pictures of the window and drawing tests: a rendered picture is compared with the stored
// one in PZW_GOLDEN_DIR, exactly unless the picture's budget says otherwise. Every golden is made
// on the software renderer of the test machine (PZW_UPDATE_GOLDEN=1 rewrites them; then look at
// each). The actual picture is saved beside the test output (PZW_TEST_OUTPUT_DIR) for a look; on a
// difference a difference picture follows it: black where the two agree (or the pixel is masked),
// red where they differ.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <vector>

namespace pzw::test {

// Pixels whose channels differ by more than this count as different (the loose count of the
// tests that compare two renders of one window, not a golden).
inline constexpr int kChannelTolerance = 48;

inline int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance)
                ++count;
        }
    return count;
}

// What a golden picture may differ in. The default is nothing: every pixel exact.
struct TGoldenBudget {
    // Differing pixels allowed outside the masks.
    int Pixels = 0;
    // Areas whose pixels may vary from run to run (never where the design is drawn).
    std::vector<QRect> Masks;
};

// The outcome of one comparison with a golden picture.
struct TGoldenComparison {
    QString Path;       // the golden picture's file
    bool Read = false;  // the golden was read and has the actual's size
    int Differing = 0;  // pixels that differ in any channel, outside the masks
    QImage Difference;  // red where they differ, black elsewhere
};

inline bool IsMasked(const TGoldenBudget& aBudget, int x, int y) {
    for (const QRect& r : aBudget.Masks)
        if (r.contains(x, y)) return true;
    return false;
}

// Compares aActual with the golden aName.png exactly (outside the masks of aBudget).
inline TGoldenComparison CompareWithGolden(const QImage& aActual, const QString& aName,
                                           const TGoldenBudget& aBudget = {}) {
    TGoldenComparison result;
    const char* golden = std::getenv("PZW_GOLDEN_DIR");
    if (!golden) return result;
    result.Path = QString::fromUtf8(golden) + '/' + aName + ".png";
    const QImage actual = aActual.convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(result.Path).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || expected.size() != actual.size()) return result;
    result.Read = true;
    result.Difference = QImage(actual.size(), QImage::Format_RGB32);
    result.Difference.fill(Qt::black);
    for (int y = 0; y < actual.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            if ((p[x] & 0xFFFFFFu) != (q[x] & 0xFFFFFFu) && !IsMasked(aBudget, x, y)) {
                ++result.Differing;
                result.Difference.setPixel(x, y, qRgb(255, 0, 0));
            }
    }
    return result;
}

// Compares aActual with the golden picture aName.png within aBudget; PZW_UPDATE_GOLDEN=1 writes it.
inline void ExpectGoldenPicture(const QImage& aActual, const QString& aName,
                                const TGoldenBudget& aBudget = {}) {
    const QImage actual = aActual.convertToFormat(QImage::Format_RGB32);
    const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
    if (out) actual.save(QString::fromUtf8(out) + '/' + aName + "_actual.png");
    const char* golden = std::getenv("PZW_GOLDEN_DIR");
    ASSERT_NE(golden, nullptr);
    if (std::getenv("PZW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.save(QString::fromUtf8(golden) + '/' + aName + ".png"));
        return;
    }
    const TGoldenComparison c = CompareWithGolden(actual, aName, aBudget);
    ASSERT_TRUE(c.Read) << c.Path.toStdString() << ": missing or of another size than " << actual.width()
                        << " x " << actual.height();
    if (c.Differing > aBudget.Pixels && out)
        c.Difference.save(QString::fromUtf8(out) + '/' + aName + "_difference.png");
    EXPECT_LE(c.Differing, aBudget.Pixels)
        << c.Path.toStdString() << ": " << c.Differing << " pixels differ; the actual and the difference "
        << "picture are beside the test output as " << aName.toStdString()
        << "_actual.png and _difference.png";
}

}  // namespace pzw::test
