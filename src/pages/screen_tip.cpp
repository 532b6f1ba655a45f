/*
 * Draws small schematic pictures of structural details and shows them in pop-up tips for linked
 * widgets. ScreenTipPicture chooses a drawing function by enum value and passes it a painter and
 * the image size; positions are mostly fractions of width and height, so the pictures scale. The
 * controller stores a tip per widget and filters that widget's events: a tool-tip request leads to
 * ShowTip, which builds a new window, while leaving, hiding, a mouse press or the timer lead to
 * HideTip. The drawing helpers share the painter and leave its pen, brush or font changed for
 * whatever is drawn next.
 */
#include "pages/screen_tip.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <numbers>
#include <vector>

namespace pzw {

namespace {

const QColor kLine(60, 60, 60);
const QColor kConcrete(214, 214, 210);
const QColor kSteel(120, 128, 140);
const QColor kPlastic(70, 120, 190);
const QColor kAction(200, 40, 40);

// A filled arrow head at aTip pointing along aAngle (radians, y downwards).
void ArrowHead(QPainter& p, QPointF aTip, double aAngle, double aSize) {
    // Half the opening angle in radians, about 26 degrees to each side of the shaft.
    const double spread = 0.45;
    QPainterPath head;
    head.moveTo(aTip);
    // Both rear corners lie aSize away from the tip, so a larger size lengthens and widens the
    // head alike.
    head.lineTo(aTip - aSize * QPointF(std::cos(aAngle - spread), std::sin(aAngle - spread)));
    head.lineTo(aTip - aSize * QPointF(std::cos(aAngle + spread), std::sin(aAngle + spread)));
    head.closeSubpath();
    // Takes the pen's colour, so the head matches the shaft that Arrow draws with the same pen.
    // Set the pen before calling.
    p.fillPath(head, p.pen().color());
}

void Arrow(QPainter& p, QPointF aFrom, QPointF aTo, double aHead) {
    p.drawLine(aFrom, aTo);
    // atan2 also handles vertical arrows, where the x difference is 0.
    ArrowHead(p, aTo, std::atan2(aTo.y() - aFrom.y(), aTo.x() - aFrom.x()), aHead);
}

// A symbol with a subscript ("M" with "x").
void Symbol(QPainter& p, QPointF aAt, const QString& aMain, const QString& aIndex, double aSize) {
    QFont f = p.font();
    // The lower limits keep the letters legible in narrow pictures. An aSize of 18 gives 18 pixels
    // for the main text and 11 for the index, whose baseline lies 5.4 pixels lower.
    f.setPixelSize(std::max(8, static_cast<int>(aSize)));
    f.setItalic(true);
    p.setFont(f);
    p.drawText(aAt, aMain);
    // Measured before the font shrinks, because the index starts where the main text ends at its
    // full size.
    const double width = QFontMetricsF(f).horizontalAdvance(aMain);
    f.setPixelSize(std::max(7, static_cast<int>(aSize * 0.65)));
    p.setFont(f);
    p.drawText(aAt + QPointF(width, aSize * 0.3), aIndex);
}

// Concrete in section: grey with a light hatch.
void Concrete(QPainter& p, const QRectF& aRect) {
    // The pattern brush paints only its lines, so the grey has to be laid down first.
    p.fillRect(aRect, kConcrete);
    p.fillRect(aRect, QBrush(QColor(180, 180, 175), Qt::BDiagPattern));
    p.setPen(QPen(kLine, 1.5));
    // drawRect also fills with the painter's current brush, so a brush set by the caller would
    // cover the hatch. The pen set above stays in force afterwards.
    p.drawRect(aRect);
}

// Plan of a column with the moment vector about one axis (double arrow head).
void Einspannmoment(QPainter& p, double w, double h, bool aAboutX) {
    p.fillRect(QRectF(0.04 * w, 0.06 * h, 0.92 * w, 0.88 * h), QColor(236, 236, 232));
    const QPointF c(0.5 * w, 0.52 * h);
    // Half the side of the column, taken from the height for both directions so that it stays
    // square.
    const double a = 0.16 * h;
    Concrete(p, QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a));
    p.setPen(QPen(kLine, 1, Qt::DashDotLine));
    p.drawLine(QPointF(0.08 * w, c.y()), QPointF(0.92 * w, c.y()));
    p.drawLine(QPointF(c.x(), 0.1 * h), QPointF(c.x(), 0.9 * h));
    p.setPen(QPen(kLine, 1));
    Symbol(p, QPointF(0.9 * w, c.y() - 4), QStringLiteral("x"), QString(), 0.08 * h);
    Symbol(p, QPointF(c.x() + 4, 0.14 * h), QStringLiteral("y"), QString(), 0.08 * h);
    p.setPen(QPen(kAction, 2.5));
    const double head = 0.06 * h;
    // The vector lies along the axis it turns about: to the right for x, upwards for y.
    if (aAboutX) {
        const QPointF from(c.x() + a + 0.05 * w, c.y() + 0.5 * a);
        const QPointF to(from.x() + 0.22 * w, from.y());
        Arrow(p, from, to, head);
        // The second head sits 0.9 head lengths behind the first and makes the arrow a double one.
        // At h = 180 the head is 10.8 pixels long and the offset 9.72.
        ArrowHead(p, to - QPointF(head * 0.9, 0), 0, head);
        Symbol(p, QPointF(from.x() + 0.04 * w, from.y() + 0.14 * h), QStringLiteral("M"), QStringLiteral("x"),
               0.1 * h);
    } else {
        const QPointF from(c.x() + a + 0.12 * w, c.y() + 0.14 * h);
        const QPointF to(from.x(), c.y() - 0.3 * h);
        Arrow(p, from, to, head);
        // Painter y grows downwards, so -pi/2 points up and "behind the tip" means a larger y.
        ArrowHead(p, to + QPointF(0, head * 0.9), -std::numbers::pi / 2, head);
        Symbol(p, QPointF(from.x() + 0.04 * w, c.y() - 0.12 * h), QStringLiteral("M"), QStringLiteral("y"),
               0.1 * h);
    }
}

// Section through a wall and the slab or foundation plate on one or both sides, with the line
// load at the wall face.
void Wand(QPainter& p, double w, double h, bool aFundament, bool aBothSides) {
    // On one side, the wall is flush with the slab's left edge at 0.26 w. On both sides it runs
    // from 0.44 w to 0.56 w, the middle of a slab reaching from 0.05 w to 0.95 w.
    const double wallLeft = aBothSides ? 0.44 * w : 0.26 * w;
    const double wallWidth = aBothSides ? 0.12 * w : 0.12 * w;
    const double slabLeft = aBothSides ? 0.05 * w : wallLeft;
    const double slabRight = 0.95 * w;
    const double head = 0.05 * h;
    if (aFundament) {
        const QRectF plate(slabLeft, 0.58 * h, slabRight - slabLeft, 0.2 * h);
        // The wall stands on the plate here and ends at its top edge; in the slab picture it comes
        // from below and ends at the slab's underside.
        Concrete(p, QRectF(wallLeft, 0.08 * h, wallWidth, plate.top() - 0.08 * h));
        Concrete(p, plate);
        p.setPen(QPen(kLine, 1));
        p.drawLine(QPointF(0.02 * w, plate.bottom()), QPointF(0.98 * w, plate.bottom()));
        // soil pressure from below
        p.setPen(QPen(kAction, 1.5));
        // Arrows stand 0.08 w apart. The one-sided plate starts at 0.26 w and gets nine of them,
        // from 0.30 w to 0.94 w.
        for (double x = slabLeft + 0.04 * w; x < slabRight; x += 0.08 * w)
            Arrow(p, QPointF(x, 0.96 * h), QPointF(x, plate.bottom() + 2), head * 0.7);
        p.setPen(QPen(kAction, 2.5));
        // Runs down the wall's axis and stops at 0.07 h, just short of the wall's top at 0.08 h.
        Arrow(p, QPointF(wallLeft + wallWidth / 2, 0.0 * h + 2), QPointF(wallLeft + wallWidth / 2, 0.07 * h),
              head);
    } else {
        const QRectF slab(slabLeft, 0.26 * h, slabRight - slabLeft, 0.18 * h);
        Concrete(p, QRectF(wallLeft, slab.bottom(), wallWidth, 0.94 * h - slab.bottom()));
        Concrete(p, slab);
        p.setPen(QPen(kAction, 2.5));
        for (double x : {wallLeft + wallWidth + 0.06 * w, wallLeft - 0.06 * w}) {
            // With the slab on one side, the left position is 0.20 w, before the slab's edge at
            // 0.26 w, and is dropped. With both sides it is 0.38 w and gets its arrow.
            if (x < slabLeft) continue;
            Arrow(p, QPointF(x, 0.04 * h), QPointF(x, slab.top() - 2), head);
        }
    }
    p.setPen(QPen(kAction, 1));
    const double labelX = wallLeft + wallWidth + 0.09 * w;
    Symbol(p, QPointF(labelX, aFundament ? 0.14 * h : 0.16 * h), QStringLiteral("v"), QStringLiteral("Ed"),
           0.1 * h);
}

// A rail with its studs standing on spacers over the formwork, seen from the side.
void Abstandhalter(QPainter& p, double w, double h, TScreenTipPicture aKind) {
    // The rail ends at 0.66 h, which leaves a gap of 0.2 h above the formwork for the spacers.
    const double formwork = 0.86 * h;
    const QRectF rail(0.06 * w, 0.6 * h, 0.88 * w, 0.06 * h);
    p.fillRect(QRectF(0.02 * w, formwork, 0.96 * w, 0.06 * h), QColor(196, 160, 110));
    p.setPen(QPen(kLine, 1));
    p.drawLine(QPointF(0.02 * w, formwork), QPointF(0.98 * w, formwork));
    // studs with their heads
    p.setPen(QPen(kSteel, std::max(2.0, 0.02 * w)));
    for (int i = 0; i < 4; ++i) {
        // Gives 0.14, 0.38, 0.62 and 0.86 of the rail's length, which is symmetric about its
        // middle.
        const double x = rail.left() + (0.14 + 0.24 * i) * rail.width();
        p.drawLine(QPointF(x, rail.top()), QPointF(x, 0.16 * h));
        p.fillRect(QRectF(x - 0.035 * w, 0.12 * h, 0.07 * w, 0.04 * h), kSteel);
    }
    // Drawn after the studs so that it covers their lower ends.
    p.fillRect(rail, kSteel);
    // the spacers between the rail and the formwork
    p.setPen(QPen(kPlastic.darker(130), 1.5));
    p.setBrush(kPlastic);
    const double top = rail.bottom();
    const double hSpacer = formwork - top;
    const double xs[] = {0.2 * w, 0.5 * w, 0.8 * w};
    switch (aKind) {
        case TScreenTipPicture::AbstandhalterDSKV:
            for (double x : xs) {
                // Widens from 0.04 w at the rail to 0.10 w at the formwork. The corners go round
                // in order, as drawPolygon joins them in sequence.
                const QPointF cone[] = {{x - 0.02 * w, top},
                                        {x + 0.02 * w, top},
                                        {x + 0.05 * w, formwork},
                                        {x - 0.05 * w, formwork}};
                p.drawPolygon(cone, 4);
            }
            break;
        case TScreenTipPicture::AbstandhalterDSLW:
            // A continuous strip fills the upper 45 percent of the gap, and nine separate feet
            // fill the other 55.
            p.drawRect(QRectF(rail.left(), top, rail.width(), hSpacer * 0.45));
            for (double x = rail.left() + 0.03 * w; x < rail.right(); x += 0.1 * w)
                p.drawRect(QRectF(x, top + hSpacer * 0.45, 0.03 * w, hSpacer * 0.55));
            break;
        case TScreenTipPicture::AbstandhalterRQT:
            for (double x : xs) {
                const QRectF tube(x - 0.045 * w, top, 0.09 * w, hSpacer);
                p.drawRect(tube);
                // The white inner rectangle makes the tube look hollow. The brush must go back to
                // the plastic colour afterwards, or the next tube would be white outside too.
                p.setBrush(Qt::white);
                p.drawRect(tube.adjusted(0.015 * w, hSpacer * 0.2, -0.015 * w, -hSpacer * 0.2));
                p.setBrush(kPlastic);
            }
            break;
        default:
            // Two crossing legs per spacer, for every kind without a case above. Lines ignore the
            // brush, so the pen itself has to take the plastic colour.
            p.setPen(QPen(kPlastic, std::max(2.0, 0.015 * w)));
            for (double x : xs) {
                p.drawLine(QPointF(x - 0.05 * w, formwork), QPointF(x + 0.03 * w, top));
                p.drawLine(QPointF(x + 0.05 * w, formwork), QPointF(x - 0.03 * w, top));
            }
            break;
    }
}

}  // namespace

