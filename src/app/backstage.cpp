/*
 * Builds a side column of buttons beside a stack of pages and keeps the two in step. Buttons
 * either follow a QAction and trigger it, or select a page. A tab's index is at once its page in
 * the stack, its id in the button group and its place in the list of tab buttons, so tabs may only
 * be appended. The view never hides itself: the back button, a command or Escape only emits a
 * request to close, which the owner has to answer.
 */
#include "app/backstage.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pzw {

TBackstage::TBackstage(QWidget* aParent) : QWidget(aParent) {
    setObjectName("rbvMain");
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* column = new QWidget(this);
    column->setObjectName("rbvMenu");
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, QColor(43, 87, 154));
    palette.setColor(QPalette::ButtonText, Qt::white);
    column->setPalette(palette);
    column->setFixedWidth(180);
    fColumn = new QVBoxLayout(column);
    fColumn->setContentsMargins(0, 8, 0, 8);
    fColumn->setSpacing(0);
    fBack = MakeButton();
    fBack->setObjectName("btnBackstageBack");
    fBack->setArrowType(Qt::LeftArrow);
    fColumn->addWidget(fBack);
    // The stretch stays the last item of the column. Later buttons and lines go in at count() - 1,
    // just above it, which keeps them packed at the top in the order they were added.
    fColumn->addStretch(1);
    connect(fBack, &QToolButton::clicked, this, &TBackstage::CloseRequested);
    fPages = new QStackedWidget(this);
    layout->addWidget(column);
    layout->addWidget(fPages, 1);
    fTabGroup = new QButtonGroup(this);
    fTabGroup->setExclusive(true);
    // The group emits idClicked for clicks only, not for setChecked, so SetActiveTab has to change
    // the page and emit TabChanged itself.
    connect(fTabGroup, &QButtonGroup::idClicked, this, [this](int aIndex) {
        fPages->setCurrentIndex(aIndex);
        emit TabChanged(aIndex);
    });
}

QToolButton* TBackstage::MakeButton() {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(34);
    button->setIconSize(QSize(20, 20));
    // Without focus of their own, the buttons do not take the keyboard away when they are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    return button;
}

QToolButton* TBackstage::AddCommand(QAction* aAction) {
    QToolButton* button = MakeButton();
    button->setObjectName(QStringLiteral("btn") + aAction->objectName());
    // Copies the action's whole state to the button. It runs once now and again on every change of
    // the action, so that text, icon, enabling and visibility need no other upkeep.
    const auto follow = [button, aAction] {
        button->setText(aAction->text());
        button->setIcon(aAction->icon());
        button->setToolTip(aAction->toolTip());
        button->setEnabled(aAction->isEnabled());
        button->setVisible(aAction->isVisible());
    };
    follow();
    connect(aAction, &QAction::changed, button, follow);
    // A command closes the view first, as the commands act on the work area.
    connect(button, &QToolButton::clicked, this, [this, aAction] {
        emit CloseRequested();
        aAction->trigger();
    });
    fColumn->insertWidget(fColumn->count() - 1, button);
    return button;
}

void TBackstage::AddSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(120, 150, 200));
    line->setPalette(palette);
    fColumn->insertWidget(fColumn->count() - 1, line);
}

int TBackstage::AddTab(const QString& aObjectName, QWidget* aPage) {
    const int index = fPages->addWidget(aPage);
    QToolButton* button = MakeButton();
    button->setObjectName(aObjectName);
    button->setCheckable(true);
    fTabGroup->addButton(button, index);
    fColumn->insertWidget(fColumn->count() - 1, button);
    fTabButtons.push_back(button);
    return index;
}

void TBackstage::SetTabCaption(int aIndex, const QString& aCaption) {
    fTabButtons.at(aIndex)->setText(aCaption);
}

// Hides the button only: a page that is showing stays showing until another tab is activated.
void TBackstage::SetTabVisible(int aIndex, bool aVisible) {
    fTabButtons.at(aIndex)->setVisible(aVisible);
}

// Emits TabChanged even when the tab is already active. An index without a tab makes at() throw.
void TBackstage::SetActiveTab(int aIndex) {
    fTabButtons.at(aIndex)->setChecked(true);
    fPages->setCurrentIndex(aIndex);
    emit TabChanged(aIndex);
}

int TBackstage::ActiveTab() const {
    return fPages->currentIndex();
}

void TBackstage::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Escape) {
        emit CloseRequested();
        // Escape ends here; other keys go on to the base class, which lets the parent have them.
        return;
    }
    QWidget::keyPressEvent(aEvent);
}

}  // namespace pzw
