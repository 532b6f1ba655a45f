// The stud-rail layout of a design result: rail strings (straight rows of rails laid outward
// from a reference point M in a direction Angle), their rails and the studs on the rails, with
// the counting and search queries, the collision tests, the spacer count and the string order.
// Lengths in mm, angles in degrees counter-clockwise from +x, plan coordinates (z = 0).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/point3d.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"
#include "persist/persist_lists.h"
#include "units/quantities.h"

namespace pzw {

class TSchienenstrang;
class TCustomRundschnitt;

// One headed stud.
class TAnker : public TCustomParameter {
    PZW_PERSIST_CLASS(TAnker)
  public:
    void Initialize() override {}
    void Assign(const TAnker& aSource);

    double FPosition = 0.0;        // from the start of its rail
    double FHeight = 0.0;          // stud length
    double FDurchmesserMax = 0.0;  // head diameter: the clear distance the collision tests demand
    TVerlegebereich FBereich = beC;
};

// The studs of a rail in creation order (outward along the rail); owns them.
class TAnkerList : public TObjectList<TAnker> {
    PZW_PERSIST_CLASS(TAnkerList)
  public:
    TAnker* NewAnker();
    void Assign(const TAnkerList& aSource);
    // The last stud of area C, or null.
    TAnker* GetLastAnkerC() const;
};

// One rail of a string.
class TAnkerschiene : public TCustomParameter {
    PZW_PERSIST_CLASS(TAnkerschiene)
  public:
    TAnkerschiene();

    // Width 30 mm, height 3 mm.
    void Initialize() override;
    // Studs, anchor type, start, length and the values of width and height; not the parent.
    void Assign(const TAnkerschiene& aSource);

    int AnchorCount() const { return static_cast<int>(FAnkerList->Count()); }
    int AnchorCountC() const;
    bool HasAnkerBereichC() const;
    bool HasAnkerBereichD() const;
    // The largest Start + stud position; 0 without studs.
    double GetMaxAbstandAnker() const;
    // Start along the parent string's direction.
    double GetXStart() const;
    double GetYStart() const;
    void UpdateAnchorLength(double aAnchorLength);

    TAnkerList& AnkerList() const { return *FAnkerList; }

    double FStart = 0.0;  // from the string's M along the string
    double FLength = 0.0;
    std::string FAnkertyp;  // the catalogue anchor's GUID as text
    std::unique_ptr<TAnkerList> FAnkerList;
    TLengthValue FWidth;
    TLengthValue FHeight;
    TSchienenstrang* FParentStrang = nullptr;  // back reference, never stored
};

// The rails of a string in order along it; owns them.
class TAnkerschienenList : public TObjectList<TAnkerschiene> {
    PZW_PERSIST_CLASS(TAnkerschienenList)
  public:
    // A new, initialised rail with this parent (may be null), appended.
    TAnkerschiene* NewRail(TSchienenstrang* aParent);
    void Assign(const TAnkerschienenList& aSource);
    int AnchorCount() const;
    int AnchorCountC() const;
    double GetMaxAbstandAnker() const;
    // Last stud of the last rail measured from the start of the first rail; 0 when the last
    // rail has no studs or there is no rail.
    double GetLastAnkerPosition() const;
};

// A straight row of rails.
class TSchienenstrang : public TCustomParameter {
    PZW_PERSIST_CLASS(TSchienenstrang)
  public:
    TSchienenstrang();

    void Initialize() override {}
    void Assign(const TSchienenstrang& aSource);

