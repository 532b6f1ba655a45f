// The numbers that tie the windows together, each once with its name: the items a change
// notification carries (the last changed item every window's NotifyChange gets) that the program
// sends itself or that more than one window reacts to, and the sort orders of the drawing's
// groups and of the constructions that pages and views find again. Each list is one macro, from
// which the named constants and the table of names (for the tests and for messages) are made, so
// that a number has one name. The editor ids that only their own page knows stay in the page's
// rules file.
#pragma once

#include <string_view>

namespace pzw {

// X(name, number) for every item with a fixed meaning.
#define PZW_ITEM_IDS(X)                                                                                 \
    X(kCalculate, 6)                        /* calculate again (start tab, result pages) */             \
    X(kInitEditoren, 7)                     /* re-initialise the editors of every page */               \
    X(kDesignCodeChanged, 9)                /* the design code of the current position changed */       \
    X(kColumnTypeChosen, 10)                /* a column type chosen on the start tab */                 \
    X(kMemberPositionChosen, 11)            /* a member position chosen on the start tab */             \
    X(kRebuildDrawing, 14)                  /* rebuild the drawing (project page) */                    \
    X(kRebuildAndResetDrawing, 15)          /* rebuild the drawing and fit it (start tab) */            \
    X(kCurrentPositionChanged, 30)          /* another position became current */                       \
    X(kPositionNameEdited, 31)              /* a position's name or quantity edited */                  \
    X(kSettingsConfirmed, 32)               /* the settings dialog confirmed */                         \
    X(kRailStringDragged, 171)              /* a rail string being dragged in the plan */               \
    X(kRailStringDropped, 172)              /* a rail string dropped in the plan */                     \
    X(kStuetzensituation, 1125)             /* the column situation set (edges of the slab) */          \
    X(kBewehrungNeu, 1321)                  /* the reinforcement must be recomputed */                  \
    X(kMattenAbgebrochen, 1502)             /* the mesh and bar dialog cancelled */                     \
    X(kDurchstanzlastUebernommen, 1503)     /* the punching load taken over */                          \
    X(kBewehrungBestaetigt, 1504)           /* the mesh and bar dialog confirmed */                     \
    X(kProjektdatenUebernommen, 1505)       /* the project data accepted */                             \
    X(kEinflusslaengePruefen, 1506)         /* the influence length to be reviewed */                   \
    X(kSchubtragfaehigkeitBestaetigt, 1507) /* the joint-shear dialog confirmed */                      \
    X(kPositionAdded, 2118)                 /* a position added */                                      \
    X(kPositionDuplicated, 2119)            /* a position duplicated */                                 \
    X(kPositionDeleted, 2120)               /* a position deleted */                                    \
    X(kPositionsReordered, 2121)            /* the positions reordered */                               \
    X(kStahlpilzVorhanden, 2201)            /* a steel shear head considered or not (chkIsVorhanden) */ \
    X(kStahlpilzAuflager, 2209)             /* the steel head's support changed */                      \
    X(kStahlpilzEingefuegt, 2303)           /* a steel shear head inserted after a ratio search */      \
    X(kStegabstandReduziert, 2304)          /* the web spacing reduced after a ratio search */          \
    X(kOpeningDragged, 5000)                /* an opening being dragged in the plan */                  \
    X(kOpeningDropped, 5001)                /* an opening dropped in the plan */

// X(name, number) for the sort orders of the drawing's groups and of the constructions found by
// more than one window.
#define PZW_SORT_ORDERS(X)                               \
    X(kGroupAnker, 401)                                  \
    X(kGroupAussparungen, 402)                           \
    X(kGroupBeton, 403)                                  \
    X(kGroupBewehrung, 404)                              \
    X(kGroupStatik, 405)                                 \
    X(kGroupSchubgittertraeger, 406)                     \
    X(kGroupMontagegittertraeger, 407)                   \
    X(kGroupStahlpilz, 408)                              \
    X(kGroupMassketten, 409)                             \
    X(kAussparung, 510)     /* an opening of the plan */ \
    X(kSchienenstrang, 539) /* a rail string of the plan */

namespace item {
#define PZW_ITEM_CONSTANT(aName, aNumber) inline constexpr int aName = aNumber;
PZW_ITEM_IDS(PZW_ITEM_CONSTANT)
// The first and last item of the design codes chosen on the start tab (101 bvGutachten ... 110).
inline constexpr int kDesignCodeChosenFirst = 101;
inline constexpr int kDesignCodeChosenLast = 110;
}  // namespace item

namespace sortorder {
PZW_SORT_ORDERS(PZW_ITEM_CONSTANT)
#undef PZW_ITEM_CONSTANT
}  // namespace sortorder

struct TNamedNumber {
    int Number;
    std::string_view Name;
};

#define PZW_NAMED_NUMBER(aName, aNumber) TNamedNumber{aNumber, #aName},
inline constexpr TNamedNumber kItemTable[] = {PZW_ITEM_IDS(PZW_NAMED_NUMBER)};
inline constexpr TNamedNumber kSortOrderTable[] = {PZW_SORT_ORDERS(PZW_NAMED_NUMBER)};
#undef PZW_NAMED_NUMBER

}  // namespace pzw
