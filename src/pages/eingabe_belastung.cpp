/*
 * Binds the input page for a position's loads to the model and keeps its rows, labels and formulas
 * in step with the support type and the design standard. The binder fills each control from the
 * load by its item tag and writes edited values back by the same tag, so a control must be bound
 * before its edits can reach the right field. The page builds the rows for all cases once and
 * later only binds, shows or hides them. ModelReaction works out the effects of a change and keeps
 * the display part, which NotifyChange then uses to rebind edits, give notices, request a redraw
 * and inform an open punching-load dialog.
 */
#include "pages/eingabe_belastung.h"

#include <QLabel>
#include <QPushButton>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/belastung_rules.h"
#include "pages/eingabe_durchstanzlast.h"
#include "pages/formel_editor.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

using namespace belastungpage;

// Gives null for a missing position, a missing load and a load of another class alike, so callers
// need one test for all three. Once the result is non-null, the position itself may be
// dereferenced too.
TLoadEU* LoadEU(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TLoadEU*>(aPosition->FLoad.get()) : nullptr;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

void TBelastungEditoren2::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    // The base binding runs first because the item is read back with Tag(aEdit) below and not
    // taken from aTag.
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    TLoadEU* load = LoadEU(position);
    // The slab and the support are needed as well as the load: the limits come from the slab's
    // Plattendicke(), and the beta and ke values are worked out from the support. If one is
    // missing, the edit keeps the content it had.
    if (!aEdit || !load || !position->FBeton || !position->FStuetze) return;
    const int item = Tag(aEdit);
    const TNumberLimits limits = Limits(item, position->FBeton->Plattendicke());
    // Both stay null when the load belongs to another standard. The cases below that need such a
    // load then do nothing, so binding an item the current standard doesn't have is harmless.
    auto* ec2 = dynamic_cast<TLoadEC2*>(load);
    auto* sia2013 = dynamic_cast<TLoadSIA2013*>(load);
    // For dimensionless factors: two decimals and an empty suffix, with no unit conversion. The
    // format is set before the value, so the value is shown under the limits of this item and not
    // those of an earlier binding.
    const auto plain = [&](double aValue) {
        InitNumberFormat(aEdit, 2, limits.Min, limits.Max, "", limits.UseMin, limits.UseMax);
        aEdit->SetValue(aValue);
    };
    // Takes its decimals from the stress unit but its suffix from the page's own constant, which
    // is why soil pressures don't go through ShowNumberAs like the other quantities.
    const auto soilPressure = [&](double aValue) {
        InitNumberFormat(aEdit, TStressValue::GetDecimalPlaces(), limits.Min, limits.Max,
                         kBodenpressungSuffix, limits.UseMin, limits.UseMax);
        aEdit->SetValue(aValue);
    };
    switch (item) {
        case kDurchstanzlast:
            ShowNumberAs<TForceValue>(aEdit, load->FVd, limits);
            break;
        case kLastschwingbreite:
            ShowNumberAs<TForceValue>(aEdit, load->FVddyn, limits);
            break;
        case kBodenpressung:
            soilPressure(load->FBodenpressung);
            break;
        case kEinspannmomentMx:
            ShowNumberAs<TMomentValue>(aEdit, load->FMdx, limits);
            break;
        case kEinspannmomentMy:
            ShowNumberAs<TMomentValue>(aEdit, load->FMdy, limits);
            break;
        // Shows the value GetBetaValue works out from the load, the support and the steel head,
        // not the stored FBeta. CurrencyEditExit writes to FBeta, so what is shown and what is
        // stored are two different things here.
        case kBeta:
            if (ec2)
                plain(ec2->GetBetaValue(load->FVd, dynamic_cast<TStuetzeEC2*>(position->FStuetze.get()),
                                        position->GetStahlPilzInfo()));
            break;
        // The load and the support must both belong to the same SIA generation, since each
        // GetkeValue takes its own support class. With a mixed pair the edit is left as it is.
        // Only the 2013 variant also depends on the current FVd.
        case kKe:
            if (auto* sia2003 = dynamic_cast<TLoadSIA2003*>(load)) {
                if (auto* stuetze = dynamic_cast<TStuetzeSIA2003*>(position->FStuetze.get()))
                    plain(sia2003->GetkeValue(position->Bemessungsvorschrift(), *stuetze));
            } else if (sia2013) {
                if (auto* stuetze = dynamic_cast<TStuetzeSIA2013*>(position->FStuetze.get()))
                    plain(sia2013->GetkeValue(*stuetze, load->FVd));
            }
            break;
        case kMsdx:
            if (sia2013) ShowNumberAs<TLineMomentValue>(aEdit, sia2013->FMsdx, limits);
            break;
        case kMsdy:
            if (sia2013) ShowNumberAs<TLineMomentValue>(aEdit, sia2013->FMsdy, limits);
            break;
        case kRsx:
            if (sia2013) ShowNumberAs<TLengthValue>(aEdit, sia2013->FRsx, limits);
            break;
        case kRsy:
            if (sia2013) ShowNumberAs<TLengthValue>(aEdit, sia2013->FRsy, limits);
            break;
        // Item 1 is the right side of the wall (the fields ending in _r) and item 2 the left (_l).
        // The same pairing holds for the ranges, pressures and reinforced lengths below, in
        // CurrencyEditExit and in the labels set by UpdateLabels.
        case kQuerkraft1:
            if (ec2) ShowNumberAs<TLineLoadValue>(aEdit, ec2->Fvd_r, limits);
            break;
        case kQuerkraft2:
            if (ec2) ShowNumberAs<TLineLoadValue>(aEdit, ec2->Fvd_l, limits);
            break;
        case kLastschwingbreite1:
            if (ec2) ShowNumberAs<TLineLoadValue>(aEdit, ec2->Fvddyn_r, limits);
            break;
        case kLastschwingbreite2:
            if (ec2) ShowNumberAs<TLineLoadValue>(aEdit, ec2->Fvddyn_l, limits);
            break;
        case kBodenpressung1:
        case kBodenpressung2:
            // the edit shows a stored pressure outside its limits as it is (it holds what it is
            // given), so binding leaves the model alone
            if (ec2) soilPressure(item == kBodenpressung1 ? ec2->FBodenpressung_r : ec2->FBodenpressung_l);
            break;
        case kBewehrterBereich1:
            if (ec2) ShowNumberAs<TLengthValue>(aEdit, ec2->FBewehrterBereich_r, limits);
            break;
        case kBewehrterBereich2:
            if (ec2) ShowNumberAs<TLengthValue>(aEdit, ec2->FBewehrterBereich_l, limits);
            break;
        // Strip foundations use the same FVd field as the punching load of a column, but read it
        // as a load per length. The item therefore decides the unit, and binding the edit with the
        // other item would show the number in the wrong one.
        case kStreifenlast:
            ShowNumberAs<TLineLoadValue>(aEdit, load->FVd, limits);
            break;
        case kStreifenSchwingbreite:
            ShowNumberAs<TLineLoadValue>(aEdit, load->FVddyn, limits);
            break;
        default:
            break;
    }
}

