// The punching-load dialog: derives V_Ed of the current position from the spans to the
// neighbouring supports and two area loads with their partial factors,
//   A_ges = (l_left / 2 + l_right / 2) (l_top / 2 + l_bottom / 2),
//   V_Ed = A q_k1 gamma_q1 + h A 33.75 kN/m3 + A q_k2 gamma_q2.
// Every value goes into the position at once and is announced; the loads page's rules
// recompute with the item's reactions, and the loads page forwards the announcements back to
// the dialog, which shows them. OK announces 1503; Cancel puts the spans
// and V_Ed back as they were at opening. The plan sketch beside the inputs comes from the
// drawing layer through SetSketchFactory; without a factory its frame stays empty.
#pragma once

#include <functional>
#include <memory>

#include "pages/page_base.h"
#include "pages/plain_editors.h"

class QFrame;
class QLabel;

namespace pzw {

namespace belastungpage {
struct TDurchstanzlastShow;
}

class TFormelEditor;

// The plan sketch of the dialog (support, load-introduction area, neighbouring supports and the
// span dimensions), built by the drawing layer into the dialog's frame. Highlighting takes the
// sort orders of the spans' dimension chains (514 ... 517, 0 for none).
class IGrafikDurchstanzlast : public IPageGraphic {
  public:
    // The sketch's window, made a child of the frame it was created in.
    virtual QWidget* Widget() = 0;
    // Builds the sketch of the current position anew, turned to its plan rotation, zoomed to
    // everything.
    virtual void UpdateGrafik() = 0;
    // What a pick in the sketch hit.
    std::function<void(const TClickedConstruction& aClicked)> OnConstructionClicked;
};
using TGrafikDurchstanzlastFactory =
    std::function<std::unique_ptr<IGrafikDurchstanzlast>(QWidget* aParent, TdmPZW& aDataModule)>;

namespace durchstanzlasttext {
inline constexpr int kCaption = 400138;
inline constexpr int kSpannweite = 400117;
inline constexpr int kLinks = 400118;
inline constexpr int kRechts = 400119;
inline constexpr int kOben = 400120;
inline constexpr int kUnten = 400121;
inline constexpr int kFlaechenlast = 400139;
inline constexpr int kTeilsicherheitsbeiwert = 400140;
inline constexpr int kPlattendicke = 400093;
inline constexpr int kFundamentdicke = 400094;
inline constexpr int kLasteinleitungsflaeche = 400137;
inline constexpr int kDurchstanzlast = 400105;
// What V_Ed holds of the slab's self-weight: the sentence, and the formula with the factor, the
// unit weight and the value (kN).
inline constexpr int kEigengewicht = 20039700;
inline constexpr int kEigengewichtFormel = 20039701;
inline constexpr int kIndexLinks = 20000301;
inline constexpr int kIndexRechts = 20000302;
inline constexpr int kIndexOben = 20000303;
inline constexpr int kIndexUnten = 20000304;
}  // namespace durchstanzlasttext

// The binder of the dialog: writes every value into the current position at once.
class TDurchstanzlastEditoren : public TPZWCustomEditoren {
    Q_OBJECT
  public:
    using TPZWCustomEditoren::TPZWCustomEditoren;

    bool InitValidateEdit(TNumberEdit* aEdit, int aTag) override;
    void ValidateEditExit(QObject* aSender) override;
    // Highlights the span of a span edit in the sketch (0 for the other edits).
    void ControlEnter(QObject* aSender) override;
};

class TfrmEingabeDurchstanzlast : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeDurchstanzlast(TdmPZW& aDataModule, QWidget* aParent = nullptr);
    ~TfrmEingabeDurchstanzlast() override;

    // The maker of the sketch of every dialog created afterwards (empty: no sketch).
    static void SetSketchFactory(TGrafikDurchstanzlastFactory aFactory);
    // The sketch, null without a factory.
    IGrafikDurchstanzlast* Grafik() const { return FGrafikDurchstanzlast.get(); }

    TDurchstanzlastEditoren& Editoren() const { return *FEditoren; }

    void InitEditoren() override;
    void BeginSetup() override;
    void UpdateGroups() override;
    void FormShow() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    // Shows what the loads page's rules answered for the dialog to the item being delivered.
    void ShowChange(const belastungpage::TDurchstanzlastShow& aShow);
    void ButtonOKClick(QObject* aSender) override;
    void ButtonCancelClick(QObject* aSender) override;
    void FormResize() override;
    // A span or its neighbouring support picked in the sketch: its edit takes the focus and the
    // span is highlighted.
    void ConstructionClicked(const TClickedConstruction& aClicked) override;

    void UpdatePlattendickeLabel();
    // A_ges and V_Ed by what aItem changed (belastungpage::RecalcOf); both edits show them.
    // When the dialog is shown; for a delivered item the change handler writes them with the
    // loads page's reactions and the dialog only shows them (ShowChange).
    void RecalcDurchstanzlast(int aItem);
    // The edits of A_ges and V_Ed bound anew as far as aItem recomputes them.
    void ShowRecalc(int aItem);
    // The note under V_Ed: the self-weight it holds, 1.35 * 25 kN/m3 * h * A_ges.
    void UpdateEigengewicht();

    // ---- controls ----
    TNumberEdit* edtSpannweiteLinks;
    TNumberEdit* edtSpannweiteRechts;
    TNumberEdit* edtSpannweiteOben;
    TNumberEdit* edtSpannweiteUnten;
    TNumberEdit* edtFlaechenlast_qk1;
    TNumberEdit* edtFlaechenlast_qk2;
    TNumberEdit* edtTeilsicherheitsbeiwert_Gammaq1;
    TNumberEdit* edtTeilsicherheitsbeiwert_Gammaq2;
    TNumberEdit* edtPlattendicke;
    TNumberEdit* edtLasteinleitungsflaeche;
    TNumberEdit* edtDurchstanzlast;
    QLabel* lblSpannweite;
    QLabel* lblSpannweiteLinks;
    QLabel* lblSpannweiteRechts;
    QLabel* lblSpannweiteOben;
    QLabel* lblSpannweiteUnten;
    QLabel* lblFlaechenlast_qk1;
    QLabel* lblFlaechenlast_qk2;
    QLabel* lblTeilsicherheitsbeiwert_Gammaq1;
    QLabel* lblTeilsicherheitsbeiwert_Gammaq2;
    QLabel* lblPlattendicke;
    QLabel* lblLasteinleitungsflaeche;
    QLabel* lblDurchstanzlast;
    QLabel* lblEigengewicht;
    TFormelEditor* feSpannweiteLinks;
    TFormelEditor* feSpannweiteRechts;
    TFormelEditor* feSpannweiteOben;
    TFormelEditor* feSpannweiteUnten;
    QWidget* lgSpannweiteLinks;
    QWidget* lgSpannweiteRechts;
    QWidget* lgSpannweiteOben;
    QWidget* lgSpannweiteUnten;
    // The frame of the plan sketch.
    QFrame* pnlGrafik;

  private:
    void UpdateGrafik();

    TdmPZW& fDataModule;
    std::unique_ptr<TDurchstanzlastEditoren> FEditoren;
    std::unique_ptr<IGrafikDurchstanzlast> FGrafikDurchstanzlast;
    // The spans (display length unit) and V_Ed at opening.
    double FLLinks = 0;
    double FLRechts = 0;
    double FLOben = 0;
    double FLUnten = 0;
    double FVd = 0;
};

}  // namespace pzw
