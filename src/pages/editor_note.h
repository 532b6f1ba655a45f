// A note at an editor: what the program made of an entry it could not take as typed (text that
// is no number, a value outside the field's limits), or what an edit changed besides, told
// where the user looks and without taking the keyboard: a small label under the editor in its
// window, which goes after a while or when clicked, and the same text in the status bar of the
// main window. Typing goes on meanwhile; nothing waits for an answer.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace pzw {

struct TNumberFormat;
struct TTypedValue;

// How long a note stays when nothing replaces it.
inline constexpr int kEditorNoteMs = 10000;

// The caption of the field aEditor belongs to: the "pzwCaption" property where a page set one,
// else the label of its row (the one label beside it, or the label its form layout gives it),
// without a trailing colon; empty when there is none.
QString FieldCaption(const QWidget* aEditor);

// The note for an entry that was not taken as typed: "<field>: <what was typed, what the value
// is now and why>"; empty for an entry taken as typed. aTyped is the text as typed, aFormat the
// field's format (decimals, unit, limits).
QString TypedValueNote(const QString& aField, const QString& aTyped, const TTypedValue& aValue,
                       const TNumberFormat& aFormat);

// Shows aText under aAt in aAt's window, or under the editor being typed into when aAt is out of
// sight, and in the status bar of that window when it has one. One note per window: notes of
// the same user action (before the event loop comes back) stand together, a later one replaces
// them. Nothing for an empty text. aFor, where given, is the widget the note belongs to for
// ClearEditorNote (a cell editor's grid, which outlives the editor); else aAt.
void ShowEditorNote(QWidget* aAt, const QString& aText, QWidget* aFor = nullptr);

// Takes back the note of aAt's window when it was shown for aAt (its entry has been typed again
// and taken), at the editor and in the status bar.
void ClearEditorNote(QWidget* aAt);

// The note label of aWindow; null until a note was shown there.
QLabel* EditorNote(const QWidget* aWindow);

}  // namespace pzw
