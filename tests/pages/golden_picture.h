// Golden pictures of the pages tests: a rendered picture is compared with the stored one in
// PZW_GOLDEN_DIR (glyph edges may differ a little between font renderers, the layout may not)
// and saved beside the test output for a look; PZW_UPDATE_GOLDEN=1 rewrites the stored one.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>

namespace pzw::test {

// Pixels whose channels differ by more than this count as different.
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

// Compares aActual with the golden picture aName.png; at most one pixel in 200 may differ.
inline void ExpectGoldenPicture(const QImage& aActual, const QString& aName) {
    const QImage actual = aActual.convertToFormat(QImage::Format_RGB32);
    if (const char* out = std::getenv("PZW_TEST_OUTPUT_DIR"))
        actual.save(QString::fromUtf8(out) + '/' + aName + "_actual.png");
    const char* golden = std::getenv("PZW_GOLDEN_DIR");
    ASSERT_NE(golden, nullptr);
    const QString path = QString::fromUtf8(golden) + '/' + aName + ".png";
    if (std::getenv("PZW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.save(path));
        return;
    }
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << path.toStdString();
    ASSERT_EQ(expected.size(), actual.size()) << path.toStdString();
    EXPECT_LE(DifferentPixels(expected, actual), actual.width() * actual.height() / 200)
        << path.toStdString();
}

}  // namespace pzw::test
