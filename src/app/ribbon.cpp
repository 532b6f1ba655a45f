/*
 * Builds the tabbed command area from descriptions made of actions, and keeps its widgets in step
 * with those actions. AddTab makes an empty page, MergeTab turns each group description into a
 * TRibbonGroup on it, and the group makes a button or a label for each item. From then on the
 * changed signal of an action updates its button or group, so callers alter the action and not the
 * widget. One logo is shared by all tabs; PlaceLogo fits it beside the groups of the current tab
 * and runs again after a merge, a tab change or a resize.
 */
#include "app/ribbon.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/res_text.h"

namespace pzw {

namespace {

constexpr int kLargeIcon = 32;
constexpr int kApplicationButtonWidth = 64;
constexpr int kSmallIcon = 16;

// Hidden items and groups keep their place: what a position shows or hides moves no other
// button.
void KeepPlaceWhenHidden(QWidget* aWidget) {
    // sizePolicy returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy policy = aWidget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    aWidget->setSizePolicy(policy);
}

QToolButton* MakeButton(const TRibbonItem& aItem, QWidget* aParent) {
    const bool large = aItem.Kind == TRibbonItem::TKind::Large;
    QToolButton* button =
        large ? new TRibbonLargeButton(aItem.Width > 0 ? aItem.Width : kRibbonLargeButtonWidth, aParent)
              : new QToolButton(aParent);
    // The default action supplies text, icon, tool tip and enabled state, and is triggered by a
    // click. It must not be null, as it is also read directly below.
    button->setDefaultAction(aItem.Action);
    button->setAutoRaise(true);
    button->setFocusPolicy(aItem.TabFocus ? Qt::TabFocus : Qt::NoFocus);
    // Looked at only while the button is built, so a menu has to be attached to the action before
    // that. In this mode a press opens the menu and the button's own action is not triggered.
    if (aItem.Action->menu()) button->setPopupMode(QToolButton::InstantPopup);
    // A button shows while its command is visible.
    QAction* action = aItem.Action;
    button->setVisible(action->isVisible());
    // The button is the context of the connection, which therefore ends with the button when a tab
    // is cleared while the action lives on.
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setVisible(action->isVisible()); });
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kLargeIcon, kLargeIcon));
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kSmallIcon, kSmallIcon));
    }
    KeepPlaceWhenHidden(button);
    return button;
}

}  // namespace

// ---- large button ----

TRibbonLargeButton::TRibbonLargeButton(int aWidth, QWidget* aParent) : QToolButton(aParent), fWidth(aWidth) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize TRibbonLargeButton::sizeHint() const {
    // The width is meant for 96 dpi: 80 becomes 80 * 120 / 96 = 100 at 120 dpi.
    const int width = fWidth * logicalDpiX() / 96;
    // Within the tab's height of three small rows, as a button of one line under its picture.
    return {width, 2 + iconSize().height() + 2 + 2 * fontMetrics().height() + 2};
}

// Gives one or two lines for paintEvent. They are worked out anew at each painting, so they follow
// a changed text, font or width without anything being stored.
QStringList TRibbonLargeButton::CaptionLines() const {
    const QFontMetrics metrics = fontMetrics();
    // Two pixels less than the area of width() - 4 in which paintEvent draws a line.
    const int room = width() - 6;
    const QString caption = text();
    // A line fits when the cutting leaves it whole (the cutting measures a little more than the
    // advance of the characters: "ACI 318-11 (US customary" of 158 pixels was cut in 158).
    const auto fits = [&](const QString& aLine) {
        return metrics.elidedText(aLine, Qt::ElideRight, room) == aLine;
    };
    if (fits(caption)) return {caption};
    // The first line takes as many words as fit; the second the rest, cut where it does not fit.
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    qsizetype used = 0;
    // used ends as the number of words on the first line. For "Stud rail layout", where "Stud
    // rail" fits but the whole does not, it ends at 2 and leaves "layout" for the second line.
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        // The first word is taken even when it is too wide, as otherwise the first line would stay
        // empty.
        if (!first.isEmpty() && !fits(longer)) break;
        first = longer;
        // Reached only by a first word that is too wide: it is counted as used and cut below, and
        // the words after it go to the second line.
        if (!fits(first)) {
            ++used;
            break;
        }
    }
    first = metrics.elidedText(first, Qt::ElideRight, room);
    // A caption of a single long word has nothing left for a second line.
    if (used >= words.size()) return {first};
    return {first, metrics.elidedText(words.mid(used).join(QLatin1Char(' ')), Qt::ElideRight, room)};
}

void TRibbonLargeButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the panel (raised under the mouse, sunken when pressed or checked) and the
    // menu's arrow; the picture and the caption are placed here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // Disabled comes before hovering, so a disabled button does not light up under the mouse.
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    const QSize picture = iconSize();
    const QPoint at((width() - picture.width()) / 2, 2);
    painter.drawPixmap(at, icon().pixmap(picture, devicePixelRatio(), mode));
    const int lineHeight = fontMetrics().height();
    int top = 2 + picture.height() + 2;
    for (const QString& line : CaptionLines()) {
        const QRect area(2, top, width() - 4, lineHeight);
        style()->drawItemText(&painter, area, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), line,
                              QPalette::ButtonText);
        top += lineHeight;
    }
}

