/*
 * Creates a window's actions and sends their triggers, by tag, to one handler. Add stores only
 * text ids, so LoadResStrings has to run afterwards, and again after SetTextIds, before the texts
 * show.
 */
#include "app/form_base.h"

#include <algorithm>

#include "app/res_text.h"

namespace pzw {

QAction* TCommandList::Add(const char* aName, int aTag, int aCaptionId, int aHintId,
                           const QKeySequence& aShortcut) {
    // The owner is the parent and frees the action; the list keeps plain pointers.
    auto* action = new QAction(fOwner);
    action->setObjectName(QString::fromLatin1(aName));
    action->setData(aTag);
    if (!aShortcut.isEmpty()) action->setShortcut(aShortcut);
    // The connection holds the address of this list, so the list must not be moved or copied to
    // another place once actions were added.
    QObject::connect(action, &QAction::triggered, fOwner, [this, aTag] { fExecute(aTag); });
    fEntries.push_back({action, aCaptionId, aHintId});
    return action;
}

void TCommandList::LoadResStrings() const {
    for (const TEntry& entry : fEntries) {
        // An id of 0 leaves the present text standing; it does not clear it.
        if (entry.CaptionId != 0) entry.Action->setText(ResText(entry.CaptionId));
        if (entry.HintId != 0) entry.Action->setToolTip(ResText(entry.HintId));
    }
}

void TCommandList::SetTextIds(QAction* aAction, int aCaptionId, int aHintId) {
    for (TEntry& entry : fEntries)
        if (entry.Action == aAction) {
            entry.CaptionId = aCaptionId;
            entry.HintId = aHintId;
        }
}

QAction* TCommandList::ByTag(int aTag) const {
    // If two actions share a tag, the one added first is returned.
    const auto it = std::find_if(fEntries.begin(), fEntries.end(),
                                 [&](const TEntry& entry) { return entry.Action->data().toInt() == aTag; });
    return it == fEntries.end() ? nullptr : it->Action;
}

QAction* TCommandList::ByName(const QString& aName) const {
    const auto it = std::find_if(fEntries.begin(), fEntries.end(),
                                 [&](const TEntry& entry) { return entry.Action->objectName() == aName; });
    return it == fEntries.end() ? nullptr : it->Action;
}

std::vector<QAction*> TCommandList::Actions() const {
    std::vector<QAction*> actions;
    for (const TEntry& entry : fEntries) actions.push_back(entry.Action);
    return actions;
}

// The handler is called on a trigger, not during construction, so the virtual call reaches the
// derived window's ActButtonExecute.
TfrmCustom::TfrmCustom(QWidget* aParent)
    : QWidget(aParent), fCommands(this, [this](int aTag) { ActButtonExecute(aTag); }) {}

}  // namespace pzw