// The integrity bars at the bottom of the slab over a column: in section with their effective
// depth, in plan with the summed spacing across the column, or bent up at their inclination.
void Integritaet(QPainter& p, double w, double h, TScreenTipPicture aKind) {
    const double head = 0.05 * h;
    const QPen bar(kSteel, 3);
    // The plan shares no geometry with the two sections below, so it is completed in this branch.
    if (aKind == TScreenTipPicture::IntegritaetSint) {
        p.fillRect(QRectF(0.04 * w, 0.06 * h, 0.92 * w, 0.88 * h), QColor(236, 236, 232));
        const QRectF column(0.36 * w, 0.3 * h, 0.28 * w, 0.4 * h);
        Concrete(p, column);
        p.setPen(bar);
        // Bars run from 0.40 w to 0.60 w in steps of 0.05 w, five in all; the limit stops them
        // short of the column's right edge at 0.64 w.
        for (double x = column.left() + 0.04 * w; x < column.right() - 0.01 * w; x += 0.05 * w)
            p.drawLine(QPointF(x, 0.1 * h), QPointF(x, 0.9 * h));
        p.setPen(QPen(kAction, 1.5));
        const double y = 0.2 * h;
        // Two arrows from the centre form one dimension line with a head at each end. The tips lie
        // at 0.40 w and 0.60 w, over the outermost bars.
        Arrow(p, QPointF(column.center().x(), y), QPointF(column.left() + 0.04 * w, y), head);
        Arrow(p, QPointF(column.center().x(), y), QPointF(column.right() - 0.04 * w, y), head);
        Symbol(p, QPointF(column.right() + 0.06 * w, y + 0.04 * h), QStringLiteral("s"),
               QStringLiteral("int"), 0.11 * h);
        return;
    }
    const QRectF slab(0.05 * w, 0.18 * h, 0.9 * w, 0.34 * h);
    const QRectF column(0.38 * w, slab.bottom(), 0.24 * w, 0.9 * h - slab.bottom());
    Concrete(p, slab);
    Concrete(p, column);
    // The lower bar level, 0.45 h, as the slab's underside lies at 0.52 h.
    const double level = slab.bottom() - 0.07 * h;
    p.setPen(bar);
    if (aKind == TScreenTipPicture::IntegritaetBeta) {
        // Height between the two bar levels: 0.34 h - 0.14 h = 0.20 h. The points below use it as
        // the horizontal run as well, which makes the bent parts rise at 45 degrees.
        const double rise = slab.height() - 0.14 * h;
        const QPointF a(0.1 * w, slab.top() + 0.07 * h), b(column.left() - 0.08 * w, a.y());
        // With h = 0.6 w the rise is 0.12 w, so the low part reaches from 0.42 w to 0.58 w, inside
        // the column's 0.38 w to 0.62 w. A much taller picture would make c and d cross.
        const QPointF c(b.x() + rise, level), d(column.right() + 0.08 * w - rise, level);
        const QPointF e(column.right() + 0.08 * w, a.y()), f(0.9 * w, a.y());
        p.drawPolyline(QPolygonF({a, b, c, d, e, f}));
        p.setPen(QPen(kAction, 1.5));
        p.drawLine(c, c + QPointF(0.16 * w, 0));
        p.drawArc(QRectF(c.x() - 0.1 * w, c.y() - 0.1 * w, 0.2 * w, 0.2 * w), 0, 45 * 16);
        Symbol(p, QPointF(c.x() + 0.11 * w, c.y() - 0.03 * h), QStringLiteral("\u03B2"), QString(), 0.12 * h);
        return;
    }
    p.drawLine(QPointF(slab.left() + 0.02 * w, level), QPointF(slab.right() - 0.02 * w, level));
    p.setPen(QPen(kAction, 1.5));
    const double x = 0.8 * w;
    // Both arrows start halfway, so the pair reads as one dimension from the slab's top to the bar
    // level. At 0.8 w it stands clear of the column.
    Arrow(p, QPointF(x, 0.5 * (slab.top() + level)), QPointF(x, slab.top() + 1), head);
    Arrow(p, QPointF(x, 0.5 * (slab.top() + level)), QPointF(x, level - 1), head);
    Symbol(p, QPointF(x - 0.17 * w, 0.5 * (slab.top() + level) + 0.04 * h), QStringLiteral("d"),
           QStringLiteral("int"), 0.11 * h);
}

