#include "pages/editor_widgets.h"

#include <QButtonGroup>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "pages/editor_note.h"

namespace pzw {

namespace {
constexpr const char* kTagProperty = "pzwTag";
}  // namespace

int Tag(const QObject* aControl) {
    return aControl ? aControl->property(kTagProperty).toInt() : 0;
}

void SetTag(QObject* aControl, int aTag) {
    if (aControl) aControl->setProperty(kTagProperty, aTag);
}

bool IsEditorFocusChange(Qt::FocusReason aReason) {
    return aReason != Qt::ActiveWindowFocusReason && aReason != Qt::PopupFocusReason;
}

// ---- number edit --------------------------------------------------------------------------

TNumberEdit::TNumberEdit(QWidget* aParent) : TEditorMixin<QLineEdit>(aParent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowValue();
}

void TNumberEdit::SetNumberFormat(const TNumberFormat& aFormat) {
    fFormat = aFormat;
    fTextMode = false;
    ShowValue();
}

void TNumberEdit::SetValue(double aValue) {
    fValue = aValue;
    fTextMode = false;
    ShowValue();
}

void TNumberEdit::SetTextValue(const QString& aText) {
    fTextMode = true;
    fTextModeText = aText;
    setText(aText);
}

void TNumberEdit::CommitText() {
    if (fTextMode) {
        if (text() == fTextModeText) return;
        fTextMode = false;
    }
    // Only what was typed counts: an edit entered and left untouched keeps its value as it is,
    // not the value its text shows rounded to the decimals.
    if (!isModified()) {
        ShowValue();
        return;
    }
    const QString typed = text();
    const TTypedValue read = ReadTypedValue(typed.toStdString(), fFormat, FormatSettings(), fValue);
    fValue = read.Value;
    ShowValue();
    // An entry not taken as typed is said at the field: what was typed, what the value is now.
    // One taken as typed takes back what was said of the field's earlier entry.
    const QString note = TypedValueNote(FieldCaption(this), typed, read, fFormat);
    if (note.isEmpty())
        ClearEditorNote(this);
    else
        ShowEditorNote(this, note);
}

void TNumberEdit::BeforeEnter() {
    fEditing = true;
    ShowValue();
    selectAll();
}

void TNumberEdit::BeforeExit() {
    CommitText();
    fEditing = false;
    ShowValue();
}

void TNumberEdit::ShowValue() {
    if (fTextMode) return;
    const std::string text = fEditing ? FormatEditText(fValue, fFormat, FormatSettings())
                                      : FormatDisplayText(fValue, fFormat, FormatSettings());
    setText(QString::fromStdString(text));
    if (fEditing) return;
    // A value too long for the edit shows its first digits, and the whole of it as the tip.
    setCursorPosition(0);
    const QString shown = QString::fromStdString(text);
    const int room =
        contentsRect().width() - 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const bool cut = fontMetrics().horizontalAdvance(shown) > room;
    if (cut || fCutTip) setToolTip(cut ? shown : QString());
    fCutTip = cut;
}

// ---- lists, flags, spin and date ------------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget* aParent) : TEditorMixin<QSpinBox>(aParent) {
    // The value counts when the edit is left or an arrow is used, not on every keystroke.
    setKeyboardTracking(false);
    connect(this, &QSpinBox::valueChanged, Events(), &TEditorEvents::changed);
}

void TSpinEdit::stepBy(int aSteps) {
    QSpinBox::stepBy(aSteps);
    emit Events()->stepped();
}

TComboEdit::TComboEdit(QWidget* aParent) : TEditorMixin<QComboBox>(aParent) {
    connect(this, &QComboBox::currentIndexChanged, Events(), &TEditorEvents::changed);
}

void TComboEdit::AddEntry(const QString& aText, const QVariant& aValue, const QIcon& aIcon) {
    addItem(aIcon, aText, aValue);
    // A box of a fixed width grows until its widest entry shows whole ("Level of approximation 2",
    // "Massivdecke"): the text's width and what the box needs beside its text field.
    if (minimumWidth() != maximumWidth()) return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect.setSize(size());
    const int field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const int iconRoom = aIcon.isNull() ? 0 : iconSize().width() + 4;
    const int needed = width() - field + iconRoom + fontMetrics().horizontalAdvance(aText);
    if (needed > width()) setFixedWidth(needed);
}

int TComboEdit::IndexOfValue(const QVariant& aValue) const {
    const QString wanted = aValue.toString();
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == wanted) return i;
    return -1;
}

QVariant TComboEdit::Value() const {
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void TComboEdit::showPopup() {
    fListOpen = true;
    QComboBox::showPopup();
}

void TComboEdit::hidePopup() {
    QComboBox::hidePopup();
    fListOpen = false;
}

TCheckEdit::TCheckEdit(QWidget* aParent) : TEditorMixin<QCheckBox>(aParent) {
    connect(this, &QCheckBox::toggled, Events(), &TEditorEvents::changed);
}

TRadioEdit::TRadioEdit(QWidget* aParent) : TEditorMixin<QRadioButton>(aParent) {
    connect(this, &QRadioButton::toggled, this, [this](bool aChecked) {
        if (aChecked) emit Events()->changed();
    });
}

TDateEdit::TDateEdit(QWidget* aParent) : TEditorMixin<QDateEdit>(aParent) {
    setCalendarPopup(true);
    setKeyboardTracking(false);
    connect(this, &QDateEdit::dateChanged, Events(), &TEditorEvents::changed);
}

TRadioGroupEdit::TRadioGroupEdit(QWidget* aParent)
    : TEditorMixin<QGroupBox>(aParent), fGroup(new QButtonGroup(this)) {
    setLayout(new QVBoxLayout);
    connect(fGroup, &QButtonGroup::idToggled, this, [this](int, bool aChecked) {
        if (aChecked && !signalsBlocked()) emit Events()->changed();
    });
}

void TRadioGroupEdit::AddItem(const QString& aText) {
    auto* item = new QRadioButton(aText, this);
    layout()->addWidget(item);
    fGroup->addButton(item, static_cast<int>(fItems.size()));
    fItems.push_back(item);
}

int TRadioGroupEdit::ItemCount() const {
    return static_cast<int>(fItems.size());
}

QRadioButton* TRadioGroupEdit::Item(int aIndex) const {
    return aIndex >= 0 && aIndex < ItemCount() ? fItems[static_cast<std::size_t>(aIndex)] : nullptr;
}

int TRadioGroupEdit::ItemIndex() const {
    return fGroup->checkedId();
}

void TRadioGroupEdit::SetItemIndex(int aIndex) {
    if (QRadioButton* item = Item(aIndex)) {
        item->setChecked(true);
        return;
    }
    fGroup->setExclusive(false);
    for (QRadioButton* item : fItems) item->setChecked(false);
    fGroup->setExclusive(true);
}

}  // namespace pzw