// Fills the list and selects the entry for the model's value. Each entry pairs a text with the
// integer value of the enum, and ComboBoxChange casts that integer back, so the order of the list
// carries no meaning.
void TBelastungEditoren2::InitCxComboBox(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    TLoadEU* load = LoadEU(position);
    if (!aBox || !load || !position->FStuetze) return;
    const int item = Tag(aBox);
    std::vector<std::pair<QString, int>> entries;
    if (item == kBetaMode || item == kKeMode) {
        const TCustomStuetze& stuetze = *position->FStuetze;
        // A wall end or a wall corner doesn't count as an inner support here, even when IsInnen()
        // holds for it. This flag decides which modes the list offers.
        const bool innen = stuetze.IsInnen() && !stuetze.IsWandende() && !stuetze.IsWandecke();
        const std::vector<TListEntry> modes = BetaModes(position->Bemessungsvorschrift(), innen);
        for (const TListEntry& entry : modes) entries.emplace_back(ResText(entry.TextId), entry.Value);
        // a simplified mode the list no longer offers shows as input, which the page's rules
        // write with the item's reactions
        FillList(aBox, entries, item == kKeMode ? ShownKeMode(*position) : load->FBetaMode, bmtVereinfacht);
    } else if (item == kPlattenrotation) {
        const auto* sia2013 = dynamic_cast<const TLoadSIA2013*>(load);
        for (const TListEntry& entry : Plattenrotationen())
            entries.emplace_back(QString::fromStdString(
                                     TToStr::Plattenrotation(static_cast<TPlattenrotationType>(entry.Value))),
                                 entry.Value);
        // Without a slab rotation of its own the load shows the default, set silently: binding
        // the page is no edit of the position.
        FillList(aBox, entries, sia2013 ? sia2013->FPlattenrotation : prtNaeherungsstufe2,
                 prtNaeherungsstufe2);
    }
}

// The state is set through SilentCheck_Box, because filling the box from the model is not an edit
// of the position.
void TBelastungEditoren2::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TLoadEU* load = LoadEU(Position());
    if (aBox && load && Tag(aBox) == kErdbeben) SilentCheck_Box(aBox, load->FErdbebenbelastung);
}

