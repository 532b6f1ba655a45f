// Why the short (F2) or the long report (F3) of a position cannot be made: the one answer the
// report keys and the print preview give, by the state of the position's current result.
#include <gtest/gtest.h>

#include <optional>

#include "app/report_refusal.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw::test {
namespace {

TEST(ReportRefusal, NamesWhyTheReportOfThePositionCannotBeMade) {
    struct TCase {
        const char* Name;
        TBemessungsvorschriftPZW Code;
        std::optional<TResultKind> Kind;  // none: no result at all
        bool ResultError;
        std::int32_t Short;  // the refusal of the short report, 0: it is made
        std::int32_t Long;
    };
    // 20037910 not calculated, 20037911 messages with errors, 20037912 no stud-rail solution with the
    // long report to show the checks, 20038421 no stud-rail solution and no report of it,
    // 20038420 no long report under the North American codes.
    const TCase cases[] = {
        {"eu_required", bvEC2, rkPZWErforderlich, false, 0, 0},
        {"eu_not_required", bvEC2, rkPZWNichtErforderlich, false, 0, 0},
        {"eu_no_result", bvEC2, std::nullopt, false, 20037910, 20037910},
        {"eu_not_calculated", bvEC2, rkNichtBerechnet, false, 20037910, 20037910},
        {"eu_not_possible", bvEC2, rkPZWNichtMoeglich, false, 20037912, 0},
        {"eu_rails_too_long", bvEC2, rkPZWLeistenZuLang, false, 20038421, 20038421},
        {"eu_no_arrangement", bvEC2, rkPZWKeineLeistenanordnung, false, 20038421, 20038421},
        {"eu_result_error", bvEC2, rkPZWErforderlich, true, 20037911, 20037911},
        // SIA 262:2003 counts only a design with studs as calculated.
        {"sia2003_not_required", bvSIA, rkPZWNichtErforderlich, false, 20037910, 20037910},
        {"sia2003_required", bvSIA, rkPZWErforderlich, false, 0, 0},
        {"us_required", bvACI318_11_US, rkPZWErforderlich, false, 0, 20038420},
        {"us_not_possible", bvACI318_11_SI, rkPZWNichtMoeglich, false, 20038421, 20038420},
        {"us_no_result", bvCSAA23_3_04_US, std::nullopt, false, 20037910, 20038420},
        {"us_result_error", bvCSAA23_3_04_SI, rkPZWErforderlich, true, 20037911, 20038420},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProject project;
        TPZWPosition* p = project.FPositions->NewPosition(c.Code);
        if (c.Kind) {
            if (p->IsBemessungsvorschriftUS()) {
                TResultUS* result = p->FResultListUS->AddResult();
                result->FResultKind = *c.Kind;
                p->FResultListUS->SetCurrentResult(result);
            } else {
                TCustomResultEU* result = p->FResultList->NewResult(c.Code, 400, 400, stEckig, 200);
                result->FResultKind = *c.Kind;
                p->FResultList->SetCurrentResult(result);
            }
        }
        if (c.ResultError) p->FPlausibilityList->AddPlausibility(2'900, ptError, pmtResult, "too long");
        EXPECT_EQ(ReportRefusalText(*p, rtKurz), c.Short);
        EXPECT_EQ(ReportRefusalText(*p, rtLang), c.Long);
        // The reports over several positions choose their positions themselves.
        EXPECT_EQ(ReportRefusalText(*p, rtSerienkurzausdruck), 0);
        EXPECT_EQ(ReportRefusalText(*p, rtAuschreibung), 0);
    }
}

}  // namespace
}  // namespace pzw::test
