/*
 * Paints the program's icons and language flags with QPainter, so no image files are needed. A
 * picture request goes to one switch that draws on a transparent square and hands edges, slabs and
 * columns to helpers; these take a small number that is either given directly or worked out from
 * the position in the picture enumeration. Flags are put together from bands or crosses on a
 * smaller pixmap. Nothing is cached: each request paints a new icon. The helpers change the
 * painter's pen and brush and do not restore them, so the order of the drawing calls matters.
 */
#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace pzw {

namespace {

// The coordinates in the drawing functions are literal numbers for a square of 64, so changing
// this value alone would crop the pictures or leave an empty margin.
constexpr int kSize = 64;
const QColor kConcrete(168, 172, 180);
const QColor kSteel(200, 60, 40);
const QColor kInk(50, 60, 80);
const QColor kAccent(30, 110, 200);

void Arrow(QPainter& p, QPointF aFrom, QPointF aTo) {
    p.drawLine(aFrom, aTo);
    const QPointF d = aTo - aFrom;
    const double len = std::hypot(d.x(), d.y());
    // Without a length there is no direction, and the division below would fail; the head is left
    // out.
    if (len == 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    // The head reaches 12 back from the tip and 7 to each side. For an arrow from (0, 0) to (40,
    // 0), u is (1, 0) and n is (0, 1), so its corners are (40, 0), (28, 7) and (28, -7).
    head << aTo << aTo - u * 12 + n * 7 << aTo - u * 12 - n * 7;
    // The head is filled in the colour of the line, and this brush stays set after the call; a
    // closed shape drawn next has to choose its own.
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
}

void Edge(QPainter& p, int aSide) {
    p.setPen(Qt::NoPen);
    p.setBrush(kConcrete);
    p.drawRect(8, 8, 48, 48);
    p.setBrush(kInk);
    p.drawRect(26, 26, 12, 12);
    p.setPen(QPen(kSteel, 6));
    // Sides are 0 top, 1 bottom, 2 left and 3 right, in the widget's coordinates, where y grows
    // downwards.
    switch (aSide) {
        case 0:
            p.drawLine(8, 8, 56, 8);
            break;
        case 1:
            p.drawLine(8, 56, 56, 56);
            break;
        case 2:
            p.drawLine(8, 8, 8, 56);
            break;
        case 3:
            p.drawLine(56, 8, 56, 56);
            break;
        // Any other number, such as the -1 passed for EdgeAll, leaves the slab without a marked
        // side.
        default:
            break;
    }
}

void Slab(QPainter& p, int aKind) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(kConcrete);
    // The numbers follow the order of the slab entries in TPicture, from which Draw works out
    // aKind.
    switch (aKind) {
        case 0:  // solid slab on a column
            p.drawRect(4, 18, 56, 12);
            p.drawRect(26, 30, 12, 30);
            break;
        case 1:  // element slab: precast layer below the in-situ concrete
            p.drawRect(4, 18, 56, 12);
            // The darker band is painted over the lowest 4 of the 12 units of the slab, so it must
            // come after it; the brush is then set back for the column.
            p.setBrush(kConcrete.darker(130));
            p.drawRect(4, 26, 56, 4);
            p.setBrush(kConcrete);
            p.drawRect(26, 30, 12, 30);
            break;
        case 2:  // foundation plate under a column
            p.drawRect(26, 4, 12, 30);
            p.drawRect(4, 34, 56, 14);
            break;
        case 3:  // single footing
            p.drawRect(26, 4, 12, 26);
            p.drawRect(12, 30, 40, 18);
            break;
        default:  // strip footing under a wall
            p.drawRect(22, 4, 20, 26);
            p.drawRect(8, 30, 48, 18);
            p.drawLine(8, 30, 4, 26);
            break;
    }
}

// Shows the support in plan on a lighter slab. The kinds follow the order of the column and wall
// entries in TPicture, which Draw turns into aKind.
void Column(QPainter& p, int aKind) {
    p.setPen(Qt::NoPen);
    p.setBrush(kConcrete.lighter(115));
    p.drawRect(4, 4, 56, 56);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kInk);
    switch (aKind) {
        case 0:
            p.drawRect(20, 24, 24, 16);
            break;
        case 1:
            p.drawEllipse(QPointF(32, 32), 12, 12);
            break;
        case 2: {
            QPainterPath path;
            path.addRoundedRect(16, 24, 32, 16, 8, 8);
            p.drawPath(path);
            break;
        }
        // The wall enters from the left edge and stops inside the slab, which makes its end
        // visible.
        case 3:
            p.drawRect(4, 26, 36, 12);
            break;
        // The two legs overlap in the square from (26, 26) to (38, 38), which closes the corner.
        case 4:
            p.drawRect(4, 26, 34, 12);
            p.drawRect(26, 26, 12, 34);
            break;
        // This wall runs along the left edge of the slab, the one in the default branch through
        // its middle.
        case 5:
            p.drawRect(4, 4, 12, 56);
            break;
        default:
            p.drawRect(26, 4, 12, 56);
            break;
    }
}