// Writes the number of the edit being left into the field that belongs to its tag. An item whose
// load class doesn't match the current load is skipped, so nothing is written to a load of another
// standard.
void TBelastungEditoren2::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TLoadEU* load = LoadEU(Position());
    if (!edit || !load) return;
    auto* ec2 = dynamic_cast<TLoadEC2*>(load);
    auto* sia = dynamic_cast<TCustomLoadSIA*>(load);
    auto* sia2013 = dynamic_cast<TLoadSIA2013*>(load);
    // Hands over the edit, the current value of the field and a setter. The field is thus written
    // only from within CommitNumber, and a case with side effects can pass a longer setter
    // instead, as the strip foundation items do.
    const auto commit = [&](double& aField) {
        CommitNumber(edit, aField, [&aField](double v) { aField = v; });
    };
    switch (Tag(edit)) {
        case kDurchstanzlast:
            commit(load->FVd);
            break;
        case kLastschwingbreite:
            commit(load->FVddyn);
            break;
        case kBodenpressung:
            commit(load->FBodenpressung);
            break;
        case kEinspannmomentMx:
            commit(load->FMdx);
            break;
        case kEinspannmomentMy:
            commit(load->FMdy);
            break;
        case kBeta:
            if (ec2) commit(ec2->FBeta);
            break;
        // Every SIA load is accepted here, since FKe sits in their common base class. Displaying
        // the value needs the exact 2003 or 2013 class.
        case kKe:
            if (sia) commit(sia->FKe);
            break;
        case kMsdx:
            if (sia2013) commit(sia2013->FMsdx);
            break;
        case kMsdy:
            if (sia2013) commit(sia2013->FMsdy);
            break;
        case kRsx:
            if (sia2013) commit(sia2013->FRsx);
            break;
        case kRsy:
            if (sia2013) commit(sia2013->FRsy);
            break;
        case kQuerkraft1:
            if (ec2) commit(ec2->Fvd_r);
            break;
        case kQuerkraft2:
            if (ec2) commit(ec2->Fvd_l);
            break;
        case kLastschwingbreite1:
            if (ec2) commit(ec2->Fvddyn_r);
            break;
        case kLastschwingbreite2:
            if (ec2) commit(ec2->Fvddyn_l);
            break;
        case kBodenpressung1:
            if (ec2) commit(ec2->FBodenpressung_r);
            break;
        case kBodenpressung2:
            if (ec2) commit(ec2->FBodenpressung_l);
            break;
        case kBewehrterBereich1:
            if (ec2) commit(ec2->FBewehrterBereich_r);
            break;
        case kBewehrterBereich2:
            if (ec2) commit(ec2->FBewehrterBereich_l);
            break;
        case kStreifenlast:
            // The strip load is entered as one total, and an EC2 load also keeps a value for each
            // side of the wall. The setter splits the total evenly: an entry of 300 stores 300 in
            // FVd and 150 in both Fvd_r and Fvd_l. Other loads keep just the total.
            CommitNumber(edit, load->FVd, [&](double v) {
                load->FVd = v;
                if (ec2) ec2->Fvd_r = ec2->Fvd_l = v / 2;
            });
            break;
        case kStreifenSchwingbreite:
            // Split like the strip load above: a range of 80 gives 80 in FVddyn and 40 for each
            // side.
            CommitNumber(edit, load->FVddyn, [&](double v) {
                load->FVddyn = v;
                if (ec2) ec2->Fvddyn_r = ec2->Fvddyn_l = v / 2;
            });
            break;
        default:
            break;
    }
}

void TBelastungEditoren2::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TLoadEU* load = LoadEU(Position());
    // A box with no entry selected has no value to store, and its empty value would convert to 0,
    // which could pass for a real mode.
    if (!box || !load || box->currentIndex() < 0) return;
    const int value = box->Value().toInt();
    switch (Tag(box)) {
        // Both items store into FBetaMode, whichever standard the load follows. The item only
        // matters for the start value of FKe below.
        case kBetaMode:
        case kKeMode:
            // Choosing the mode that is already stored ends here, so it neither resets FKe nor
            // reports a change.
            if (value == load->FBetaMode) return;
            load->FBetaMode = static_cast<TBetaModeType>(value);
            // Switching to manual input starts from 0.9 and overwrites any FKe entered earlier. It
            // happens before Changed(), so whatever reacts to the change already finds the new
            // mode and the new factor together. The beta item has no such start value: FBeta keeps
            // what it held.
            if (Tag(box) == kKeMode && load->FBetaMode == bmtEingabe)
                if (auto* sia = dynamic_cast<TCustomLoadSIA*>(load)) sia->FKe = 0.9;
            Changed();
            break;
        case kPlattenrotation:
            // Loads other than the 2013 class have no slab rotation to store. For them the list
            // shows a default, and a choice made in it changes nothing.
            if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(load);
                sia2013 && value != sia2013->FPlattenrotation) {
                sia2013->FPlattenrotation = static_cast<TPlattenrotationType>(value);
                Changed();
            }
            break;
        default:
            break;
    }
}