// The rails of the laying types in plan: a column with two strings to its right, each of rail
// elements with their studs. Standard elements keep one stud spacing, optimised ones place the
// studs closer near the column; divided strings are two elements with a joint between them,
// continuous ones a single element.
void Verlegung(QPainter& p, double w, double h, TScreenTipPicture aKind) {
    // The four kinds combine two independent choices, each tested by itself. A kind named in
    // neither test is drawn as standard and continuous.
    const bool optimiert = aKind == TScreenTipPicture::VerlegungOptimiertGeteilt ||
                           aKind == TScreenTipPicture::VerlegungOptimiertDurchgehend;
    const bool geteilt = aKind == TScreenTipPicture::VerlegungStandardGeteilt ||
                         aKind == TScreenTipPicture::VerlegungOptimiertGeteilt;
    p.fillRect(QRectF(0.04 * w, 0.06 * h, 0.92 * w, 0.88 * h), QColor(236, 236, 232));
    const QRectF column(0.08 * w, 0.22 * h, 0.2 * w, 0.56 * h);
    Concrete(p, column);
    const double start = column.right() + 0.04 * w, end = 0.92 * w;
    const double railHeight = 0.06 * h;
    // stud positions along the string, as fractions of its length
    std::vector<double> studs;
    if (optimiert) {
        // The gaps grow from 0.10 beside the column to 0.20 at the far end.
        for (double f : {0.04, 0.14, 0.26, 0.40, 0.57, 0.76, 0.96}) studs.push_back(f);
    } else {
        // Seven studs about 0.153 apart; the fourth falls on 0.5, exactly where a divided string
        // has its joint.
        for (int i = 0; i < 7; ++i) studs.push_back(0.04 + 0.92 * i / 6.0);
    }
    const double joint = 0.5;  // where a divided string is parted
    for (double y : {0.36 * h, 0.64 * h}) {
        // Maps a fraction to x between 0.32 w and 0.92 w, so rails and studs share one scale.
        const auto at = [&](double f) { return start + f * (end - start); };
        const auto element = [&](double f1, double f2) {
            p.fillRect(QRectF(at(f1), y - railHeight / 2, at(f2) - at(f1), railHeight), kSteel);
        };
        if (geteilt) {
            // The two elements end at 0.48 and begin at 0.52, which leaves a visible gap.
            element(0, joint - 0.02);
            element(joint + 0.02, 1);
        } else {
            element(0, 1);
        }
        p.setPen(QPen(kLine, 1));
        p.setBrush(kSteel.lighter(150));
        const double r = 0.035 * h;
        for (double f : studs) {
            // a divided string has no stud at its joint
            double g = f;
            // Moves the standard stud from 0.5 to 0.45. The optimised ones nearest the joint, at
            // 0.40 and 0.57, are further away than 0.03 and stay where they are.
            if (geteilt && std::abs(g - joint) < 0.03) g = joint - 0.05;
            p.drawEllipse(QPointF(at(g), y), r, r);
        }
        p.setBrush(Qt::NoBrush);
    }
}

