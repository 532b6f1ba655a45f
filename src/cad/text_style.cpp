/*
 * Maintains a drawing's text styles: numbering, copying, usage checks, guarded deletion and DXF
 * export. A style reaches its document only through the list passed to its constructor. The list
 * in turn looks after the document's CurrentStyle pointer, which refers to one of its own items
 * and so must be reset or protected whenever items go away.
 */
#include "cad/text_style.h"

#include "cad/cad_exchange.h"
#include "cad/document.h"

namespace pzw {

// The ID is drawn before the style has joined the list, so each new style should be added before
// the next is constructed.
TCAD_Style::TCAD_Style(const std::string& aName, TCAD_StyleList& aList)
    : FName(aName), FID(aList.GetLocalFree_StyleID()), FParentStyleList(&aList) {}

// Copies the name and ID as well but keeps this style's own parent list, so a copy within one list
// ends up sharing both identifiers with its source.
void TCAD_Style::assign(const TCAD_Style& aSource) {
    FName = aSource.FName;
    FHandle = aSource.FHandle;
    FID = aSource.FID;
    FStyleflag = aSource.FStyleflag;
    FHeight = aSource.FHeight;
    FWidthFactor = aSource.FWidthFactor;
    FObliqueAngle = aSource.FObliqueAngle;
    FTextGenerationFlag = aSource.FTextGenerationFlag;
    FLastHeight = aSource.FLastHeight;
    FPrimaryFontFileName = aSource.FPrimaryFontFileName;
    FBigFontFileName = aSource.FBigFontFileName;
}

bool TCAD_Style::IsStyleUsed() const {
    const TCAD_Document* doc = FParentStyleList->Document();
    if (!doc) return false;
    return doc->Floors.IsStyleUsed(FName) || doc->Blockliste.IsStyleUsed(FName);
}

void TCAD_Style::SaveToDXF(ICadExchangeTextStyles& aStyles) const {
    if (FName == "Standard") return;  // the drawing has its own
    ICadExchangeTextStyle& style = aStyles.Add(FName);
    style.SetBigFontFile(FBigFontFileName);
    style.SetHeight(FHeight);
    style.SetLastHeight(FLastHeight);
    style.SetObliqueAngle(FObliqueAngle);
    style.SetTextGenerationFlag(FTextGenerationFlag);
    style.SetWidth(FWidthFactor);
}

void TCAD_StyleList::Clear(bool aCreateStandardStyle) {
    // Reset before the items are freed, because the pointer would otherwise refer to a destroyed
    // style.
    if (FDocument && FDocument->CurrentStyle) FDocument->CurrentStyle = nullptr;
    ClearItems();
    if (!aCreateStandardStyle) return;
    TCAD_Style* standard = NewStyle("Standard");
    if (FDocument) FDocument->CurrentStyle = standard;
}

TCAD_Style* TCAD_StyleList::NewStyle(const std::string& aName) {
    return &Items(Add(std::make_unique<TCAD_Style>(aName, *this)));
}

bool TCAD_StyleList::Delete(int aIndex) {
    // The current style is compared by list position, found through its ID, which relies on IDs
    // being unique.
    const bool current =
        FDocument && FDocument->CurrentStyle && aIndex == IndexOfID(FDocument->CurrentStyle->ID());
    return EraseUnlessProtected(aIndex, aIndex == IndexOfName("Standard") || current, [this] {
        if (FDocument) FDocument->Warn(ctxCanNotDeleteStyle, "Can not delete style");
    });
}

void TCAD_StyleList::SaveToDXF(ICadExchangeTextStyles& aStyles) const {
    SaveEachToDXF(aStyles);
}

}  // namespace pzw
