/*
 * Stacks collapsible groups in a vertical scroll area and brings one of them, the reveal group,
 * into view at a moment that suits the user. ShowGroup notes the group and leaves the work to
 * Reveal on a later turn of the event loop. Reveal, a click on the notice, a scroll and the
 * pointer leaving each ask fReveal for a step, which Apply carries out on the scroll bar and the
 * notice. Wheel events over the content pass an application-wide filter, where fClock and
 * fLastPanelStepMs tell whether the panel itself is still being scrolled.
 */
#include "app/navigation_bar.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pzw {

TNavigationBar::TNavigationBar(QWidget* aParent) : QScrollArea(aParent) {
    setObjectName("nbMain");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The scroll bar's room is always kept: a page that grows past the panel's height does not
    // narrow it and move every editor aside.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(this);
    fLayout = new QVBoxLayout(content);
    fLayout->setContentsMargins(0, 0, 0, 0);
    fLayout->setSpacing(1);
    // The stretch stays the last item and keeps the groups packed at the top; AddGroup inserts
    // before it.
    fLayout->addStretch(1);
    setWidget(content);
    fClock.start();
    // Installed on the application because a wheel event goes first to the child under the
    // pointer; eventFilter therefore has to sort out events of widgets outside the panel.
    qApp->installEventFilter(this);
    // Over the view, not in the content: it stays where it is while the content scrolls.
    fNotice = new QToolButton(viewport());
    fNotice->setObjectName(QStringLiteral("btnResultsNotice"));
    fNotice->setArrowType(Qt::DownArrow);
    fNotice->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fNotice->setAutoRaise(false);
    fNotice->setFocusPolicy(Qt::NoFocus);
    QFont bold = fNotice->font();
    bold.setBold(true);
    fNotice->setFont(bold);
    // in the colours of a selection, so that it reads as a notice, not as a group's header
    QPalette colours = fNotice->palette();
    colours.setColor(QPalette::Button, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::HighlightedText));
    fNotice->setPalette(colours);
    fNotice->hide();
    connect(fNotice, &QToolButton::clicked, this, [this] { Apply(fReveal.NoticeClicked()); });
    // Apply sets fOwnScroll around its own move, so other changes of the value count as the
    // user's. Before the first ShowGroup there is no group to judge.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!fOwnScroll && fRevealGroup >= 0) Apply(fReveal.UserScrolled(GroupInView()));
    });
}

int TNavigationBar::AddGroup(const QString& aObjectName) {
    // Taken before push_back, so it is the new group's position. The toggled handler captures it,
    // so groups must not be removed or reordered.
    const int index = Count();
    auto* frame = new QWidget(widget());
    frame->setObjectName(aObjectName);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QToolButton(frame);
    header->setObjectName(aObjectName + QStringLiteral("Header"));
    header->setCheckable(true);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setArrowType(Qt::RightArrow);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reached with Tab and opened or shut with Space, as with the mouse.
    header->setFocusPolicy(Qt::TabFocus);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* container = new QWidget(frame);
    // The first three characters of the name are replaced: "abcInput" gives a container called
    // "nbgcInput".
    container->setObjectName(QStringLiteral("nbgc") + aObjectName.mid(3));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(4, 4, 4, 4);
    container->hide();
    layout->addWidget(header);
    layout->addWidget(container);
    fLayout->insertWidget(fLayout->count() - 1, frame);
    fGroups.push_back({frame, header, container});
    // Runs for a click or the Space key. SetExpanded blocks the header's signals, so a change made
    // by the program does not emit GroupExpanded.
    connect(header, &QToolButton::toggled, this, [this, index](bool aChecked) {
        SetExpanded(index, aChecked);
        if (aChecked) emit GroupExpanded(index);
    });
    return index;
}

void TNavigationBar::SetCaption(int aIndex, const QString& aCaption) {
    // As in the other accessors, at() throws std::out_of_range for an index that AddGroup did not
    // return.
    fGroups.at(aIndex).Header->setText(aCaption);
}

QString TNavigationBar::Caption(int aIndex) const {
    return fGroups.at(aIndex).Header->text();
}

void TNavigationBar::SetExpanded(int aIndex, bool aExpanded) {
    const TGroup& group = fGroups.at(aIndex);
    {
        // Without the blocker setChecked would emit toggled, which calls back into this method and
        // reports the change as the user's.
        const QSignalBlocker blocker(group.Header);
        group.Header->setChecked(aExpanded);
    }
    group.Header->setArrowType(aExpanded ? Qt::DownArrow : Qt::RightArrow);
    group.Container->setVisible(aExpanded);
}

bool TNavigationBar::Expanded(int aIndex) const {
    return fGroups.at(aIndex).Header->isChecked();
}

void TNavigationBar::SetGroupVisible(int aIndex, bool aVisible) {
    fGroups.at(aIndex).Frame->setVisible(aVisible);
}

bool TNavigationBar::GroupVisible(int aIndex) const {
    // Asks for the frame's own hidden state; isVisible would also be false while the bar or a
    // parent is not shown.
    return !fGroups.at(aIndex).Frame->isHidden();
}

