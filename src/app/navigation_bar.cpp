#include "app/navigation_bar.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/panel_scroll.h"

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
    fLayout->addStretch(1);
    setWidget(content);
    fClock.start();
    qApp->installEventFilter(this);
}

int TNavigationBar::AddGroup(const QString& aObjectName) {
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
    container->setObjectName(QStringLiteral("nbgc") + aObjectName.mid(3));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(4, 4, 4, 4);
    container->hide();
    layout->addWidget(header);
    layout->addWidget(container);
    fLayout->insertWidget(fLayout->count() - 1, frame);
    fGroups.push_back({frame, header, container});
    connect(header, &QToolButton::toggled, this, [this, index](bool aChecked) {
        SetExpanded(index, aChecked);
        if (aChecked) emit GroupExpanded(index);
    });
    return index;
}

void TNavigationBar::SetCaption(int aIndex, const QString& aCaption) {
    fGroups.at(aIndex).Header->setText(aCaption);
}

QString TNavigationBar::Caption(int aIndex) const {
    return fGroups.at(aIndex).Header->text();
}

void TNavigationBar::SetExpanded(int aIndex, bool aExpanded) {
    const TGroup& group = fGroups.at(aIndex);
    {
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
    return !fGroups.at(aIndex).Frame->isHidden();
}

bool TNavigationBar::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() != QEvent::Wheel) return QScrollArea::eventFilter(aWatched, aEvent);
    auto* target = qobject_cast<QWidget*>(aWatched);
    if (!target || target == viewport() || !widget() || !widget()->isAncestorOf(target))
        return QScrollArea::eventFilter(aWatched, aEvent);
    if (!WheelStaysWithPanel(fClock.elapsed(), fLastPanelStepMs))
        return QScrollArea::eventFilter(aWatched, aEvent);
    wheelEvent(static_cast<QWheelEvent*>(aEvent));
    return true;
}

void TNavigationBar::wheelEvent(QWheelEvent* aEvent) {
    QScrollArea::wheelEvent(aEvent);
    fLastPanelStepMs = fClock.elapsed();
    aEvent->accept();
}

void TNavigationBar::ShowGroup(int aIndex) {
    if (widget() && widget()->layout()) widget()->layout()->activate();
    const QWidget* frame = fGroups.at(aIndex).Frame;
    const QPoint top = frame->mapTo(widget(), QPoint(0, 0));
    const bool pointerOver = viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()));
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(ResultGroupScroll(bar->value(), bar->maximum(), viewport()->height(), top.y(),
                                    top.y() + frame->height(), pointerOver));
}

void TNavigationBar::ScrollToEnd() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace pzw