    TAnkerschienenList& SchienenList() const { return *FAnkerschienenList; }
    // Null without rails.
    TAnkerschiene* First() const;
    TAnkerschiene* Last() const;
    // Sum of the rail lengths.
    double Length() const;
    int AnchorCount() const { return FAnkerschienenList->AnchorCount(); }
    int AnchorCountC() const { return FAnkerschienenList->AnchorCountC(); }
    bool HasAnkerBereichC() const;
    bool HasAnkerBereichD() const;
    // Reach of the outermost stud from the first rail's start; 0 without rails.
    double GetMaxAbstandAnker() const;
    double GetDeltaAngle() const;
    double GetAngleLeft() const { return FAngle + GetDeltaAngle(); }
    double GetAngleRight() const { return FAngle - GetDeltaAngle(); }
    // The footprint: four corner points, not closed.
    TPointList ExtensionAsPointList() const;
    // Two consecutive studs (list order) closer than the first stud's head diameter.
    bool HasIntersectionAnchor() const;
    // A stud of this string and one of aItem closer than the larger of their head diameters.
    bool HasIntersectionAnchor(const TSchienenstrang& aItem) const;
    // The two rail axes cross anywhere but at this string's M.
    bool HasIntersectionRail(const TSchienenstrang& aItem) const;
    // Becomes an intermediate element and loses its first rail.
    void ConvertToZwischenStrang();
    void UpdateAnkerschienenParentStrang();
    void UpdateAnchorLength(double aAnchorLength);
    // The plan point at aDistance from M in the string's direction.
    TPoint3D PointAt(double aDistance) const;

    std::unique_ptr<TAnkerschienenList> FAnkerschienenList;
    double FWidth = 0.0;
    bool FValid = true;
    double FAngle = 0.0;
    bool FEinVerlegebereich = false;
    std::int32_t FGroupIndex = 0;
    std::int32_t FIndexVerlegebereich = 0;
    TLeistenanordnung FLeistenanordnung = leaAngular;
    TPoint3D FM;
    double FMaxAbstandC = 0.0;
    bool FStandardschiene = true;
};

// The order of the strings of a layout, by the arrangement of the left string: -1, 0 or 1.
class TStrangComparer {
  public:
    int Compare(const TSchienenstrang& aLeft, const TSchienenstrang& aRight) const;
};

// The strings of one result; owns them. The per-code lists add the spacing checks.
class TCustomSchienenstrangList : public TObjectList<TSchienenstrang> {
    PZW_PERSIST_CLASS(TCustomSchienenstrangList)
  public:
    TCustomSchienenstrangList() = default;
    TCustomSchienenstrangList(const TCustomSchienenstrangList&) = delete;
    TCustomSchienenstrangList& operator=(const TCustomSchienenstrangList&) = delete;

    // ---- spacing checks (the per-code lists override them) ----
    virtual double GetZulAbstandC(TBauteilposition aBauteilposition, double aNutzhoehe,
                                  double aPlattendicke) const;
    virtual double GetZulAbstandD(TBauteilposition aBauteilposition, double aNutzhoehe,
                                  double aPlattendicke) const;
    // Offending strings are appended to aSchienenstraenge (not owned, may be null).
    virtual TGeometryCheck GetGeometryCheckC(double aNutzhoehe, double aPlattendicke,
                                             TBauteilposition aBauteilposition,
                                             TLeistenanordnung aLeistenanordnung,
                                             TCustomRundschnitt& aRundschnitt,
                                             std::vector<TSchienenstrang*>* aSchienenstraenge);
    virtual TGeometryCheck GetGeometryCheckD(double aNutzhoehe, double aPlattendicke,
                                             TBauteilposition aBauteilposition,
                                             TLeistenanordnung aLeistenanordnung,
                                             TCustomRundschnitt& aRundschnitt,
                                             std::vector<TSchienenstrang*>* aSchienenstraenge);
    virtual bool CheckGeometrie(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                                TLeistenanordnung aLeistenanordnung,
                                std::vector<TSchienenstrang*>* aSchienenstraenge,
                                TCustomRundschnitt& aCustomRundschnitt, TGeometryCheck& aGeometryCheckC,
                                TGeometryCheck& aGeometryCheckD);
    // The verdict alone.
    bool CheckGeometrie(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                        TLeistenanordnung aLeistenanordnung, std::vector<TSchienenstrang*>* aSchienenstraenge,
                        TCustomRundschnitt& aCustomRundschnitt);
    // Spacers for the stud shank diameter (mm).
    virtual int AbstandhalterCount(double aAnkerdurchmesser) const;

