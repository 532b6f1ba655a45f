// Projects of calculated positions, as an office has them: every position calculated by the built
// libraries through the Calc command of the calculation controller (worker request, library call,
// take-over with the result choice and the result checks), so that its results hold every
// candidate with its rails and studs as the window keeps them. The project file tests and
// benchmarks open and save these.
//
// Needs the program's start-up as far as a run goes (design classes, catalogues installed as
// dmPZWDB(), metric units); the libraries are loaded from aLibraryDir.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "parameter/model/project.h"

namespace pzw::testing {

// The kinds of support of the mix: Eurocode 2 slabs (interior, edge with an opening, corner),
// an element slab, a foundation plate and a single footing, SIA 262:2013 with and without a
// steel head, SIA 262:2003 at an edge, the approval's wall and long column, ACI 318 (US units,
// interior and corner with openings) and CSA A23.3 (SI, edge).
enum class TOfficeKind : std::uint8_t {
    EC2Interior,
    EC2EdgeOpening,
    EC2Corner,
    EC2ElementSlab,
    EC2FoundationPlate,
    EC2SingleFooting,
    SIA2013,
    SIA2013Head,
    SIA2003Edge,
    ApprovalWall,
    ApprovalLongColumn,
    ACIInterior,
    ACICornerOpenings,
    CSAEdge,
};

// Every kind once, in the order of the enumeration.
std::span<const TOfficeKind> OfficeMix();

// The position of a kind; aVariant (0, 1, ...) steps its load, so that consecutive positions of
// a kind differ. The window accepts every one (no input error).
std::unique_ptr<TPZWPosition> OfficePosition(TOfficeKind aKind, int aVariant);

// A project of aCount positions, the kinds taken from aKinds in turn, each calculated by the
// Calc command; the first position is current. Distinct inputs are calculated at most
// aDistinct times per kind: further positions of a kind copy an earlier calculated one
// (DuplicatePosition, results included) under their own number. Raises std::runtime_error when
// a run is refused or fails.
std::unique_ptr<TProject> CalculatedProject(const std::filesystem::path& aLibraryDir,
                                            std::span<const TOfficeKind> aKinds, int aCount,
                                            int aDistinct = 1 << 30);

}  // namespace pzw::testing