QPixmap Draw(TPicture aPicture) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen ink(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The pen that each case starts with; no brush is set yet, so a shape stays unfilled until its
    // case picks one.
    p.setPen(ink);
    switch (aPicture) {
        case TPicture::Calculate:
            p.setBrush(kAccent);
            p.drawRoundedRect(12, 6, 40, 52, 6, 6);
            p.setBrush(Qt::white);
            p.drawRect(18, 12, 28, 12);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) p.drawRect(18 + c * 10, 30 + r * 9, 6, 5);
            break;
        case TPicture::Rotate90:
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The arc starts at the top and runs over the left and the bottom to the right; the
            // arrow sits at its start (32, 12).
            p.drawArc(12, 12, 40, 40, 90 * 16, 270 * 16);
            Arrow(p, QPointF(32, 12), QPointF(46, 12));
            break;
        // The y axis of the model points up, so EdgeY marks the upper side and EdgeYNegative the
        // lower one.
        case TPicture::EdgeXNegative:
            Edge(p, 2);
            break;
        case TPicture::EdgeX:
            Edge(p, 3);
            break;
        case TPicture::EdgeY:
            Edge(p, 0);
            break;
        case TPicture::EdgeYNegative:
            Edge(p, 1);
            break;
        case TPicture::EdgeAll:
            Edge(p, -1);
            break;
        case TPicture::Settings:
            p.setBrush(kConcrete);
            p.drawEllipse(QPointF(32, 32), 18, 18);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(32, 32), 7, 7);
            for (int i = 0; i < 8; ++i) {
                // Each tooth starts again from the unchanged coordinates; without save and restore
                // the shifts and turns would add up. The tooth runs from radius 18 to 26 and is
                // turned by 45 degrees each time.
                p.save();
                p.translate(32, 32);
                p.rotate(i * 45);
                p.drawLine(0, 18, 0, 26);
                p.restore();
            }
            break;
        case TPicture::Documents:
        case TPicture::DocumentFile:
            p.setBrush(Qt::white);
            p.drawRect(14, 6, 36, 52);
            p.drawLine(20, 18, 44, 18);
            p.drawLine(20, 28, 44, 28);
            p.drawLine(20, 38, 36, 38);
            break;
        case TPicture::SaveCad:
            p.setBrush(Qt::white);
            p.drawRect(8, 8, 48, 48);
            p.setPen(QPen(kSteel, 3));
            p.drawLine(14, 48, 48, 16);
            p.drawEllipse(QPointF(24, 24), 8, 8);
            break;
        case TPicture::ReleaseHistory:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(32, 32), 24, 24);
            p.drawLine(32, 32, 32, 16);
            p.drawLine(32, 32, 44, 38);
            break;
        case TPicture::EffectiveDepth:
            // a slab in section, the bars near its bottom and the depth from the top to them
            p.setPen(QPen(kInk, 2));
            p.setBrush(kConcrete.lighter(120));
            p.drawRect(4, 6, 56, 52);
            p.setPen(Qt::NoPen);
            p.setBrush(kSteel);
            for (int x : {14, 34, 50}) p.drawEllipse(QPointF(x, 48), 5, 5);
            p.setPen(QPen(kInk, 3));
            // Two arrows from the same middle point make one dimension line with a head at both
            // ends. It stands at x = 24, between the bars at 14 and 34.
            Arrow(p, QPointF(24, 27), QPointF(24, 8));
            Arrow(p, QPointF(24, 27), QPointF(24, 46));
            break;
        case TPicture::ShearCapacity:
            Slab(p, 1);
            // Slab leaves its own thin pen behind, so the pen for the arrow has to be set after
            // the call.
            p.setPen(QPen(kSteel, 3));
            Arrow(p, QPointF(8, 10), QPointF(40, 10));
            break;
        case TPicture::DesignCode:
            p.setBrush(Qt::white);
            p.drawRect(12, 6, 40, 52);
            p.setPen(QPen(kAccent, 4));
            p.drawLine(20, 20, 44, 20);
            p.drawLine(20, 32, 44, 32);
            p.drawLine(20, 44, 36, 44);
            break;
        case TPicture::NewProject:
            p.setBrush(Qt::white);
            p.drawRect(14, 6, 36, 52);
            p.setPen(QPen(kAccent, 5));
            p.drawLine(32, 22, 32, 42);
            p.drawLine(22, 32, 42, 32);
            break;
        case TPicture::OpenProject:
        case TPicture::Folder:
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(6, 16, 52, 38);
            p.drawRect(6, 10, 20, 8);
            break;
        case TPicture::SaveProject:
        case TPicture::SaveProjectAs:
            p.setBrush(kAccent);
            p.drawRect(8, 8, 48, 48);
            p.setBrush(Qt::white);
            p.drawRect(18, 8, 28, 16);
            p.drawRect(16, 36, 32, 20);
            // Both save pictures share the disk; only "save as" gets the additional stroke across
            // the corner.
            if (aPicture == TPicture::SaveProjectAs) {
                p.setPen(QPen(kSteel, 4));
                p.drawLine(36, 58, 58, 36);
            }
            break;
        case TPicture::PrintPreview:
            p.setBrush(Qt::white);
            p.drawRect(14, 6, 36, 26);
            p.setBrush(kConcrete);
            p.drawRect(6, 30, 52, 22);
            break;
        case TPicture::Update:
            p.setPen(QPen(QColor(40, 150, 60), 5));
            Arrow(p, QPointF(32, 56), QPointF(32, 10));
            break;
        case TPicture::Language:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(32, 32), 24, 24);
            p.drawEllipse(QPointF(32, 32), 10, 24);
            p.drawLine(8, 32, 56, 32);
            break;
        case TPicture::Exit:
            p.setPen(QPen(kSteel, 6));
            p.drawLine(16, 16, 48, 48);
            p.drawLine(48, 16, 16, 48);
            break;
        case TPicture::ProjectFile:
            p.setBrush(Qt::white);
            p.drawRect(14, 6, 36, 52);
            p.setBrush(kConcrete);
            p.setPen(QPen(kInk, 2));
            p.drawRect(20, 28, 24, 8);
            p.drawRect(28, 36, 8, 16);
            break;
        case TPicture::Pinned:
        case TPicture::Unpinned:
            p.save();
            // The pin is drawn around (0, 0), so that the rotation for the unpinned state turns it
            // about the centre of the picture.
            p.translate(32, 32);
            if (aPicture == TPicture::Unpinned) p.rotate(90);
            p.setBrush(aPicture == TPicture::Pinned ? kAccent : Qt::white);
            p.drawRect(-10, -22, 20, 22);
            p.drawLine(-16, 0, 16, 0);
            p.drawLine(0, 0, 0, 22);
            p.restore();
            break;
        case TPicture::ColumnRectangular:
        case TPicture::ColumnRound:
        case TPicture::ColumnOval:
        case TPicture::WallEnd:
        case TPicture::WallCorner:
        case TPicture::WallOneSided:
        case TPicture::WallTwoSided:
            // The difference gives 0 to 6 only while the seven entries stand together in TPicture
            // in this order; a new entry between them would shift the drawings.
            Column(p, static_cast<int>(aPicture) - static_cast<int>(TPicture::ColumnRectangular));
            break;
        case TPicture::SolidSlab:
        case TPicture::ElementSlab:
        case TPicture::FoundationPlate:
        case TPicture::SingleFooting:
        case TPicture::StripFooting:
            // The same rule holds for the five slab entries, which give 0 to 4.
            Slab(p, static_cast<int>(aPicture) - static_cast<int>(TPicture::SolidSlab));
            break;
    }
    return pixmap;
}

