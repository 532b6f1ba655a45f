// The skeleton every window of the program shares.
//
// A window is made, then Init is called by its creator; InitEditors rebuilds editors, menus and
// galleries from the model; LoadResStrings sets every caption, hint and title from the language
// texts (again after a language switch); NotifyChange reacts to a change notification with the
// numeric item id; UpdateVisibilities shows, hides, enables and checks controls for the current
// state. Commands are actions whose numeric tag selects the branch of ActButtonExecute; tag 0
// does nothing.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <functional>
#include <vector>

namespace pzw {

// The commands of one window: each action keeps its tag and its caption and hint text ids, and
// triggering it calls the window's command handler with the tag.
class TCommandList {
  public:
    using TExecute = std::function<void(int aTag)>;

    TCommandList(QObject* aOwner, TExecute aExecute) : fOwner(aOwner), fExecute(std::move(aExecute)) {}

    // A new action named aName (its object name); caption and hint ids of 0 leave them empty.
    QAction* Add(const char* aName, int aTag, int aCaptionId, int aHintId = 0,
                 const QKeySequence& aShortcut = {});
    // Sets the captions and hints from the language texts.
    void LoadResStrings() const;
    // Changes the text ids of an action (captions that follow the design code).
    void SetTextIds(QAction* aAction, int aCaptionId, int aHintId);
    // The action of a tag or a name; null when there is none.
    QAction* ByTag(int aTag) const;
    QAction* ByName(const QString& aName) const;
    std::vector<QAction*> Actions() const;

  private:
    struct TEntry {
        QAction* Action;
        int CaptionId;
        int HintId;
    };
    QObject* fOwner;
    TExecute fExecute;
    std::vector<TEntry> fEntries;
};

class TfrmCustom : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmCustom(QWidget* aParent = nullptr);

    virtual void Init() {}
    virtual void InitEditors() {}
    virtual void LoadResStrings() { fCommands.LoadResStrings(); }
    virtual void NotifyChange(int /*aLastChangedItem*/) {}
    virtual void UpdateVisibilities() {}
    // Branches on the tag of the executed action; tag 0 and unknown tags do nothing.
    virtual void ActButtonExecute(int /*aTag*/) {}

    // The natural size of the window's layout.
    int UsualWidth() const { return sizeHint().width(); }
    int UsualHeight() const { return sizeHint().height(); }

    TCommandList& Commands() { return fCommands; }

  protected:
    TCommandList fCommands;
};

}  // namespace pzw
