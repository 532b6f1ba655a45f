// The navigation bar of the main window: one group per input topic, each a header that expands
// or collapses the page docked below it. Several groups may be expanded at once.
#pragma once

#include <QElapsedTimer>
#include <QScrollArea>
#include <vector>

#include "app/panel_scroll.h"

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
    // Brings group aIndex (the results) into view once the events of the moment are taken (the
    // group expands meanwhile) as far as that moves nothing under the pointer: while the pointer
    // is over the panel, the panel stays and a notice over its view says that the results are
    // there; a click on it, or the pointer leaving the panel, brings them in (TResultReveal).
    void ShowGroup(int aIndex);
    // The results went: the notice goes and nothing comes in by itself.
    void ResultsGone();
    void SetNoticeText(const QString& aText);
    // The notice that the results are there (shown while they wait out of view).
    QToolButton* Notice() const { return fNotice; }

  signals:
    // The user expanded the group.
    void GroupExpanded(int aIndex);

  protected:
    // The wheel stays with the panel while it is being scrolled: a step over the positions list
    // or a choice box that has just come under the pointer scrolls the panel on.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    // The group's place in the content, the view's state and the step taken.
    bool GroupInView() const;
    void Reveal();
    void Apply(const TResultReveal::TStep& aStep);
    void PlaceNotice();
    TResultReveal fReveal;
    int fRevealGroup = -1;
    bool fOwnScroll = false;
    QToolButton* fNotice = nullptr;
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
