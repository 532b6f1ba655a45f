// The perimeters against an independent geometry library: python3 with shapely offsets the
// column outline, cuts it at the slab edge and shades it behind openings, and compares lengths
// and areas with the chains built here, exported as point lists.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "command_output.h"
#include "design/rundschnitt_ec2.h"
#include "missing_tool.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// Each case is one line split at blanks, so kind and name must hold none, and the field order must
// match what Write puts out. check allows rel times the larger of 1 and the expected value; the
// region checks expect 0, so their limit is 1e-4 of the outline's area as an absolute number. For
// an edge case the free edge, 2 (a + R) long, is taken off because u leaves it out. For an opening
// the wedge from the origin through its corners is cut out of the line. One failed check makes the
// exit code 1.
const char* const kScript = R"PY(
import math, sys
from shapely.geometry import LinearRing, MultiPoint, Polygon, box
from shapely.ops import unary_union

failures = 0
def check(what, ours, theirs, rel=1e-4):
    global failures
    if abs(ours - theirs) > rel * max(1.0, abs(theirs)):
        failures += 1
        print("FAIL %s: ours %.6f, shapely %.6f" % (what, ours, theirs))

for line in open(sys.argv[1]):
    f = line.split()
    kind, name = f[0], f[1]
    A, B, R, extra = (float(v) for v in f[2:6])
    u, area = float(f[6]), float(f[7])
    gap = [float(v) for v in f[8:12]]
    pts = [float(v) for v in f[12:]]
    pts = list(zip(pts[0::2], pts[1::2]))
    ours = Polygon(pts)
    a, b = A / 2, B / 2
    outline = box(-a, -b, a, b).buffer(R, resolution=512) if R > 0 else box(-a, -b, a, b)
    if kind == "interior":
        check(name + " area", area, outline.area)
        check(name + " length", u, outline.exterior.length)
        check(name + " same region", ours.symmetric_difference(outline).area, 0.0, 1e-4 * outline.area)
    elif kind == "edge":
        region = unary_union([outline.intersection(box(-1e7, -1e7, 1e7, b)), box(-a - R, b, a + R, b + extra)])
        check(name + " area", area, region.area)
        check(name + " same region", ours.symmetric_difference(region).area, 0.0, 1e-4 * region.area)
        check(name + " counted length", u, region.exterior.length - 2 * (a + R))
    elif kind == "gap":
        gx, gy, gw, gh = gap
        corners = [(gx - gw / 2, gy - gh / 2), (gx + gw / 2, gy - gh / 2), (gx + gw / 2, gy + gh / 2), (gx - gw / 2, gy + gh / 2)]
        far = [(1e7 * x / math.hypot(x, y), 1e7 * y / math.hypot(x, y)) for x, y in corners]
        wedge = MultiPoint([(0.0, 0.0)] + far).convex_hull
        check(name + " counted length", u, LinearRing(pts).difference(wedge).length)
sys.exit(1 if failures else 0)
)PY";

class PerimeterShapely : public PerimeterTest<TRundschnittEC2> {
  protected:
    // Writes one case in the order the script reads it. extra is the distance from the column face
    // to the slab edge in an edge case and 0 otherwise.
    void Write(std::ostream& out, const char* kind, const char* name, double A, double B, double R,
               double extra, const TCustomRundschnitt& r, const double gap[4] = nullptr) {
        // 17 significant digits bring a double back unchanged, so a difference found by the script
        // comes from the geometry and not from the text.
        out.precision(17);
        out << kind << ' ' << name << ' ' << A << ' ' << B << ' ' << R << ' ' << extra << ' ' << r.u() << ' '
            << r.A();
        // The four opening numbers are written even without an opening, as zeros, because the
        // script takes the points from field 12 on.
        for (int i = 0; i < 4; ++i) out << ' ' << (gap ? gap[i] : 0.0);
        for (const TPoint3D& p : r.AsArea()) out << ' ' << p.x << ' ' << p.y;
        out << '\n';
    }
};

TEST_F(PerimeterShapely, PerimetersAgainstShapely) {
    // Probes the interpreter alone. A python3 without shapely passes here and then fails the test,
    // since the failed import ends the script with a non-zero exit code.
    if (std::system("command -p python3 -c '' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is missing: the cross-check with shapely does not run");
    // The process id keeps test processes running side by side from overwriting each other's
    // files.
    const std::string dir = ::testing::TempDir() + "pzw_" + std::to_string(::getpid()) + "_";
    const std::string scriptPath = dir + "pzw_perimeter_shapely.py",
                      casesPath = dir + "pzw_perimeter_cases.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // python3 reads it.
    std::ofstream(scriptPath) << kScript;
    std::ofstream cases(casesPath);

    const struct {
        const char* name;
        double A, B, R;
    } columns[] = {{"square", 400, 400, 400}, {"rectangle", 300, 500, 250}, {"flat", 900, 500, 60}};
    for (const auto& c : columns) {
        TStuetzeEC2 s;
        Dimension(s, stEckig, c.A, c.B);
        // 6 d comes out one percent above A + B. For 300 x 500, d is 134.67 and 6 d is 808, which
        // leaves 808 - 300 = 508 for the side of 500. The script offsets the full outline, so a
        // shortened side would not compare.
        const double d = (c.A + c.B) / 6 * 1.01;  // no side is shortened
        Write(cases, "interior", c.name, c.A, c.B, c.R, 0, *Build(s, d, c.R));
        for (const double eB : {50.0, 120.0, 700.0}) {
            TRundschnittEC2 edge;
            // SetAlwaysFlup has to come first: at 700 the slab edge lies beyond R, and the script
            // expects the edge shape there too. Note that B is passed before A.
            edge.SetAlwaysFlup(true);
            edge.InitRechteckRandOben(eB, c.R, d, c.B, c.A);
            Write(cases, "edge", c.name, c.A, c.B, c.R, eB, edge);
        }
        const double gaps[][4] = {{0, c.B / 2 + c.R, 200, 150},
                                  {c.A / 2 + c.R, 0, 120, 300},  // across the direction 0
                                  {-c.A / 2 - c.R / 2, -c.B / 2 - c.R / 2, 250, 250},
                                  {100, c.B / 2 + c.R + 50, 500, 150}};
        for (const auto& g : gaps) {
            // The chain is built anew for each opening because IntersectGaps changes it. 3 d is
            // one percent above the longer side: 500 gives d = 168.33 and 3 d = 505.
            auto r = Build<TRundschnittSIA2013>(s, std::max(c.A, c.B) / 3 * 1.01, c.R);
            TAussparungList list;
            list.NewRect({g[0], g[1], 0}, g[2], g[3]);
            r->IntersectGaps(list, {}, true, false);
            ASSERT_TRUE(list[0].Valid()) << c.name;
            Write(cases, "gap", c.name, c.A, c.B, c.R, 0, *r, g);
        }
    }
    // Flushes the buffered lines; without it the script could read a truncated list of cases.
    cases.close();
    const std::string command = "command -p python3 '" + scriptPath + "' '" + casesPath + "' 2>&1";
    const testing::TCommandRun run = testing::RunShell(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

}  // namespace
}  // namespace pzw