// Three bands across (aVertical: side by side).
QPixmap Tricolour(QColor a, QColor b, QColor c, bool aVertical) {
    QPixmap pixmap(48, 32);
    QPainter p(&pixmap);
    const QColor colours[] = {a, b, c};
    // Horizontal bands start at rows 0, 10 and 21, since 32 is not divisible by 3. The extra row
    // of height makes each 11 high and closes the gap that would otherwise remain at row 20 and at
    // row 31. Upright bands are exactly 16 wide.
    for (int i = 0; i < 3; ++i) {
        if (aVertical)
            p.fillRect(i * 16, 0, 16, 32, colours[i]);
        else
            p.fillRect(0, i * 32 / 3, 48, 32 / 3 + 1, colours[i]);
    }
    return pixmap;
}

QPixmap Cross(QColor aField, QColor aCross, bool aNordic) {
    QPixmap pixmap(48, 32);
    pixmap.fill(aField);
    QPainter p(&pixmap);
    // The Nordic cross reaches the edges and has its upright left of the middle; the other is a
    // free cross with two equal bars, centred on (24, 16).
    if (aNordic) {
        p.fillRect(14, 0, 8, 32, aCross);
        p.fillRect(0, 12, 48, 8, aCross);
    } else {
        p.fillRect(21, 6, 6, 20, aCross);
        p.fillRect(14, 13, 20, 6, aCross);
    }
    return pixmap;
}

}  // namespace

