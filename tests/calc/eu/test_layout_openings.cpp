// Stud rails beside slab openings, through the built library: a layout shown as a design never
// puts a stud into an opening, in the angular and the half-orthogonal arrangement, at interior,
// edge and corner columns; where the chosen arrangement finds no room past the openings the
// result says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_eu_fixtures.h"
#include "parameter/metric_units_fixture.h"
#include "parameter/results/result_eu.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::TCalcModule;
using testing::TSlab;

// An opening: a rectangle w x h about (x, y), or a circle of diameter w when h is 0.
struct TOpening {
    double x, y, w, h;
};

// Strictly inside: a stud on the edge of an opening is not in it.
bool Inside(const TOpening& o, const TPoint3D& p) {
    if (o.h == 0) return std::hypot(p.x - o.x, p.y - o.y) < o.w / 2;
    return std::fabs(p.x - o.x) < o.w / 2 && std::fabs(p.y - o.y) < o.h / 2;
}

struct TPlace {
    const char* Name;
    TSlab Slab;
    std::vector<TOpening> Openings;
};

TSlab Column(TBemessungsvorschriftPZW aCode, TStuetzentyp aTyp, double a, double b,
             TStuetzeRaenderSet aRaender, double d, double h, double aVd, double aRho) {
    TSlab s;
    s.Code = aCode;
    s.Typ = aTyp;
    s.A = a;
    s.B = b;
    s.Raender = aRaender;
    s.d = d;
    s.h = h;
    s.Vd = aVd;
    s.Rho = aRho;
    return s;
}

// The places of the tests. The first is the edge column of the report that led here: 300 x 500
// at the right slab edge, h 240, d 200, C30/37, a 250 x 250 opening 400 mm beyond the inner
// (left) face, V_Ed 420 kN, rho 1.75 %.
const std::vector<TPlace>& Places() {
    static const std::vector<TPlace> places = {
        {"EC2 edge column, opening beyond the inner face",
         Column(bvEC2, stEckig, 300, 500, {srtRechts}, 200, 240, 420, 1.75),
         {{-150 - 400 - 125, 0, 250, 250}}},
        {"EC2 interior column, opening near a face",
         Column(bvEC2, stEckig, 400, 400, {}, 200, 250, 700, 1.0),
         {{200 + 150 + 100, 0, 200, 200}}},
        {"EC2 interior column, opening off a corner",
         Column(bvEC2, stEckig, 400, 400, {}, 200, 250, 700, 1.0),
         {{450, 450, 200, 200}}},
        {"EC2 corner column, opening beyond a free face",
         Column(bvEC2, stEckig, 400, 400, {srtRechts, srtOben}, 200, 250, 180, 1.0),
         {{-200 - 300 - 100, -50, 200, 300}}},
        {"EC2 interior round column, round opening",
         Column(bvEC2, stRund, 400, 400, {}, 200, 250, 600, 1.0),
         {{0, -550, 250, 0}}},
        {"SIA 262:2013 interior column, opening near a face",
         Column(bvSIA262_2013, stEckig, 400, 400, {}, 250, 300, 900, 1.0),
         {{200 + 200 + 125, 50, 250, 250}}},
    };
    return places;
}

class LayoutOpeningsTest : public MetricUnitsTest {
  protected:
    void SetUp() override {
        MetricUnitsTest::SetUp();
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }

    std::unique_ptr<TPZWPosition> Make(const TPlace& aPlace, TLeistenanordnung aAnordnung) {
        TSlab s = aPlace.Slab;
        s.Anordnung = aAnordnung;
        auto p = MakePosition(s);
        for (const TOpening& o : aPlace.Openings) {
            if (o.h == 0)
                p->FBeton->FAussparungen.NewCircle(TPoint3D{o.x, o.y, 0}, o.w);
            else
                p->FBeton->FAussparungen.NewRect(TPoint3D{o.x, o.y, 0}, o.w, o.h);
        }
        p->CalcSchnitte(TStahlpilzInfo{});
        return p;
    }

    // The studs of every candidate with strings laid, as a text per stud found in an opening.
    static std::vector<std::string> StudsInOpenings(const TResultListEU& aList,
                                                    const std::vector<TOpening>& aOpenings, int& aDesigned) {
        std::vector<std::string> found;
        aDesigned = 0;
        for (std::size_t k = 0; k < aList.Count(); ++k) {
            const TCustomResultEU& r = *aList[k];
            if (r.FResultKind != rkPZWErforderlich && r.FResultKind != rkPZWNichtErforderlich) continue;
            const TCustomSchienenstrangList& strings = *r.Stranglist();
            if (strings.Count() > 0) ++aDesigned;
            for (std::size_t i = 0; i < strings.Count(); ++i) {
                const TSchienenstrang& st = *strings[i];
                for (std::size_t j = 0; j < st.SchienenList().Count(); ++j) {
                    const TAnkerschiene& rail = *st.SchienenList()[j];
                    for (std::size_t a = 0; a < rail.AnkerList().Count(); ++a) {
                        const TPoint3D p = st.PointAt(rail.FStart + rail.AnkerList()[a]->FPosition);
                        for (const TOpening& o : aOpenings)
                            if (Inside(o, p))
                                found.push_back("candidate " + std::to_string(k) + ", string " +
                                                std::to_string(i) + ": stud at (" + std::to_string(p.x) +
                                                ", " + std::to_string(p.y) + ")");
                    }
                }
            }
        }
        return found;
    }

    TCalcModule fModule;
};

TEST_F(LayoutOpeningsTest, NoStudOfADesignLiesInAnOpening) {
    for (const TPlace& place : Places()) {
        for (const TLeistenanordnung anordnung : {leaAngular, leaHalfOrthogonal}) {
            SCOPED_TRACE(std::string(place.Name) +
                         (anordnung == leaAngular ? ", angular" : ", half-orthogonal"));
            auto p = Make(place, anordnung);
            TResultListEU list;
            ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
            int designed = 0;
            for (const std::string& stud : StudsInOpenings(list, place.Openings, designed))
                ADD_FAILURE() << stud;
            // Each arrangement still finds a design beside the opening.
            EXPECT_GT(designed, 0);
        }
    }
}

// A corner column (slab edges right and above) with an opening in front of each free face and
// one off the free corner: the shadows of the three leave no side or corner free from which a
// string perpendicular to the column could start, while the angular arrangement still finds its
// sectors between them. The half-orthogonal result says that its arrangement finds no room.
TEST_F(LayoutOpeningsTest, AnArrangementWithoutRoomPastTheOpeningsFails) {
    const TPlace place{"EC2 corner column, three openings",
                       Column(bvEC2, stEckig, 400, 400, {srtRechts, srtOben}, 200, 250, 110, 1.0),
                       {{-550, 0, 200, 200}, {0, -550, 200, 200}, {-480, -480, 200, 200}}};
    {
        auto p = Make(place, leaAngular);
        TResultListEU list;
        ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
        int designed = 0;
        for (const std::string& stud : StudsInOpenings(list, place.Openings, designed)) ADD_FAILURE() << stud;
        EXPECT_GT(designed, 0);
    }
    auto p = Make(place, leaHalfOrthogonal);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(list[k]->FResultKind, rkPZWKeineLeistenanordnungAussparung);
        EXPECT_EQ(list[k]->Stranglist()->Count(), 0u);
    }
}

}  // namespace
}  // namespace pzw