QImage ScreenTipPicture(TScreenTipPicture aPicture, int aWidth) {
    // A zero or negative width would give a null image that cannot be painted on.
    const int width = std::max(40, aWidth);
    // Multiplies before the integer division: 300 gives 180, and 41 gives 24.
    const int height = width * 3 / 5;
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width;
    const double h = height;
    switch (aPicture) {
        case TScreenTipPicture::EinspannmomentX:
        case TScreenTipPicture::EinspannmomentY:
            Einspannmoment(p, w, h, aPicture == TScreenTipPicture::EinspannmomentX);
            break;
        case TScreenTipPicture::DeckeWand1:
        case TScreenTipPicture::FundamentWand1:
        case TScreenTipPicture::DeckeWand2:
        case TScreenTipPicture::FundamentWand2:
            Wand(p, w, h,
                 aPicture == TScreenTipPicture::FundamentWand1 ||
                     aPicture == TScreenTipPicture::FundamentWand2,
                 aPicture == TScreenTipPicture::DeckeWand2 || aPicture == TScreenTipPicture::FundamentWand2);
            break;
        case TScreenTipPicture::IntegritaetDint:
        case TScreenTipPicture::IntegritaetSint:
        case TScreenTipPicture::IntegritaetBeta:
            Integritaet(p, w, h, aPicture);
            break;
        case TScreenTipPicture::VerlegungStandardGeteilt:
        case TScreenTipPicture::VerlegungOptimiertGeteilt:
        case TScreenTipPicture::VerlegungOptimiertDurchgehend:
        case TScreenTipPicture::VerlegungStandardDurchgehend:
            Verlegung(p, w, h, aPicture);
            break;
        // The image stays plain white; ShowTip does not ask for a picture in this case.
        case TScreenTipPicture::Keines:
            break;
        default:
            // A new enum value without a case of its own lands here and is drawn as a spacer.
            Abstandhalter(p, w, h, aPicture);
            break;
    }
    return image;
}