void TBelastungEditoren2::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TLoadEU* load = LoadEU(Position());
    // The comparison with the model stops a click that brings no new state from being reported as
    // a change.
    if (!box || !load || Tag(box) != kErdbeben || box->isChecked() == load->FErdbebenbelastung) return;
    load->FErdbebenbelastung = box->isChecked();
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBelastung::TfrmEingabeBelastung(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TBelastungEditoren2>(aDataModule)) {
    // Creates the controls of all support types at once, in three groups: columns, walls and strip
    // foundations. Nothing is bound or translated here. InitEditoren fills the values,
    // LoadResourceStrings sets the texts and UpdateVisibilities picks the group and rows to show,
    // so the pointers set here must all be valid before those run.
    setObjectName(QStringLiteral("frmEingabeBelastung"));
    MakeWhite(this);
    hscMain = new TScreenTipController(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // Returns the layout so that rows can be added to it. The group's widget, which is what gets
    // shown and hidden, is fetched afterwards through parentWidget().
    const auto group = [&](const char* aName) {
        auto* g = new QWidget;
        g->setObjectName(QString::fromLatin1(aName));
        auto* layout = new QVBoxLayout(g);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(3);
        lgMain->addWidget(g);
        return layout;
    };
    QVBoxLayout* normal = group("lgBelastung");
    lgBelastung = normal->parentWidget();
    QVBoxLayout* wall = group("lgBelastungWand");
    lgBelastungWand = wall->parentWidget();
    QVBoxLayout* strip = group("lgBelastungStreifenfundament");
    lgBelastungStreifenfundament = strip->parentWidget();
    // a row of a label, a formula label (when aMarkup) and a number edit
    const auto row = [](QBoxLayout* aInto, const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                        TFormelEditor** aFormel, const char* aFormelName, const char* aMarkup,
                        TNumberEdit*& aEdit, const char* aEditName) {
        // The label and the edit are handed back through references to the page's members. When
        // aFormel is null the formula label is still created but the page keeps no pointer to it,
        // so its markup stays as given here. Rows whose symbol depends on the standard or the wall
        // side must pass a pointer for UpdateLabels.
        aLabel = MakePageLabel(aLabelName);
        TFormelEditor* formel = aMarkup ? MakePageFormel(aFormelName, aMarkup) : nullptr;
        if (aFormel) *aFormel = formel;
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(aInto, aGroup, aLabel, formel, aEdit);
    };
    lgDurchstanzlast =
        row(normal, "lgDurchstanzlast", lblDurchstanzlast, "lblDurchstanzlast", &feDurchstanzlast,
            "feDurchstanzlast", "{V}_{Ed}", edtDurchstanzlast, "edtDurchstanzlast");
    btnDurchstanzlast = new QPushButton(QStringLiteral("…"));
    btnDurchstanzlast->setObjectName(QStringLiteral("btnDurchstanzlast"));
    btnDurchstanzlast->setFixedSize(24, kPageRowHeight);
    // A click opens the punching-load dialog; the Tab key passes it by (it takes no typed value).
    btnDurchstanzlast->setFocusPolicy(Qt::NoFocus);
    // Index 1 puts the button directly behind the label, in front of the formula and the edit. The
    // cast relies on AddPageRow giving the row a horizontal box layout.
    static_cast<QHBoxLayout*>(lgDurchstanzlast->layout())->insertWidget(1, btnDurchstanzlast);
    connect(btnDurchstanzlast, &QPushButton::clicked, this, [this] { btnDurchstanzlastClick(); });
    lgLastschwingbreite =
        row(normal, "lgLastschwingbreite", lblLastschwingbreite, "lblLastschwingbreite", nullptr,
            "feLastschwingbreite", "{ΔV}_{Ed}", edtLastschwingbreite, "edtLastschwingbreite");
    lgBodenpressung = row(normal, "lgBodenpressung", lblBodenpressung, "lblBodenpressung", &feBodenpressung,
                          "feBodenpressung", "{σ}_{0d}", edtBodenpressung, "edtBodenpressung");
    lblBetaModus = MakePageLabel("lblBetaModus");
    cbBetaMode = new TComboEdit;
    cbBetaMode->setObjectName(QStringLiteral("cbBetaMode"));
    cbBetaMode->setFixedWidth(150);
    lgBetaModus = AddPageRow(normal, "lgBetaModus", lblBetaModus, nullptr, cbBetaMode);
    feBeta = MakePageFormel("feBeta", "{β}_{ }");
    edtBeta = MakePageNumberEdit("edtBeta");
    // This row has no label of its own because the mode row above it names the factor. Its formula
    // starts with a blank index and gets its real symbol from UpdateLabels.
    lgBeta = AddPageRow(normal, "lgBeta", nullptr, feBeta, edtBeta);
    lgEinspannmoment_Mx =
        row(normal, "lgEinspannmoment_Mx", lblEinspannmoment_Mx, "lblEinspannmoment_Mx", &feEinspannmoment_Mx,
            "feEinspannmoment_Mx", "{M}_{x}", edtEinspannmoment_Mx, "edtEinspannmoment_Mx");
    lgEinspannmoment_My =
        row(normal, "lgEinspannmoment_My", lblEinspannmoment_My, "lblEinspannmoment_My", &feEinspannmoment_My,
            "feEinspannmoment_My", "{M}_{y}", edtEinspannmoment_My, "edtEinspannmoment_My");
    lblPlattenrotation = MakePageLabel("lblPlattenrotation");
    cbPlattenrotation = new TComboEdit;
    cbPlattenrotation->setObjectName(QStringLiteral("cbPlattenrotation"));
    cbPlattenrotation->setFixedWidth(150);
    lgPlattenrotation =
        AddPageRow(normal, "lgPlattenrotation", lblPlattenrotation, nullptr, cbPlattenrotation);
    lgBiegemoment_msdx =
        row(normal, "lgBiegemoment_msdx", lblBiegemoment_msdx, "lblBiegemoment_msdx", nullptr,
            "feBiegemoment_msdx", "{m}_{sd.x}", edtBiegemoment_msdx, "edtBiegemoment_msdx");
    lgBiegemoment_msdy =
        row(normal, "lgBiegemoment_msdy", lblBiegemoment_msdy, "lblBiegemoment_msdy", nullptr,
            "feBiegemoment_msdy", "{m}_{sd.y}", edtBiegemoment_msdy, "edtBiegemoment_msdy");
    lgMomentennullpunkt_rsx =
        row(normal, "lgMomentennullpunkt_rsx", lblMomentennullpunkt_rsx, "lblMomentennullpunkt_rsx", nullptr,
            "feMomentennullpunkt_rsx", "{r}_{sx}", edtMomentennullpunkt_rsx, "edtMomentennullpunkt_rsx");
    lgMomentennullpunkt_rsy =
        row(normal, "lgMomentennullpunkt_rsy", lblMomentennullpunkt_rsy, "lblMomentennullpunkt_rsy", nullptr,
            "feMomentennullpunkt_rsy", "{r}_{sy}", edtMomentennullpunkt_rsy, "edtMomentennullpunkt_rsy");
    chkErdbebenbelastung = new TCheckEdit;
    chkErdbebenbelastung->setObjectName(QStringLiteral("chkErdbebenbelastung"));
    lgErdbebenbelastung = AddPageCheckRow(normal, "lgErdbebenbelastung", chkErdbebenbelastung);

    lgQuerkraft1 = row(wall, "lgQuerkraft1", lblQuerkraft1, "lblQuerkraft1", &feQuerkraft1, "feQuerkraft1",
                       "{v}_{Ed}", edtQuerkraft1, "edtQuerkraft1");
    lgQuerkraft2 = row(wall, "lgQuerkraft2", lblQuerkraft2, "lblQuerkraft2", &feQuerkraft2, "feQuerkraft2",
                       "{v}_{Ed}", edtQuerkraft2, "edtQuerkraft2");
    lgLastschwingbreite1 = row(wall, "lgLastschwingbreite1", lblLastschwingbreite1, "lblLastschwingbreite1",
                               &feLastschwingbreite1, "feLastschwingbreite1", "{Δv}_{Ed}",
                               edtLastschwingbreite1, "edtLastschwingbreite1");
    lgLastschwingbreite2 = row(wall, "lgLastschwingbreite2", lblLastschwingbreite2, "lblLastschwingbreite2",
                               &feLastschwingbreite2, "feLastschwingbreite2", "{Δv}_{Ed}",
                               edtLastschwingbreite2, "edtLastschwingbreite2");
    lgBodenpressung1 =
        row(wall, "lgBodenpressung1", lblBodenpressung1, "lblBodenpressung1", &feBodenpressung1,
            "feBodenpressung1", "{σ}_{0d}", edtBodenpressung1, "edtBodenpressung1");
    lgBodenpressung2 =
        row(wall, "lgBodenpressung2", lblBodenpressung2, "lblBodenpressung2", &feBodenpressung2,
            "feBodenpressung2", "{σ}_{0d}", edtBodenpressung2, "edtBodenpressung2");
    lgBewehrterBereich1 =
        row(wall, "lgBewehrterBereich1", lblBewehrterBereich1, "lblBewehrterBereich1", &feBewehrterBereich1,
            "feBewehrterBereich1", "{l}_{s}", edtBewehrterBereich1, "edtBewehrterBereich1");
    lgBewehrterBereich2 =
        row(wall, "lgBewehrterBereich2", lblBewehrterBereich2, "lblBewehrterBereich2", &feBewehrterBereich2,
            "feBewehrterBereich2", "{l}_{s}", edtBewehrterBereich2, "edtBewehrterBereich2");
    // The resistance is a result and not an input, so a label takes the place of the edit. Its
    // fixed width and right alignment line the number up with the edits in the rows above.
    lblWiderstand = MakePageLabel("lblWiderstand");
    feWiderstand = MakePageFormel("feWiderstand", "{v}_{Rd,c}");
    lblWiderstandResult = MakePageLabel("lblWiderstandResult");
    lblWiderstandResult->setFixedWidth(kPageEditWidth);
    lblWiderstandResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lgWiderstand = AddPageRow(wall, "lgWiderstand", lblWiderstand, feWiderstand, lblWiderstandResult);

    // The returned row widgets are not kept: these two rows are shown and hidden together with
    // their group, never singly.
    row(strip, "lgDurchstanzlastStreifenfundament", lblDurchstanzlastStreifenfundament,
        "lblDurchstanzlastStreifenfundament", nullptr, "feDurchstanzlastStreifenfundament", "{v}_{Ed}",
        edtDurchstanzlastStreifenfundament, "edtDurchstanzlastStreifenfundament");
    row(strip, "lgLastschwingbreiteStreifenfundament", lblLastschwingbreiteStreifenfundament,
        "lblLastschwingbreiteStreifenfundament", nullptr, "feLastschwingbreiteStreifenfundament", "{Δv}_{Ed}",
        edtLastschwingbreiteStreifenfundament, "edtLastschwingbreiteStreifenfundament");
    // The stretch takes up the spare height, so the visible rows stay together at the top when
    // others are hidden.
    lgMain->addStretch(1);
}

TfrmEingabeBelastung::~TfrmEingabeBelastung() = default;

// Works out the whole reaction in one go, returns the part for the model and keeps the part for
// the display under the same item. NotifyChange picks it up later, so the display follows the
// reaction as it was worked out here, before the caller goes on with the model part.
TModelReaction TfrmEingabeBelastung::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    TReaction reaction = Reaction(aItem, aPosition, PageState());
    fKept.Keep(aItem, reaction.Show);
    // The model part is a member of a local, which a plain return would copy. The move is needed
    // to avoid that.
    return std::move(reaction.Model);
}