bool TNavigationBar::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() != QEvent::Wheel) return QScrollArea::eventFilter(aWatched, aEvent);
    auto* target = qobject_cast<QWidget*>(aWatched);
    // The viewport is left out because its wheel events reach wheelEvent through the scroll area
    // anyway.
    if (!target || target == viewport() || !widget() || !widget()->isAncestorOf(target))
        return QScrollArea::eventFilter(aWatched, aEvent);
    if (!WheelStaysWithPanel(fClock.elapsed(), fLastPanelStepMs))
        return QScrollArea::eventFilter(aWatched, aEvent);
    // The panel takes the step, and returning true keeps it from the child, which would otherwise
    // scroll its list or change its choice.
    wheelEvent(static_cast<QWheelEvent*>(aEvent));
    return true;
}

void TNavigationBar::wheelEvent(QWheelEvent* aEvent) {
    QScrollArea::wheelEvent(aEvent);
    // Each step renews the time, so steps at 0, 500 and 1000 ms all stay with the panel although
    // the last comes more than 600 ms after the first.
    fLastPanelStepMs = fClock.elapsed();
    // Accepted even when the bar is at its end, so that the step does not go on to a parent
    // widget.
    aEvent->accept();
}

void TNavigationBar::ShowGroup(int aIndex) {
    // Set at once, while the timer reads it later: after two calls in a row both timers reveal the
    // later group.
    fRevealGroup = aIndex;
    // after the calculation's other steps (the group expands, the page fills)
    QTimer::singleShot(0, this, [this] { Reveal(); });
}

bool TNavigationBar::GroupInView() const {
    if (fRevealGroup < 0 || !widget()) return false;
    const QWidget* frame = fGroups.at(fRevealGroup).Frame;
    // Measured in the content's coordinates, the same as the scroll bar's value, so it does not
    // change with scrolling.
    const int top = frame->mapTo(widget(), QPoint(0, 0)).y();
    return ResultGroupInView(verticalScrollBar()->value(), viewport()->height(), top, top + frame->height());
}

void TNavigationBar::Reveal() {
    if (fRevealGroup < 0) return;
    // Brings the geometry up to date after the group expanded; otherwise its old top and height
    // would be measured.
    if (widget() && widget()->layout()) widget()->layout()->activate();
    // A hidden group has nothing to show, so a waiting reveal and its notice are dropped.
    if (!GroupVisible(fRevealGroup)) return Apply(fReveal.ResultsGone());
    const bool pointerOver = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    Apply(fReveal.ResultsIn(pointerOver, GroupInView()));
}

void TNavigationBar::ResultsGone() {
    Apply(fReveal.ResultsGone());
}

void TNavigationBar::Apply(const TResultReveal::TStep& aStep) {
    if (aStep.Scroll && fRevealGroup >= 0 && widget()) {
        if (widget()->layout()) widget()->layout()->activate();
        const QWidget* frame = fGroups.at(fRevealGroup).Frame;
        const int top = frame->mapTo(widget(), QPoint(0, 0)).y();
        QScrollBar* bar = verticalScrollBar();
        fOwnScroll = true;
        // The last argument is false because fReveal has already weighed the pointer. With true
        // the value would stay as it is, and a click on the notice, made with the pointer over the
        // panel, would scroll nothing.
        bar->setValue(ResultGroupScroll(bar->value(), bar->maximum(), viewport()->height(), top,
                                        top + frame->height(), false));
        fOwnScroll = false;
    }
    if (aStep.Notice) PlaceNotice();
    fNotice->setVisible(aStep.Notice);
    // The content is a child of the viewport too, so the notice has to be lifted above it.
    if (aStep.Notice) fNotice->raise();
}

void TNavigationBar::PlaceNotice() {
    const QSize size(viewport()->width(), fNotice->sizeHint().height());
    const int pointerY = viewport()->mapFromGlobal(QCursor::pos()).y();
    const bool atTop = NoticeAtTop(pointerY, viewport()->height(), size.height());
    fNotice->setArrowType(Qt::DownArrow);
    fNotice->setGeometry(QRect(QPoint(0, atTop ? 0 : viewport()->height() - size.height()), size));
}

void TNavigationBar::SetNoticeText(const QString& aText) {
    fNotice->setText(aText);
}

void TNavigationBar::leaveEvent(QEvent* aEvent) {
    QScrollArea::leaveEvent(aEvent);
    // a window opened over the panel takes the pointer without its leaving
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    const QWidget* focus = QApplication::focusWidget();
    // With the focus in the content the reveal stays pending and the notice stays up; without any
    // focus widget the group comes in.
    Apply(fReveal.PointerLeft(focus && widget() && widget()->isAncestorOf(focus)));
}

void TNavigationBar::resizeEvent(QResizeEvent* aEvent) {
    QScrollArea::resizeEvent(aEvent);
    // No layout manages the notice, so its width and bottom position have to follow the viewport
    // by hand.
    if (fNotice->isVisible()) PlaceNotice();
}

void TNavigationBar::ScrollToEnd() {
    // fOwnScroll is not set here, so once there is a reveal group this move counts as a user's
    // scroll.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace pzw
