// The command area of the main window: an application button that opens the backstage view, a
// quick-access tool bar, and a row of tabs whose pages hold command groups side by side. A
// group is described by a group action (its caption and its visibility) and its items; the
// buttons made for it link the described actions, so a tab built from another window's
// description runs that window's commands.
#pragma once

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace pzw {

struct TRibbonItem {
    enum class TKind {
        Large,  // a large button: picture above the caption
        Small,  // a small button: picture only, or picture beside the caption
        Label   // a fixed text
    };
    TKind Kind = TKind::Large;
    QAction* Action = nullptr;  // the command (with a menu for sub-menus and galleries)
    QString Text;               // the text of a label
    // Place in the group's grid; large buttons span the three rows.
    int Row = 0;
    int Column = 0;
    int RowSpan = 1;
};

struct TRibbonGroupDef {
    // Caption (its text) and visibility of the group.
    QAction* Group = nullptr;
    std::vector<TRibbonItem> Items;
};

// Where the maker's logo sits at the right end of a tab's group area (right edge and top of the
// area, the widths of the active tab's groups, the screen's dots per inch): the wide logo when
// the area reaches 267 pixels past the groups, else the square one; sizes scaled from 96 dpi
// and rounded up.
struct TRibbonLogoPlace {
    bool Wide = true;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
TRibbonLogoPlace RibbonLogoPlace(int aAreaRight, int aAreaTop, int aGroupsWidth, int aDpi);

// One group on a tab: the items in a grid above the caption.
class TRibbonGroup : public QFrame {
    Q_OBJECT
  public:
    TRibbonGroup(const TRibbonGroupDef& aDef, QWidget* aParent);
    QAction* GroupAction() const { return fGroup; }

  private:
    void UpdateFromGroup();
    QAction* fGroup;
    QLabel* fCaption;
};

class TRibbon : public QWidget {
    Q_OBJECT
  public:
    explicit TRibbon(QWidget* aParent = nullptr);

    QToolButton* ApplicationButton() const { return fApplicationButton; }
    QToolBar* QuickAccess() const { return fQuickAccess; }
    QTabWidget* Tabs() const { return fTabs; }

    // A new, empty tab; its index.
    int AddTab(const QString& aObjectName);
    void SetTabCaption(int aIndex, const QString& aCaption);
    // Builds the groups of aGroups on the tab, after removing the tab's groups when aClear.
    void MergeTab(const std::vector<TRibbonGroupDef>& aGroups, int aTabIndex, bool aClear);
    std::vector<TRibbonGroup*> Groups(int aTabIndex) const;

  protected:
    // The mouse wheel never turns the tabs.
    void wheelEvent(QWheelEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

  private:
    // Places the logo for the current tab and size.
    void PlaceLogo();
    QToolButton* fApplicationButton;
    QToolBar* fQuickAccess;
    QTabWidget* fTabs;
    QWidget* fLogo;
};

}  // namespace pzw
