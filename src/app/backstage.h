// The backstage view behind the application button: a column of commands and tabs on the left
// (the project commands, the recent files, the print preview, the imprint, exit) and the page
// of the active tab on the right. It covers the work area while it is open.
#pragma once

#include <QWidget>
#include <vector>

class QAction;
class QButtonGroup;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace pzw {

class TBackstage : public QWidget {
    Q_OBJECT
  public:
    explicit TBackstage(QWidget* aParent = nullptr);

    // A button that closes the view and runs the action.
    QToolButton* AddCommand(QAction* aAction);
    void AddSeparator();
    // A tab whose button shows aPage; its index.
    int AddTab(const QString& aObjectName, QWidget* aPage);
    void SetTabCaption(int aIndex, const QString& aCaption);
    void SetTabVisible(int aIndex, bool aVisible);
    void SetActiveTab(int aIndex);
    int ActiveTab() const;
    QToolButton* TabButton(int aIndex) const { return fTabButtons.at(aIndex); }
    QToolButton* BackButton() const { return fBack; }

  signals:
    void TabChanged(int aIndex);
    // The back button or the Escape key.
    void CloseRequested();

  protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

  private:
    QToolButton* MakeButton();
    QVBoxLayout* fColumn;
    QStackedWidget* fPages;
    QButtonGroup* fTabGroup;
    QToolButton* fBack;
    std::vector<QToolButton*> fTabButtons;
};

}  // namespace pzw