// ---- controller -----------------------------------------------------------------------------------

TScreenTipController::TScreenTipController(QObject* aParent) : QObject(aParent) {
    // The tip closes after this pause even if the pointer stays on the control; ShowTip starts the
    // timer anew for each tip.
    fHide.setSingleShot(true);
    fHide.setInterval(kHidePause);
    connect(&fHide, &QTimer::timeout, this, [this] { HideTip(); });
}

TScreenTipController::~TScreenTipController() {
    // The tip window has no parent widget, so no parent deletes it along with the controller.
    delete fWindow.data();
}

void TScreenTipController::Link(QWidget* aControl, const TScreenTip& aTip) {
    if (!aControl) return;
    // The filter and the connection are set up only while the control has no entry. Linking it
    // again just replaces the stored tip.
    if (!fTips.contains(aControl)) {
        aControl->installEventFilter(this);
        // When this signal arrives, the widget part of the object is already destroyed, so the
        // pointer serves only as a key. Without the erase, a later widget at the same address
        // would seem to have this tip.
        connect(aControl, &QObject::destroyed, this,
                [this](QObject* aGone) { fTips.erase(static_cast<const QWidget*>(aGone)); });
    }
    fTips[aControl] = aTip;
    // Removes the control's plain Qt tool tip, which Unlink does not restore.
    aControl->setToolTip(QString());
}