    // ---- building ----
    TSchienenstrang* NewStrang(TLeistenanordnung aLeistenanordnung);
    void Assign(const TCustomSchienenstrangList& aSource);
    // Appends a copy of aValue (see the rules in the source) and returns it.
    TSchienenstrang* Duplicate(const TSchienenstrang& aValue);
    // Stable sort with TStrangComparer.
    void Sort();

    // ---- counting ----
    int AnchorCount() const;
    int AnchorCountC() const;
    int CountStandardSchienen() const;
    int CountZwischenelemente() const;
    int CountValid() const;

    // ---- searching (null when none) ----
    TSchienenstrang* FirstStandardschiene() const;
    TSchienenstrang* LastStandardschiene() const;
    TSchienenstrang* FirstZwischenelement() const;
    TSchienenstrang* LastZwischenelement() const;
    // First string at exactly 180 (left) or 0 degrees (right), standard or not.
    TSchienenstrang* FirstStandardschieneWandLinks() const;
    TSchienenstrang* FirstStandardschieneWandRechts() const;
    TSchienenstrang* GetStrangByAngle(double aAngle) const;
    // -1 for an empty list.
    int GetMaxGroupIndex() const;
    int GetMaxIndexVerlegebereich() const;
    double MaxLength() const;
    // Over the standard strings only; 0 when none.
    double GetMaxAbstandAnker() const;

    void TryConvert(const TSchienenstrang& aVorgaenger, TSchienenstrang& aItem,
                    const TSchienenstrang& aNachfolger, int aAnzahlLangeStraenge);
    void UpdateAnchorLength(double aAnchorLength);

    // ---- collisions; offenders are appended to aList (not owned) ----
    bool HasIntersectionsAnchor(std::vector<TSchienenstrang*>& aList) const;
    bool HasIntersectionsRails(std::vector<TSchienenstrang*>& aList) const;

  protected:
    // Numbers the strings by the groups of regular perimeter segments their axes cross; -1 for
    // none.
    void UpdateGroupIndex(const TCustomRundschnitt& aRundschnitt);
    // Exactly one distinct group index over the strings.
    bool HasSingleGroupIndex() const;
    // The largest distance between the measured studs of neighbouring strings in area C (D).
    double CalcMaxAbstandC(std::vector<TSchienenstrang*>* aList, TLeistenanordnung aLeistenanordnung,
                           const TCustomRundschnitt& aRundschnitt, double aLimit) const;
    double CalcMaxAbstandD(std::vector<TSchienenstrang*>* aList, TLeistenanordnung aLeistenanordnung,
                           const TCustomRundschnitt& aRundschnitt, double aLimit) const;
    // The checks with the permitted distances of the code: GetZulAbstandC (D) against
    // CalcMaxAbstandC (D); and both after the group numbering, with the verdict of both.
    TGeometryCheck CodeCheckC(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                              TLeistenanordnung aLeistenanordnung, const TCustomRundschnitt& aRundschnitt,
                              std::vector<TSchienenstrang*>* aSchienenstraenge) const;
    TGeometryCheck CodeCheckD(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                              TLeistenanordnung aLeistenanordnung, const TCustomRundschnitt& aRundschnitt,
                              std::vector<TSchienenstrang*>* aSchienenstraenge) const;
    bool CheckBoth(double aNutzhoehe, double aPlattendicke, TBauteilposition aBauteilposition,
                   TLeistenanordnung aLeistenanordnung, std::vector<TSchienenstrang*>* aSchienenstraenge,
                   TCustomRundschnitt& aRundschnitt, TGeometryCheck& aGeometryCheckC,
                   TGeometryCheck& aGeometryCheckD);
};

}  // namespace pzw
