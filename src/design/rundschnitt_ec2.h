// The Eurocode 2 control perimeter: the chain at a given distance around a rectangular, round or
// oval column, a wall end, a wall corner, a continuous wall or a steel shear head, with the
// choice between interior, edge and corner shapes beside slab edges and the reduction of long
// sides to their effective lengths.
#pragma once

#include "parameter/custom_rundschnitt.h"
#include "parameter/domain_enums.h"

namespace pzw {

class TRundschnittEC2 : public TCustomRundschnitt {
    PZW_PERSIST_CLASS(TRundschnittEC2)
  public:
    TRundschnittEC2() = default;

    void InitRundschnitt(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, double Nutzhoehe,
                         double Radius, bool aIs6DSchnitt) override;
    // The interior rectangle around the head's plan size x by y (millimetres, negative as 0).
    void InitRundschnittStahlpilz(const TStahlpilz& aStahlpilz, const TCustomBeton& aBeton, double Nutzhoehe,
                                  double Radius, bool aIs6DSchnitt) override;
    void InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                       double Nutzhoehe, double Radius, bool aIs6DSchnitt) override;

    void InitKreis(double aDurchmesser, double aAbstand) override;
    // Also turns the edge set by whole quarter turns.
    void Rotate(double aAngle) override;
    // Also swaps the left and right edges.
    void Mirror() override;
    double GetGapStartAngle(const TAussparung& aGap, const TPoint3D& aBase) const override {
        return aGap.StartAngle_EC(aBase);
    }
    double GetGapEndAngle(const TAussparung& aGap, const TPoint3D& aBase) const override {
        return aGap.EndAngle_EC(aBase);
    }

    // The shapes, each on a cleared chain (A along x, B along y, R the distance, d the
    // effective depth, eA / eB the distances to a left / top slab edge, D a diameter).
    void InitRechteck(double R, double d, double B, double A);
    void InitRechteckRandOben(double eB, double R, double d, double B, double A);
    void InitRechteckRandLinks(double eA, double R, double d, double B, double A);
    void InitRechteckEcke(double eB, double eA, double R, double d, double B, double A);
    void InitKreisRand(double eB, double R, double d, double D);
    void InitKreisEcke(double eB, double eA, double R, double d, double D);
    void InitOval(double R, double d, double B, double A);
    void InitWandende(double R, double d, double C, double B);
    void InitWandecke(double R, double C);
    void InitWandEinseitig(double R, double d, double B, double A);
    void InitWandZweiseitig(double R, double d, double B, double A);

    // The slab edges the chain runs out to.
    TStuetzeRaenderSet Reander() const { return FReander; }

    TStuetzeRaenderSet FReander;

  protected:
    // Counted lengths of the x and y sides of an A x B rectangle and whether each is reduced.
    struct TSeiten {
        double Lx = 0, Ly = 0;
        bool rx = false, ry = false;
    };
    virtual TSeiten EffektiveSeiten(double A, double B, double d) const;
    // Whether an oval is reduced, and its counted length along the long axis.
    virtual bool IsOvalReduziert(double A, double B) const;
    virtual double OvalLaenge(double A, double B, double d) const;
    // The counted width of a wall end's face.
    virtual double WandendeBreite(double B, double d) const;

  private:
    class TWalker;
    struct TRechteckMass;

    TRechteckMass Mass(double R, double d, double B, double A) const;
    // Appends the steps aFirst .. aLast of the interior rectangle.
    static void RechteckSteps(TWalker& w, const TRechteckMass& m, int aFirst, int aLast);
    void AddRechteck(const TRechteckMass& m);
    void AddRechteckRandOben(const TRechteckMass& m, double eB);
    void AddRechteckRandLinks(const TRechteckMass& m, double eA);
    void AddRechteckEcke(const TRechteckMass& m, double eB, double eA);
    void AddKreisRandOben(double eB, double R, double D);
    void AddKreisEcke(double eB, double eA, double R, double D);
    void AddWandEinseitig(double R, double B, double A);
    void AddWandZweiseitig(double R, double B, double A);
    // Copies the chain of aSource.
    void TakeChain(const TCustomRundschnitt& aSource);
    void InitRechteckSpalte(const TCustomStuetze& aStuetze, double d, double R);
    void InitRund(const TCustomStuetze& aStuetze, double d, double R);
};

// The candidate chosen at one edge: 0 interior, 1 edge shape; and at a corner: 0 interior, 1 top
// edge, 2 left edge, 3 corner. The lines are the slab edges.
int ChooseRandShape(bool aAlwaysFlup, const TCustomRundschnitt& aInterior, const TCustomRundschnitt& aEdge,
                    const TPoint3D& aLine1, const TPoint3D& aLine2);
int ChooseEckShape(bool aAlwaysFlup, const TCustomRundschnitt* const aCandidates[4], const TPoint3D aTopLine[2],
                   const TPoint3D aLeftLine[2]);

}  // namespace pzw
