// The pictures of the commands, galleries and lists, drawn at run time.
#pragma once

#include <QIcon>

#include "platform/language_texts.h"

namespace pzw {

enum class TPicture {
    Calculate,
    Rotate90,
    EdgeXNegative,
    EdgeX,
    EdgeY,
    EdgeYNegative,
    EdgeAll,
    Settings,
    Documents,
    SaveCad,
    ReleaseHistory,
    ShearCapacity,
    DesignCode,
    NewProject,
    OpenProject,
    SaveProject,
    SaveProjectAs,
    PrintPreview,
    Update,
    Language,
    Exit,
    Folder,
    ProjectFile,
    Pinned,
    Unpinned,
    DocumentFile,
    // column types (TStuetzentyp order)
    ColumnRectangular,
    ColumnRound,
    ColumnOval,
    WallEnd,
    WallCorner,
    WallOneSided,
    WallTwoSided,
    // slab types (TBauteilposition order)
    SolidSlab,
    ElementSlab,
    FoundationPlate,
    SingleFooting,
    StripFooting,
    // the button beside the mean effective depth that opens or closes the depths in x and y
    EffectiveDepth
};

QIcon Picture(TPicture aPicture);
// The picture of a column type or slab type by its ordinal.
QIcon ColumnTypePicture(int aType);
QIcon SlabTypePicture(int aType);
// The flag of a language's country.
QIcon LanguageFlag(TLanguageSelect aLanguage);

}  // namespace pzw