void TScreenTipController::Unlink(QWidget* aControl) {
    if (!aControl || !fTips.contains(aControl)) return;
    aControl->removeEventFilter(this);
    fTips.erase(aControl);
}

// The result points into fTips and is valid only as long as the entry, so do not keep it across
// Unlink or the end of the control. Null means that the control has no tip.
const TScreenTip* TScreenTipController::TipOf(const QWidget* aControl) const {
    const auto found = fTips.find(aControl);
    return found == fTips.end() ? nullptr : &found->second;
}

void TScreenTipController::ShowTip(QWidget* aControl, const QPoint& aGlobalPos) {
    const TScreenTip* tip = TipOf(aControl);
    // Returns before HideTip, so a call for an unlinked control leaves an open tip alone.
    if (!tip) return;
    // Closes the previous window first, so the controller has at most one tip open.
    HideTip();
    auto* window = new QFrame(nullptr, Qt::ToolTip);
    window->setObjectName(QStringLiteral("screenTip"));
    window->setFrameShape(QFrame::Box);
    // Makes close() delete the window together with its labels, which is why HideTip contains no
    // delete.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    window->setPalette(palette);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* header = new QLabel(tip->Header, window);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    if (!tip->Description.isEmpty()) {
        auto* description = new QLabel(tip->Description, window);
        description->setObjectName(QStringLiteral("lblDescription"));
        description->setWordWrap(true);
        // With word wrap, the height follows from the width. The same tip width goes to the
        // picture, so text and picture line up.
        description->setFixedWidth(tip->Width);
        layout->addWidget(description);
    }
    if (tip->Picture != TScreenTipPicture::Keines) {
        auto* picture = new QLabel(window);
        picture->setObjectName(QStringLiteral("lblPicture"));
        picture->setPixmap(QPixmap::fromImage(ScreenTipPicture(tip->Picture, tip->Width)));
        layout->addWidget(picture);
    }
    // Must come before the position is limited, because the final width and height are read there.
    window->adjustSize();
    // Moves the tip to the right of and below the given position, so that the pointer does not
    // cover it.
    QPoint at = aGlobalPos + QPoint(12, 18);
    if (const QScreen* screen = aControl->screen()) {
        const QRect area = screen->availableGeometry();
        // With a right edge of 1919 and a window 300 wide, x is at most 1619: a tip wanted at 1812
        // moves left to stay on the screen.
        at.setX(std::min(at.x(), area.right() - window->width()));
        at.setY(std::min(at.y(), area.bottom() - window->height()));
    }
    window->move(at);
    window->show();
    fWindow = window;
    fHide.start();
}

void TScreenTipController::HideTip() {
    // Otherwise the time left from this tip could run out during the next one.
    fHide.stop();
    if (fWindow) fWindow->close();
    // Deletion after close() waits for the event loop; clearing the pointer here makes ShownTip
    // return null at once.
    fWindow = nullptr;
}

QFrame* TScreenTipController::ShownTip() const {
    return fWindow.data();
}

bool TScreenTipController::eventFilter(QObject* aWatched, QEvent* aEvent) {
    auto* control = qobject_cast<QWidget*>(aWatched);
    // A control without an entry gets the default handling below.
    if (control && TipOf(control)) {
        switch (aEvent->type()) {
            case QEvent::ToolTip:
                ShowTip(control, static_cast<QHelpEvent*>(aEvent)->globalPos());
                // Ends the event here, so Qt neither shows a plain tool tip nor passes the request
                // on to the parent widget.
                return true;
            case QEvent::Leave:
            case QEvent::Hide:
            case QEvent::MouseButtonPress:
                // Does not consume the event: it goes on to the base class, and the control still
                // reacts to the press.
                HideTip();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}

}  // namespace pzw
