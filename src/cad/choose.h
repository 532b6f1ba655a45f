// Window selection of single entities: the chosen entities (each marked chosen while it is in
// the list) and the controller that lets the user drag a window in the view. A window dragged
// from right to left chooses what it touches, one dragged from left to right what lies inside.
#pragma once

#include <cstdint>
#include <vector>

#include "cad/zoom_rect.h"

namespace pzw {

class TCAD_Entity;

class TCAD_ChooseList {
  public:
    TCAD_ChooseList() = default;
    ~TCAD_ChooseList() { Clear(); }
    TCAD_ChooseList(const TCAD_ChooseList&) = delete;
    TCAD_ChooseList& operator=(const TCAD_ChooseList&) = delete;

    // Appends and marks chosen (no test for duplicates); the index.
    int Add(TCAD_Entity* aEntity);
    // An index outside the list is ignored.
    void Delete(int aIndex);
    void Remove(TCAD_Entity* aEntity) { Delete(IndexOf(aEntity)); }
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    int IndexOf(const TCAD_Entity* aEntity) const;
    // Null outside the list.
    TCAD_Entity* GetItem(int aIndex) const;
    void SetItem(int aIndex, TCAD_Entity* aValue);
    void NotifyChangeAllEntities() const;
    void Move_AllEntities(const TPoint3D& Relativ) const;

  private:
    std::vector<TCAD_Entity*> FList;
};

enum TCADChoose_Status : std::uint8_t { csNothing, csWindow_FROM, csWindow_TO };

class TCAD_Choose : public TCustomZoomRect {
  public:
    using TCustomZoomRect::TCustomZoomRect;

    TCADChoose_Status ChooseStatus() const { return FChoose_Status; }
    TCAD_ChooseList& ChooseSelection() { return FChooseSelection; }

    void ChooseFenster_Start() { FChoose_Status = csWindow_FROM; }
    // First corner, or the second corner and the search (aPoint holds window pixels in x and y).
    void ChooseFenster_Point(const TPoint3D& aPoint);
    void ChooseFenster(TPoint P1, TPoint P2);
    void ChooseFenster_Stop();
    void ChooseCancel();
    void ChooseObject_Stop() { FChoose_Status = csNothing; }
    void DoNoSelection() { FChooseSelection.Clear(); }

    void HandleMouseDown(TViewMouseButton aButton, int aShift, int X, int Y, bool& aHandled);
    void HandleMouseMove(int aShift, int X, int Y, bool& aHandled);
    void HandleMouseUp() {}

  private:
    TCADChoose_Status FChoose_Status = csNothing;
    TCAD_ChooseList FChooseSelection;
};

}  // namespace pzw