bool TRibbonLargeButton::event(QEvent* aEvent) {
    // The caption may be cut on the button, so a button without a tip of its own shows the full
    // text. Other events, and tips that are set, take the usual way.
    if (aEvent->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(aEvent)->globalPos(), text(), this);
        return true;
    }
    return QToolButton::event(aEvent);
}

// ---- group ----

TRibbonGroup::TRibbonGroup(const TRibbonGroupDef& aDef, QWidget* aParent)
    : QFrame(aParent), fGroup(aDef.Group) {
    setObjectName(aDef.Group->objectName());
    setFrameStyle(QFrame::NoFrame);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 2, 4, 2);
    body->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    for (const TRibbonItem& item : aDef.Items) {
        QWidget* widget = nullptr;
        if (item.Kind == TRibbonItem::TKind::Label) {
            auto* label = new QLabel(item.Text, this);
            label->setToolTip(item.Text);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
        } else {
            widget = MakeButton(item, this);
        }
        grid->addWidget(widget, item.Row, item.Column, item.RowSpan, 1);
    }
    body->addLayout(grid, 1);
    fCaption = new QLabel(this);
    fCaption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QPalette palette = fCaption->palette();
    // Uses the palette's disabled text colour for an enabled label, which sets the caption back
    // from the commands and still follows the colour scheme.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::WindowText));
    fCaption->setPalette(palette);
    body->addWidget(fCaption);
    outer->addLayout(body);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    connect(fGroup, &QAction::changed, this, &TRibbonGroup::UpdateFromGroup);
    KeepPlaceWhenHidden(this);
    // The signal reports later changes only, so the present caption and visibility are taken over
    // here.
    UpdateFromGroup();
}

void TRibbonGroup::UpdateFromGroup() {
    fCaption->setText(fGroup->text());
    setVisible(fGroup->isVisible());
}

// At 96 dpi, with a right edge of 1000 and groups of 700, 1000 >= 967 gives the wide logo: width
// 237, left 1000 - 30 - 237 = 733. With groups of 800 the limit is 1067, so the square one is
// used, with its left at 1000 - 30 - 65 = 905.
TRibbonLogoPlace RibbonLogoPlace(int aAreaRight, int aAreaTop, int aGroupsWidth, int aDpi) {
    const auto scaled = [aDpi](int aValue) {
        // Rounds up: 65 at 120 dpi is 81.25 and becomes 82.
        return static_cast<int>(std::ceil(static_cast<double>(aValue) * aDpi / 96.0));
    };
    TRibbonLogoPlace place;
    place.Wide = aAreaRight >= 267 + aGroupsWidth;
    place.Width = scaled(place.Wide ? 237 : 65);
    place.Height = scaled(65);
    place.Left = aAreaRight - scaled(30) - place.Width;
    place.Top = aAreaTop + scaled(16);
    return place;
}

namespace {

// The maker's logo: a column with its stud rails, and beside it the program's name when wide.
class TRibbonLogo : public QWidget {
  public:
    explicit TRibbonLogo(QWidget* aParent) : QWidget(aParent) {
        setObjectName("imgRibbonTabLogo");
        // Mouse events pass through to whatever lies under the logo.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Set by PlaceLogo, which also asks for the repaint that a change needs.
    bool Wide = true;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Every measure of the mark is a fraction of the height, so the drawing scales with the
        // widget. The mark is a square at the left end, and the name gets the rest of the width.
        const double side = height();
        const QRectF mark(0, 0, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 60, 110));
        p.drawRoundedRect(mark, side * 0.12, side * 0.12);
        const QPointF centre = mark.center();
        p.setPen(QPen(QColor(230, 80, 50), side * 0.05));
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            const QPointF dir(std::cos(angle), std::sin(angle));
            p.drawLine(centre + dir * side * 0.14, centre + dir * side * 0.42);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 224, 232));
        p.drawRect(QRectF(centre - QPointF(side * 0.1, side * 0.1), QSizeF(side * 0.2, side * 0.2)));
        if (!Wide) return;
        QFont title = font();
        title.setBold(true);
        title.setPixelSize(static_cast<int>(side * 0.26));
        p.setFont(title);
        p.setPen(QColor(24, 60, 110));
        p.drawText(QRectF(side * 1.12, 0, width() - side * 1.12, side),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, ResText(400048));
    }
};

}  // namespace