// Binds just the controls of the group that fits the support. The three branches must match the
// groups Rows() makes visible, or the user would see edits holding old values or none. The strip
// foundation counts only under a wall: a column on one still uses the first branch.
void TfrmEingabeBelastung::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    TPZWPosition* position = Position();
    // Returns before painting is switched off, so an incomplete position can't leave the page with
    // its updates disabled.
    if (!position || !position->FStuetze || !position->FBeton) return;
    TBelastungEditoren2& e = *FEditoren;
    const TStuetzentyp typ = position->FStuetze->FTyp;
    setUpdatesEnabled(false);
    if (typ != stWandEinseitig && typ != stWandZweiseitig) {
        e.InitCxCheckBox(chkErdbebenbelastung, kErdbeben);
        e.InitCxCurrencyEdit(edtDurchstanzlast, kDurchstanzlast);
        e.InitCxCurrencyEdit(edtLastschwingbreite, kLastschwingbreite);
        e.InitCxCurrencyEdit(edtBodenpressung, kBodenpressung);
        e.InitCxCurrencyEdit(edtEinspannmoment_Mx, kEinspannmomentMx);
        e.InitCxCurrencyEdit(edtEinspannmoment_My, kEinspannmomentMy);
        e.InitCxCurrencyEdit(edtBiegemoment_msdx, kMsdx);
        e.InitCxCurrencyEdit(edtBiegemoment_msdy, kMsdy);
        e.InitCxCurrencyEdit(edtMomentennullpunkt_rsx, kRsx);
        e.InitCxCurrencyEdit(edtMomentennullpunkt_rsy, kRsy);
        InitEditorenKeBeta();
        e.InitCxComboBox(cbPlattenrotation, kPlattenrotation);
    } else if (position->FBeton->FBauteilposition == btStreifenFundament) {
        e.InitCxCurrencyEdit(edtDurchstanzlastStreifenfundament, kStreifenlast);
        e.InitCxCurrencyEdit(edtLastschwingbreiteStreifenfundament, kStreifenSchwingbreite);
    } else {
        e.InitCxCurrencyEdit(edtQuerkraft1, kQuerkraft1);
        e.InitCxCurrencyEdit(edtQuerkraft2, kQuerkraft2);
        e.InitCxCurrencyEdit(edtLastschwingbreite1, kLastschwingbreite1);
        e.InitCxCurrencyEdit(edtLastschwingbreite2, kLastschwingbreite2);
        e.InitCxCurrencyEdit(edtBodenpressung1, kBodenpressung1);
        e.InitCxCurrencyEdit(edtBodenpressung2, kBodenpressung2);
        e.InitCxCurrencyEdit(edtBewehrterBereich1, kBewehrterBereich1);
        e.InitCxCurrencyEdit(edtBewehrterBereich2, kBewehrterBereich2);
    }
    setUpdatesEnabled(true);
    // Comes after the binding, when every control of the page already has its content.
    HookControlHandlers(this);
}

