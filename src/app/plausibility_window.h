// The check messages of the current position: the panel below the drawing, and the modal list
// the Calc command shows instead of calculating when the list holds an input error. Both show
// one row per message in the list's order (errors, then warnings, then notes): a picture of its
// kind and its text, wrapped.
#pragma once

#include <QDialog>

#include "app/form_base.h"

class QTableWidget;
class QLabel;
class QPushButton;

namespace pzw {

class TPlausibilityList;
class TdmPZW;

// The item data role of a message text cell that holds the message as rich text (HTML), for a
// message with symbols or signs to set; the display text is the message as it stands.
inline constexpr int kPlausibilityRichTextRole = Qt::UserRole + 1;

// Sets up a message grid and fills it from a list (none: empty).
void SetupPlausibilityGrid(QTableWidget& aGrid);
void FillPlausibilityGrid(QTableWidget& aGrid, const TPlausibilityList* aList);

class TfrmPlausibility : public TfrmCustom {
    Q_OBJECT
  public:
    TfrmPlausibility(TdmPZW& aData, QWidget* aParent = nullptr);

    void Init() override;
    // Rebuilds the rows from the current position's list.
    void UpdatePlausibilities();
    QTableWidget* Grid() const { return fGrid; }

  private:
    TdmPZW& fData;
    QTableWidget* fGrid;
};

class TfrmAusgabePlausibility : public QDialog {
    Q_OBJECT
  public:
    TfrmAusgabePlausibility(const TPlausibilityList* aList, QWidget* aParent);

    void LoadResStrings();
    QTableWidget* Grid() const { return fGrid; }
    QLabel* Message() const { return fMessage; }

  private:
    QLabel* fMessage;
    QTableWidget* fGrid;
    QPushButton* fOk;
};

}  // namespace pzw