TRibbon::TRibbon(QWidget* aParent) : QWidget(aParent) {
    setObjectName("rbMain");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 0);
    fApplicationButton = new QToolButton(this);
    fApplicationButton->setObjectName("btnApplication");
    fApplicationButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fApplicationButton->setFocusPolicy(Qt::NoFocus);
    QFont bold = fApplicationButton->font();
    bold.setBold(true);
    fApplicationButton->setFont(bold);
    // A width of its own, so that the quick-access buttons beside it stay where they are when its
    // caption changes with the language.
    fApplicationButton->setFixedWidth(kApplicationButtonWidth * logicalDpiX() / 96);
    fQuickAccess = new QToolBar(this);
    fQuickAccess->setObjectName("mbQAT");
    fQuickAccess->setIconSize(QSize(kSmallIcon, kSmallIcon));
    fQuickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    top->addWidget(fApplicationButton);
    top->addWidget(fQuickAccess, 1);
    layout->addLayout(top);
    fTabs = new QTabWidget(this);
    fTabs->setObjectName("rbTabs");
    fTabs->setDocumentMode(true);
    // The two filters serve eventFilter: the tab bar for the wheel, the tab widget for its size.
    fTabs->tabBar()->installEventFilter(this);
    fTabs->installEventFilter(this);
    layout->addWidget(fTabs);
    // A child of the tab widget and not of a page, so it stays when the tabs change. It must exist
    // before PlaceLogo can run, and adding the first tab already triggers that through
    // currentChanged.
    fLogo = new TRibbonLogo(fTabs);
    connect(fTabs, &QTabWidget::currentChanged, this, &TRibbon::PlaceLogo);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int TRibbon::AddTab(const QString& aObjectName) {
    auto* page = new QWidget(fTabs);
    page->setObjectName(aObjectName);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // Keeps the groups at the left. MergeTab relies on this stretch being the last item and
    // inserts each group just before it.
    layout->addStretch(1);
    page->setMinimumHeight(kLargeIcon * 3);
    return fTabs->addTab(page, QString());
}

void TRibbon::SetTabCaption(int aIndex, const QString& aCaption) {
    // The tab widget lays its tabs out again for every text it is given, also the same one.
    if (fTabs->tabText(aIndex) != aCaption) fTabs->setTabText(aIndex, aCaption);
}

void TRibbon::MergeTab(const std::vector<TRibbonGroupDef>& aGroups, int aTabIndex, bool aClear) {
    QWidget* page = fTabs->widget(aTabIndex);
    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    // Holds back painting, so that the page is not seen half built.
    page->setUpdatesEnabled(false);
    if (aClear)
        for (TRibbonGroup* group : Groups(aTabIndex)) {
            // Groups returned a list of its own, so deleting while going through it is possible.
            // The group is deleted at once, not later, because PlaceLogo below counts the children
            // of the page.
            layout->removeWidget(group);
            delete group;
        }
    for (const TRibbonGroupDef& def : aGroups)
        layout->insertWidget(layout->count() - 1, new TRibbonGroup(def, page));
    page->setUpdatesEnabled(true);
    PlaceLogo();
}

void TRibbon::PlaceLogo() {
    int groups = 0;
    // Without a tab the index is -1 and Groups would have no page to read.
    if (fTabs->currentIndex() >= 0)
        for (TRibbonGroup* group : Groups(fTabs->currentIndex()))
            groups += group->sizeHint().width();  // a hidden group keeps its place
    // bottom() is the last pixel row of the tab bar, so the area starts one further down.
    const int top = fTabs->tabBar()->geometry().bottom() + 1;
    const TRibbonLogoPlace place = RibbonLogoPlace(fTabs->width(), top, groups, logicalDpiX());
    auto* logo = static_cast<TRibbonLogo*>(fLogo);
    logo->Wide = place.Wide;
    logo->setGeometry(place.Left, place.Top, place.Width, place.Height);
    // Where even the square logo would cover a group, it is left out.
    logo->setVisible(place.Left >= groups + 4);
    // Puts the logo beneath its siblings in the tab widget, so that it does not cover the pages.
    logo->lower();
    logo->update();
}

// aTabIndex must belong to an existing tab. The children come in the order they were made, which
// is left to right, since MergeTab adds at the end. The cast passes over the page's layout, which
// is a child too.
std::vector<TRibbonGroup*> TRibbon::Groups(int aTabIndex) const {
    std::vector<TRibbonGroup*> groups;
    const QWidget* page = fTabs->widget(aTabIndex);
    for (QObject* child : page->children())
        if (auto* group = qobject_cast<TRibbonGroup*>(child)) groups.push_back(group);
    return groups;
}

void TRibbon::wheelEvent(QWheelEvent* aEvent) {
    // An accepted event does not travel on to the parent widget.
    aEvent->accept();
}

bool TRibbon::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Returning true swallows the event, as the tab bar would otherwise change the tab.
    if (aWatched == fTabs->tabBar() && aEvent->type() == QEvent::Wheel) return true;
    // The resize is only observed and still reaches the tab widget.
    if (aWatched == fTabs && aEvent->type() == QEvent::Resize) PlaceLogo();
    return QWidget::eventFilter(aWatched, aEvent);
}

}  // namespace pzw
