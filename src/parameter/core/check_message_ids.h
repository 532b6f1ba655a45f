// The numbers of the check messages (TPlausibility::ID, 2000 and up), each once with its name: the
// input checks (app/global_plausibility.cpp) and the result checks (app/local_plausibility.cpp)
// raise them, the calculation and the pages look for them in a position's list. A number of its own
// vocabulary beside the items of parameter/core/item_ids.h, whose lattice-girder editors use some
// of the same numbers (2001 to 2013) for other things: a check message is always named here.
#pragma once

#include "parameter/core/item_ids.h"

namespace pzw {

// X(name, number) for every check message.
#define PZW_CHECK_MESSAGE_IDS(X)                                                                         \
    X(kStudSpacingAreaC, 2000)          /* the largest stud spacing in area C exceeded */                \
    X(kStudSpacingAreaD, 2001)          /* the largest stud spacing in area D exceeded */                \
    X(kStudsCollide, 2002)              /* studs of different rails collide */                           \
    X(kStrangAusserhalb, 2003)          /* a rail crosses an opening or an edge, or leaves its sector */ \
    X(kBiegebewehrungMinX, 2004)        /* the flexural reinforcement in x below the minimum */          \
    X(kBiegebewehrungMinY, 2005)        /* the flexural reinforcement in y below the minimum */          \
    X(kThinnerThanDepthAndCover, 2006)  /* slab or foundation thinner than depth and cover */            \
    X(kDepthOrEmbedding, 2008)          /* depth beyond the thickness, or the embedding beyond 0.4 h */  \
    X(kRailsAgainstReinforcement, 2009) /* check the rails against the flexural reinforcement */         \
    X(kRailsIntersect, 2010)            /* stud rails intersect */                                       \
    X(kOpeningOverlapsColumn, 2011)     /* an opening overlaps the column */                             \
    X(kConcreteGradeOutside, 2013)      /* the concrete grade outside C20/25 to C50/60 */                \
    X(kOptimisedPlacing, 2014)          /* optimised placing may save rails */                           \
    X(kManualReductionExtended, 2015)   /* manual perimeter reductions with the extended factor */       \
    X(kColumnPerimeter12d, 2016)        /* the column perimeter beyond 12 d */                           \
    X(kSpanRatioSimplified, 2017)       /* the span ratio outside the simplified factor's range */       \
    X(kFootingOverhangX, 2018)          /* the footing overhang in x outside its range */                \
    X(kFootingOverhangY, 2019)          /* the footing overhang in y outside its range */                \
    X(kFootingOverhangRatio, 2020)      /* the ratio of the footing overhangs outside 0.8 to 1.25 */     \
    X(kRailLengthIncreased, 2021)       /* the rail length increased for the element slab */             \
    X(kIntegrityDiameterX, 2022)        /* integrity reinforcement: bar diameter in x */                 \
    X(kIntegrityDiameterY, 2023)        /* integrity reinforcement: bar diameter in y */                 \
    X(kIntegritySpacingX, 2024)         /* integrity reinforcement: bar spacing in x */                  \
    X(kIntegritySpacingY, 2025)         /* integrity reinforcement: bar spacing in y */                  \
    X(kIntegrityNoFactor, 2026)         /* integrity reinforcement: no factor for the steel grade */     \
    X(kIntegrityLoad, 2027)             /* integrity reinforcement: the load beyond the resistance */    \
    X(kSpanRatioOrHeadSides, 2028)      /* span ratio for level 3, or the steel head's side b > a */     \
    X(kOpeningInSteelHead, 2030)        /* an opening lies in the steel head */                          \
    X(kSteelHeadPartialArea, 2032)      /* partial-area compression under the steel head governs */      \
    X(kReinforcementRatiosDiffer, 2033) /* the ratios in x and y differ by more than a factor of 5 */    \
    X(kWallTooShort, 2034)              /* the wall shorter than 5 times the slab thickness */           \
    X(kSteelHeadWebSpacingX, 2035)      /* the steel head's web spacing in x too large */                \
    X(kSteelHeadWebSpacingY, 2036)      /* the steel head's web spacing in y too large */                \
    X(kSteelHeadWebSpacingMinX, 2037)   /* the steel head's web spacing in x below 100 mm */             \
    X(kSteelHeadWebSpacingMinY, 2038)   /* the steel head's web spacing in y below 100 mm */             \
    X(kWallRailSpacing, 2039)           /* the rail spacing along the wall too large */                  \
    X(kRailsWithoutIntegrity, 2040)     /* without integrity reinforcement rails are required */         \
    X(kRailCountIncreased, 2041)        /* the number of rails increased for the element slab */         \
    X(kReinforcementRatioLimit, 2042)   /* the ratio beyond the largest the design may count */          \
    X(kAnchorBelowShortestStud, 2043)   /* the anchor length below the shortest stud */                  \
    X(kExtendedFactorHeadChosen, 2044)  /* extended factor: a chosen steel head must be set */           \
    X(kExtendedFactorHeadWidth, 2045)   /* extended factor: the steel head's width */                    \
    X(kGirdersAboveReinforcement, 2046) /* lattice girders higher than the space above the bars */       \
    X(kStudHeightBeyondCovers, 2047)    /* studs higher than the free height between the covers */       \
    X(kKeinErgebnis, 2050)              /* a result without a stud-rail solution */                      \
    X(kStoredInputFirst, 2100)          /* the first of the stored inputs' faults (2100 to 2199) */

namespace checkmessage {
#define PZW_CHECK_MESSAGE_CONSTANT(aName, aNumber) inline constexpr int aName = aNumber;
PZW_CHECK_MESSAGE_IDS(PZW_CHECK_MESSAGE_CONSTANT)
#undef PZW_CHECK_MESSAGE_CONSTANT
}  // namespace checkmessage

#define PZW_NAMED_NUMBER(aName, aNumber) TNamedNumber{aNumber, #aName},
inline constexpr TNamedNumber kCheckMessageTable[] = {PZW_CHECK_MESSAGE_IDS(PZW_NAMED_NUMBER)};
#undef PZW_NAMED_NUMBER
static_assert(EachNumberAndNameOnce(kCheckMessageTable),
              "a check message number or name comes twice in PZW_CHECK_MESSAGE_IDS");

}  // namespace pzw