QIcon LanguageFlag(TLanguageSelect aLanguage) {
    const QColor red(206, 17, 38), white(Qt::white), blue(0, 56, 147), green(0, 146, 70), black(Qt::black);
    const QColor gold(255, 206, 0), yellow(252, 209, 22);
    switch (aLanguage) {
        case lsDE_DE:
            return QIcon(Tricolour(black, red, gold, false));
        case lsDE_AT:
            return QIcon(Tricolour(red, white, red, false));
        case lsDE_CH:
        case lsFR_CH:
        case lsIT_CH:
            return QIcon(Cross(red, white, false));
        case lsFR_FR:
            return QIcon(Tricolour(blue, white, red, true));
        case lsIT_IT:
            return QIcon(Tricolour(green, white, red, true));
        case lsNL_NL:
            return QIcon(Tricolour(red, white, blue, false));
        case lsRO:
            return QIcon(Tricolour(blue, yellow, red, true));
        // Two white bands above a red one: white covers rows 0 to 20 and red the rest, so the flag
        // appears as two stripes.
        case lsPL:
            return QIcon(Tricolour(white, white, red, false));
        case lsFI:
            return QIcon(Cross(white, blue, true));
        case lsEN_CA:
        case lsFR_CA:
            return QIcon(Tricolour(red, white, red, true));
        case lsES_ES:
            return QIcon(Tricolour(red, yellow, red, false));
        // Also the answer for any language without a case of its own.
        default: {
            // English: a blue field with a red cross on white.
            QPixmap pixmap = Cross(blue, white, false);
            QPainter p(&pixmap);
            // The white bars cover the small cross that Cross has drawn. The red bars come
            // afterwards and are half as wide, which leaves a white border of 2 on each side.
            p.fillRect(0, 12, 48, 8, white);
            p.fillRect(20, 0, 8, 32, white);
            p.fillRect(0, 14, 48, 4, red);
            p.fillRect(22, 0, 4, 32, red);
            return QIcon(pixmap);
        }
    }
}

QIcon Picture(TPicture aPicture) {
    return QIcon(Draw(aPicture));
}

// A number outside 0 to 6 is drawn as the nearest end of the range, so the cast stays within the
// column entries: -1 gives the rectangular column, 9 the last wall.
QIcon ColumnTypePicture(int aType) {
    return Picture(
        static_cast<TPicture>(static_cast<int>(TPicture::ColumnRectangular) + std::clamp(aType, 0, 6)));
}

// Limited in the same way to the five slab entries; 7 gives the strip footing.
QIcon SlabTypePicture(int aType) {
    return Picture(static_cast<TPicture>(static_cast<int>(TPicture::SolidSlab) + std::clamp(aType, 0, 4)));
}

}  // namespace pzw
