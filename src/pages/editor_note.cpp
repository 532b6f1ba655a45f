#include "pages/editor_note.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "app/res_text.h"
#include "pages/number_format.h"

namespace pzw {

namespace {

constexpr const char* kNoteName = "editorNote";
constexpr int kNoteMaxWidth = 360;
constexpr int kNoteMargin = 4;

// Text ids of the notes.
constexpr int kNoNumber = 20037900;
constexpr int kBelowMin = 20037901;
constexpr int kAboveMax = 20037902;

QString WithoutColon(QString aText) {
    aText = aText.trimmed();
    while (aText.endsWith(QLatin1Char(':'))) aText.chop(1);
    return aText.trimmed();
}

// The note: a label over the window's other widgets that a click sends away.
class TNoteLabel final : public QLabel {
  public:
    explicit TNoteLabel(QWidget* aWindow) : QLabel(aWindow), fTimer(new QTimer(this)) {
        setObjectName(QString::fromLatin1(kNoteName));
        setWordWrap(true);
        setFocusPolicy(Qt::NoFocus);
        setMargin(6);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(255, 250, 205));
        palette.setColor(QPalette::WindowText, Qt::black);
        setPalette(palette);
        fTimer->setSingleShot(true);
        connect(fTimer, &QTimer::timeout, this, &QWidget::hide);
    }
    void Restart() { fTimer->start(kEditorNoteMs); }
    // The editor the note was last said for, and what the status bar was told then.
    QPointer<QWidget> For;
    QString Said;
    // The text of the note: a note raised by the same user action as the one shown (before the
    // event loop came back) is added to it, a later one replaces it.
    void Say(const QString& aText) {
        if (fFresh && isVisible() && !text().isEmpty()) {
            if (!text().split(QLatin1Char('\n')).contains(aText)) setText(text() + QLatin1Char('\n') + aText);
        } else {
            setText(aText);
        }
        if (!fFresh) QTimer::singleShot(0, this, [this] { fFresh = false; });
        fFresh = true;
    }

  protected:
    void mousePressEvent(QMouseEvent* aEvent) override {
        aEvent->accept();
        hide();
    }

  private:
    QTimer* fTimer;
    bool fFresh = false;
};

}  // namespace

QString FieldCaption(const QWidget* aEditor) {
    if (!aEditor) return {};
    const QVariant caption = aEditor->property("pzwCaption");
    if (caption.isValid()) return WithoutColon(caption.toString());
    const QWidget* field = aEditor;
    // The editor's row, and the row that holds a field made of the editor and its symbol.
    for (int level = 0; level < 2; ++level) {
        const QWidget* row = field->parentWidget();
        if (!row || field->isWindow()) break;
        if (auto* form = qobject_cast<QFormLayout*>(row->layout()))
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(field))))
                return WithoutColon(label->text());
        if (level == 0 && !qobject_cast<QFormLayout*>(row->layout())) {
            const QList<QLabel*> labels = row->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            QLabel* only = nullptr;
            int count = 0;
            for (QLabel* label : labels)
                if (!label->text().isEmpty() && label->objectName() != QLatin1String(kNoteName)) {
                    only = label;
                    ++count;
                }
            if (count == 1) return WithoutColon(only->text());
        }
        field = row;
    }
    return {};
}

QString TypedValueNote(const QString& aField, const QString& aTyped, const TTypedValue& aValue,
                       const TNumberFormat& aFormat) {
    using TKind = TTypedValue::TKind;
    const QString value = QString::fromStdString(FormatDisplayText(aValue.Value, aFormat, FormatSettings()));
    const QString typed = aTyped.trimmed();
    QString text;
    switch (aValue.Kind) {
        case TKind::Taken:
            return {};
        case TKind::NoNumber:
            text = ResTextFormat(kNoNumber, QStringList{typed, value});
            break;
        case TKind::BelowMin:
            text = ResTextFormat(kBelowMin, QStringList{typed, value});
            break;
        case TKind::AboveMax:
            text = ResTextFormat(kAboveMax, QStringList{typed, value});
            break;
    }
    return aField.isEmpty() ? text : aField + QStringLiteral(": ") + text;
}

QLabel* EditorNote(const QWidget* aWindow) {
    return aWindow ? aWindow->findChild<QLabel*>(QString::fromLatin1(kNoteName), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

static QStatusBar* StatusBarOf(QWidget* aWindow) {
    auto* main = qobject_cast<QMainWindow*>(aWindow);
    return main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ClearEditorNote(QWidget* aAt) {
    if (!aAt) return;
    QWidget* window = aAt->window();
    auto* note = dynamic_cast<TNoteLabel*>(EditorNote(window));
    if (!note || note->For != aAt) return;
    if (QStatusBar* bar = StatusBarOf(window); bar && bar->currentMessage() == note->Said)
        bar->clearMessage();
    note->For = nullptr;
    note->hide();
}

void ShowEditorNote(QWidget* aAt, const QString& aText, QWidget* aFor) {
    if (!aAt || aText.isEmpty()) return;
    QWidget* window = aAt->window();
    QWidget* editor = aFor ? aFor : aAt;
    // A field out of sight (its group closed): the note goes where the user types.
    if (!aAt->isVisible())
        if (QWidget* focus = QApplication::focusWidget();
            focus && focus->window() == window && focus->isVisible())
            aAt = focus;
    auto* note = dynamic_cast<TNoteLabel*>(EditorNote(window));
    if (!note) note = new TNoteLabel(window);
    note->Say(aText);
    note->For = editor;
    note->Said = aText;
    const int width = std::min(kNoteMaxWidth, std::max(120, window->width() - 2 * kNoteMargin));
    note->setFixedWidth(width);
    note->setFixedHeight(note->heightForWidth(width));
    // Under the part of the editor in sight, kept inside the window; above it where there is no
    // room below. A panel scrolled sideways can hide the editor: then the note starts where the
    // panel in sight comes nearest to it.
    const QRect whole(aAt->mapTo(window, QPoint(0, 0)), aAt->size());
    QRect clip = window->rect();
    for (const QWidget* parent = aAt->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        clip &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    const QRect seen = whole & clip;
    QPoint top = seen.isEmpty() ? whole.topLeft() : seen.topLeft();
    const int height = seen.isEmpty() ? whole.height() : seen.height();
    if (seen.isEmpty() && !clip.isEmpty())
        top.setX(std::clamp(top.x(), clip.left(), std::max(clip.left(), clip.right() + 1 - width)));
    int x = std::clamp(top.x(), kNoteMargin, std::max(kNoteMargin, window->width() - width - kNoteMargin));
    int y = top.y() + height + 2;
    if (y + note->height() > window->height() - kNoteMargin) y = std::max(0, top.y() - note->height() - 2);
    note->move(x, y);
    note->raise();
    note->show();
    note->Restart();
    // The status bar's copy goes with the note.
    if (QStatusBar* bar = StatusBarOf(window)) bar->showMessage(aText, kEditorNoteMs);
}

}  // namespace pzw