// One edit and one box serve both standards, and the load's class decides which items they carry.
// Since CurrencyEditExit and ComboBoxChange go by the tag, this has to run again after the load
// changes its class. Otherwise a ke entry would still carry the beta item and be dropped.
void TfrmEingabeBelastung::InitEditorenKeBeta() {
    TPZWPosition* position = Position();
    if (!position) return;
    const TCustomLoad* load = position->FLoad.get();
    if (dynamic_cast<const TLoadEC2*>(load)) {
        FEditoren->InitCxCurrencyEdit(edtBeta, kBeta);
        FEditoren->InitCxComboBox(cbBetaMode, kBetaMode);
    } else if (dynamic_cast<const TCustomLoadSIA*>(load)) {
        FEditoren->InitCxCurrencyEdit(edtBeta, kKe);
        FEditoren->InitCxComboBox(cbBetaMode, kKeMode);
    }
}

// Rebinds this one edit, which brings in the stored pressure and limits worked out afresh from the
// slab, without touching the other edits.
void TfrmEingabeBelastung::InitEditorenBodenpressung() {
    FEditoren->InitCxCurrencyEdit(edtBodenpressung, kBodenpressung);
}

void TfrmEingabeBelastung::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    // Without a dialog, NotifyChange has nothing to forward. btnDurchstanzlastClick sets the
    // pointer only for as long as the dialog is open.
    FEingabeDurchstanzlast = nullptr;
    // The button carries an item of its own, separate from that of the punching-load edit beside
    // it.
    SetTag(btnDurchstanzlast, item::kDurchstanzlastUebernommen);
}

void TfrmEingabeBelastung::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = belastungtext;
    chkErdbebenbelastung->setText(ResText(t::kErdbeben));
    lblBodenpressung->setText(ResText(t::kBodenpressung));
    lblDurchstanzlast->setText(ResText(t::kDurchstanzlast));
    lblDurchstanzlastStreifenfundament->setText(ResText(t::kStreifenlast));
    lblEinspannmoment_Mx->setText(ResText(t::kEinspannmoment) + QStringLiteral(" X"));
    lblEinspannmoment_My->setText(ResText(t::kEinspannmoment) + QStringLiteral(" Y"));
    lblLastschwingbreite->setText(ResText(t::kLastschwingbreite));
    lblLastschwingbreiteStreifenfundament->setText(ResText(t::kLastschwingbreite));
    lblPlattenrotation->setText(ResText(t::kPlattenrotation));
    lblBiegemoment_msdx->setText(ResText(t::kBiegemoment) + QStringLiteral(" X"));
    lblBiegemoment_msdy->setText(ResText(t::kBiegemoment) + QStringLiteral(" Y"));
    lblMomentennullpunkt_rsx->setText(ResText(t::kMomentennullpunkt) + QStringLiteral(" X"));
    lblMomentennullpunkt_rsy->setText(ResText(t::kMomentennullpunkt) + QStringLiteral(" Y"));
    lblWiderstand->setText(ResText(t::kWiderstand));
    btnDurchstanzlast->setToolTip(ResText(t::kDurchstanzlastDialog));
    // Texts that depend on the standard or the support type are not fixed by the language alone.
    // They are set last, by the method that UpdateVisibilities also calls.
    UpdateLabels();
}

