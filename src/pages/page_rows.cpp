#include "pages/page_rows.h"

#include <QHBoxLayout>

namespace pzw {

QLabel* MakePageLabel(const char* aName, QWidget* aParent) {
    auto* label = new QLabel(aParent);
    label->setObjectName(QString::fromLatin1(aName));
    label->setMinimumWidth(20);
    return label;
}

TFormelEditor* MakePageFormel(const char* aName, const char* aMarkup, QWidget* aParent) {
    auto* formel = new TFormelEditor(aParent);
    formel->setObjectName(QString::fromLatin1(aName));
    formel->setFixedSize(kPageFormelWidth, kPageRowHeight);
    formel->SetAlignment(TFormelAlignment::taLeftJustify);
    formel->SetFormel(aMarkup);
    return formel;
}

TFormelEditor* MakeDialogFormel(const char* aName, const char* aMarkup, QWidget* aParent) {
    TFormelEditor* formel = MakePageFormel(aName, aMarkup, aParent);
    formel->SetSubscriptSize(0.9);
    formel->SetSupscriptSize(0.9);
    return formel;
}

TNumberEdit* MakePageNumberEdit(const char* aName, QWidget* aParent) {
    auto* edit = new TNumberEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setFixedWidth(kPageEditWidth);
    return edit;
}

QWidget* AddPageRow(QBoxLayout* aLayout, const char* aName, QLabel* aLabel, TFormelEditor* aFormel,
                    QWidget* aEditor) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(aName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (aLabel)
        layout->addWidget(aLabel, 1);
    else
        layout->addStretch(1);
    if (aFormel) layout->addWidget(aFormel);
    if (aEditor) layout->addWidget(aEditor);
    row->setMinimumHeight(kPageRowHeight);
    aLayout->addWidget(row);
    return row;
}

QWidget* AddPageCheckRow(QBoxLayout* aLayout, const char* aName, QWidget* aCheckBox) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(aName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aCheckBox);
    layout->addStretch(1);
    row->setMinimumHeight(kPageRowHeight);
    aLayout->addWidget(row);
    return row;
}

QVBoxLayout* MakePageLayout(QWidget* aOwner) {
    auto* layout = new QVBoxLayout(aOwner);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);
    return layout;
}

void MakeWhite(QWidget* aWidget) {
    QPalette white = aWidget->palette();
    white.setColor(QPalette::Window, Qt::white);
    aWidget->setPalette(white);
    aWidget->setAutoFillBackground(true);
}

}  // namespace pzw
