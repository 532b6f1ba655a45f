// The navigation bar of the main window: one group per input topic, each a header that expands
// or collapses the page docked below it. Several groups may be expanded at once.
#pragma once

#include <QElapsedTimer>
#include <QScrollArea>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace pzw {

class TNavigationBar : public QScrollArea {
    Q_OBJECT
  public:
    explicit TNavigationBar(QWidget* aParent = nullptr);

    // A new, collapsed group at the end; its index.
    int AddGroup(const QString& aObjectName);
    int Count() const { return static_cast<int>(fGroups.size()); }
    void SetCaption(int aIndex, const QString& aCaption);
    QString Caption(int aIndex) const;
    // Where the group's page is docked.
    QWidget* Container(int aIndex) const { return fGroups.at(aIndex).Container; }
    QToolButton* Header(int aIndex) const { return fGroups.at(aIndex).Header; }
    void SetExpanded(int aIndex, bool aExpanded);
    bool Expanded(int aIndex) const;
    void SetGroupVisible(int aIndex, bool aVisible);
    bool GroupVisible(int aIndex) const;
    // Scrolls to the last group (the results).
    void ScrollToEnd();
    // Brings group aIndex into view as far as that moves nothing under the pointer (the panel
    // stays while the pointer is over it).
    void ShowGroup(int aIndex);

  signals:
    // The user expanded the group.
    void GroupExpanded(int aIndex);

  protected:
    // The wheel stays with the panel while it is being scrolled: a step over the positions list
    // or a choice box that has just come under the pointer scrolls the panel on.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;

  private:
    QElapsedTimer fClock;
    long long fLastPanelStepMs = -1;
    struct TGroup {
        QWidget* Frame;
        QToolButton* Header;
        QWidget* Container;
    };
    QVBoxLayout* fLayout;
    std::vector<TGroup> fGroups;
};

}  // namespace pzw