// Runs after a change of language and after each update of the visible rows, so it sets texts anew
// from the position and must not rely on what an earlier call left. The general symbols come
// first, and the wall branches then replace those that differ.
void TfrmEingabeBelastung::UpdateLabels() {
    const TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    namespace t = belastungtext;
    const TSymbols symbols = Symbols(position->Bemessungsvorschrift());
    // A standard without a text for the mode has no symbols of its own here, and the formulas keep
    // what they showed before.
    if (symbols.BetaModusText != 0) {
        lblBetaModus->setText(ResText(symbols.BetaModusText));
        feDurchstanzlast->SetFormel("{V}_{Ed}");
        feEinspannmoment_Mx->SetFormel(symbols.Einspannmoment_Mx);
        feEinspannmoment_My->SetFormel(symbols.Einspannmoment_My);
        feBeta->SetFormel(symbols.Beta);
        feBodenpressung->SetFormel("{σ}_{0d}");
        feQuerkraft1->SetFormel("{v}_{Ed,r}");
        feQuerkraft2->SetFormel("{v}_{Ed,l}");
        feWiderstand->SetFormel("{v}_{Rd,c}");
    }
    const TStuetzentyp typ = position->FStuetze->FTyp;
    // A wall with a slab on one side uses only the first edit of each pair, so its texts name no
    // side and its formulas drop the index r. This replaces the {v}_{Ed,r} set above.
    if (typ == stWandEinseitig) {
        lblQuerkraft1->setText(ResText(t::kQuerkraftWand));
        feQuerkraft1->SetFormel("{v}_{Ed}");
        lblLastschwingbreite1->setText(ResText(t::kLastschwingbreite));
        feLastschwingbreite1->SetFormel("{Δv}_{Ed}");
        lblBodenpressung1->setText(ResText(t::kBodenpressung));
        feBodenpressung1->SetFormel("{σ}_{0d}");
        lblBewehrterBereich1->setText(ResText(t::kBewehrterBereich));
        feBewehrterBereich1->SetFormel("{l}_{S}");
    } else if (typ == stWandZweiseitig) {
        const QString right = ' ' + ResText(t::kRechts);
        const QString left = ' ' + ResText(t::kLinks);
        lblQuerkraft1->setText(ResText(t::kQuerkraftWand) + right);
        lblQuerkraft2->setText(ResText(t::kQuerkraftWand) + left);
        feQuerkraft1->SetFormel("{v}_{Ed,r}");
        feQuerkraft2->SetFormel("{v}_{Ed,l}");
        lblLastschwingbreite1->setText(ResText(t::kLastschwingbreite) + right);
        lblLastschwingbreite2->setText(ResText(t::kLastschwingbreite) + left);
        feLastschwingbreite1->SetFormel("{Δv}_{Ed,r}");
        feLastschwingbreite2->SetFormel("{Δv}_{Ed,l}");
        lblBodenpressung1->setText(ResText(t::kBodenpressung) + right);
        lblBodenpressung2->setText(ResText(t::kBodenpressung) + left);
        feBodenpressung1->SetFormel("{σ}_{0d,r}");
        feBodenpressung2->SetFormel("{σ}_{0d,l}");
        lblBewehrterBereich1->setText(ResText(t::kBewehrterBereich) + right);
        lblBewehrterBereich2->setText(ResText(t::kBewehrterBereich) + left);
        feBewehrterBereich1->SetFormel("{l}_{S,r}");
        feBewehrterBereich2->SetFormel("{l}_{S,l}");
    }
    // the shear resistance of the slab along a wall, worked out for every support
    const auto* beton = dynamic_cast<const TBetonEU*>(position->FBeton.get());
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(position->FBewehrung.get());
    // Both must be of the EU classes, because the concrete values and FRhoX are read from them. If
    // either is not, the label keeps its last text. The depths are requested in millimetres
    // whatever unit the user has chosen, and the result is shown in kN/m.
    if (beton && bewehrung) {
        const double v = WandWiderstand(beton->Nutzhoehe(lu_mm), beton->FEinbindetiefe.GetValueIn(lu_mm),
                                        beton->fck(), beton->GammaMc(), bewehrung->FRhoX);
        lblWiderstandResult->setText(QString::fromStdString(
            FormatDisplayText(v, MakeNumberFormat(2, 0, 0, "kN/m", false, false), FormatSettings())));
    }
}

void TfrmEingabeBelastung::UpdateScreenTip() {
    namespace t = belastungtext;
    using P = TScreenTipPicture;
    const TScreenTip x{ResText(t::kEinspannmoment) + QStringLiteral(" X"), P::EinspannmomentX, 200};
    const TScreenTip y{ResText(t::kEinspannmoment) + QStringLiteral(" Y"), P::EinspannmomentY, 200};
    // The list type is spelled out because a label and an edit are of different classes, and a
    // braced list of the two has no common type the loop could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{lblEinspannmoment_Mx, edtEinspannmoment_Mx})
        hscMain->Link(w, x);
    for (QWidget* w : std::initializer_list<QWidget*>{lblEinspannmoment_My, edtEinspannmoment_My})
        hscMain->Link(w, y);
    const TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    const TStuetzentyp typ = position->FStuetze->FTyp;
    if (typ != stWandEinseitig && typ != stWandZweiseitig) return;
    // Only a foundation plate gets the foundation pictures. Every other slab position, and a
    // position without a slab, shows the ceiling variant.
    const bool plate = position->FBeton && position->FBeton->FBauteilposition == btFundamentPlatte;
    const TScreenTip wall =
        typ == stWandEinseitig
            ? TScreenTip{ResText(t::kWandEinseitig), plate ? P::FundamentWand1 : P::DeckeWand1, 200}
            : TScreenTip{ResText(t::kWandZweiseitig), plate ? P::FundamentWand2 : P::DeckeWand2, 275};
    hscMain->Link(edtQuerkraft1, wall);
    hscMain->Link(edtQuerkraft2, wall);
}

// A press on any control of the page, with whichever button and wherever it lands, brings up the
// view that belongs to the loads: their navigation group and the 2D plan.
void TfrmEingabeBelastung::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                            Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Belastung, gdBelastung,
                     ga2D_Draufsicht);
}

// The way back from the drawing to the page: clicking a moment arrow puts the focus on the edit
// for its axis. Other parts of the drawing are ignored.
void TfrmEingabeBelastung::ConstructionClicked(const TClickedConstruction& aClicked) {
    if (aClicked.SortOrder == sortorder::kMomentenpfeilX) FocusEdit(edtEinspannmoment_Mx);
    if (aClicked.SortOrder == sortorder::kMomentenpfeilY) FocusEdit(edtEinspannmoment_My);
}

void TfrmEingabeBelastung::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    // Takes the display part kept by ModelReaction for this item. The callback works it out from
    // the current position for a change that has none kept. Without a position an empty TShow is
    // used, so nothing below is triggered for the page.
    const TShow show =
        position ? fKept.Take(aLastChangedItem,
                              [&] { return Reaction(aLastChangedItem, *position, PageState()).Show; })
                 : TShow{};
    // LoadEU also returns null for a null position, so the order of the two tests protects the
    // access to FBeton.
    if (LoadEU(position) && position->FBeton) {
        if (show.InitEditoren) InitEditoren();
        // The two lengths are rebound before their notices appear, so the edit the notice points
        // at already shows the new value.
        if (show.Rsx) FEditoren->InitCxCurrencyEdit(edtMomentennullpunkt_rsx, kRsx);
        if (show.Rsy) FEditoren->InitCxCurrencyEdit(edtMomentennullpunkt_rsy, kRsy);
        if (show.RsxNotice) PagePrompts().Notice(edtMomentennullpunkt_rsx, belastungtext::kRsNeu);
        if (show.RsyNotice) PagePrompts().Notice(edtMomentennullpunkt_rsy, belastungtext::kRsNeu);
        if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
    }
    // Stands outside the test above, so an open dialog hears of the change even when the position
    // has no matching load or slab.
    if (FEingabeDurchstanzlast) FEingabeDurchstanzlast->ShowChange(show.Dialog);
}

void TfrmEingabeBelastung::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position) return;
    // The rules decide on all rows at once from the position. Painting is off while they are
    // applied, so the page doesn't flicker through half-changed states.
    const TRows rows = Rows(*position);
    setUpdatesEnabled(false);
    lgBelastung->setVisible(rows.Belastung);
    lgBelastungWand->setVisible(rows.BelastungWand);
    lgBelastungStreifenfundament->setVisible(rows.BelastungStreifenfundament);
    btnDurchstanzlast->setVisible(rows.BtnDurchstanzlast);
    lgEinspannmoment_Mx->setVisible(rows.Einspannmomente);
    lgEinspannmoment_My->setVisible(rows.Einspannmomente);
    lgBodenpressung->setVisible(rows.Bodenpressung);
    edtBeta->setEnabled(rows.BetaEnabled);
    lgBeta->setVisible(rows.Beta);
    lgLastschwingbreite->setVisible(rows.Lastschwingbreite);
    lgPlattenrotation->setVisible(rows.Plattenrotation);
    for (QWidget* g :
         {lgBiegemoment_msdx, lgBiegemoment_msdy, lgMomentennullpunkt_rsx, lgMomentennullpunkt_rsy})
        g->setVisible(rows.Biegemomente);
    lgErdbebenbelastung->setVisible(rows.Erdbeben);
    // The first rows for the shear force and its range are not listed, since they are needed
    // whenever the wall group is visible at all and simply follow it.
    lgQuerkraft2->setVisible(rows.Querkraft2);
    lgLastschwingbreite2->setVisible(rows.Lastschwingbreite2);
    lgBodenpressung1->setVisible(rows.Bodenpressung1);
    lgBodenpressung2->setVisible(rows.Bodenpressung2);
    lgBewehrterBereich1->setVisible(rows.BewehrterBereich1);
    lgBewehrterBereich2->setVisible(rows.BewehrterBereich2);
    lgWiderstand->setVisible(rows.Widerstand);
    setUpdatesEnabled(true);
    // The labels and tips depend on the support type just like the rows do, so they are renewed
    // with them. Fitting the parent comes last, because the height it needs depends on the rows
    // shown and on their texts.
    UpdateLabels();
    UpdateScreenTip();
    FitParentToContent();
}

void TfrmEingabeBelastung::btnDurchstanzlastClick() {
    auto dialog = CreateForm<TfrmEingabeDurchstanzlast>(fDataModule);
    // Passes on the page's own callback, so that redraws requested in the dialog reach the same
    // receiver as those of the page.
    dialog->OnSetGrafikUpdateAction = OnSetGrafikUpdateAction;
    dialog->Init();
    // Registered only after Init(), so changes reported through NotifyChange can't reach a dialog
    // that is still being set up.
    FEingabeDurchstanzlast = dialog.get();
    // Clears the pointer however the method is left, including by an exception from ShowModal().
    // Because it is declared after the dialog it is destroyed first, so NotifyChange never finds a
    // pointer to a dialog that is already being destroyed.
    struct TClear {
        TfrmEingabeDurchstanzlast*& Dialog;
        ~TClear() { Dialog = nullptr; }
    } clear{FEingabeDurchstanzlast};
    dialog->ShowModal();
}

}  // namespace pzw
