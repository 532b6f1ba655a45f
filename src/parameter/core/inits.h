// Default input values of the parameter classes, each in the current global display unit of
// its quantity: the first number when that unit is the US-customary one (in, in², psi, kip,
// kip-ft), else the second (mm, mm², N/mm², kN, kNm), unchanged for any other metric unit.
#pragma once

#include "units/quantities.h"

namespace pzw {

// Hands out a starting number for each input through parameterless static functions, grouped in
// one nested struct per topic. Each function passes a fixed pair of numbers to the private
// selector of its quantity, which compares that quantity's GlobalUnit at the time of the call and
// returns one of the two. The result is a bare double, so the caller has to read it in the unit
// that was global when it asked. Each quantity is tested on its own, so lengths can come back in
// inches while forces come back metric.
class TInits {
    static double ByLength(double aUS, double aMetric) {
        // Picks one of two literals and converts nothing: A_ gives 14 under lu_in and 350
        // otherwise, although 14 in is 355.6 mm. A number fetched earlier does not follow a later
        // change of unit.
        return TLengthValue::GlobalUnit == lu_in ? aUS : aMetric;
    }
    static double BySurface(double aUS, double aMetric) {
        return TSurfaceValue::GlobalUnit == su_in2 ? aUS : aMetric;
    }
    static double ByStress(double aUS, double aMetric) {
        return TStressValue::GlobalUnit == su_psi ? aUS : aMetric;
    }
    static double ByForce(double aUS, double aMetric) {
        return TForceValue::GlobalUnit == fu_kipf ? aUS : aMetric;
    }
    static double ByMoment(double aUS, double aMetric) {
        return TMomentValue::GlobalUnit == mu_kipfft ? aUS : aMetric;
    }

// Quantity is pasted onto By, so it must be Length, Surface, Stress, Force or Moment; another word
// fails to compile. The nested structs may call these private selectors because a nested class has
// access to its enclosing class.
#define PZW_INIT(Quantity, Name, US, Metric)     \
    static double Name() {                       \
        return TInits::By##Quantity(US, Metric); \
    }

  public:
    // The values are reached without an object, as in TInits::Stuetze::A_().
    TInits() = delete;

    struct Stuetze {
        PZW_INIT(Length, A_, 14, 350)
        PZW_INIT(Length, B_, 8, 200)
        PZW_INIT(Length, Breite_, 8, 200)
        PZW_INIT(Length, Durchmesser_, 16, 400)
        PZW_INIT(Length, Hoehe_, 12, 300)
        PZW_INIT(Length, Plattenbreite_, 50, 1000)
        PZW_INIT(Length, RandA_, 0, 0)
        PZW_INIT(Length, RandB_, 0, 0)
        PZW_INIT(Length, Thickness_, 12, 300)
        PZW_INIT(Length, Wanddicke_, 8, 200)
    };

    // The Surface entries here are zero in both systems, so their result does not depend on the
    // unit.
    struct Bewehrung {
        PZW_INIT(Length, Dintx_, 10, 250)
        PZW_INIT(Length, Dinty_, 10, 250)
        PZW_INIT(Length, Draufsicht_Offset_, 1, 25)
        PZW_INIT(Length, Draufsicht_Radius_, 0.6, 15)
        PZW_INIT(Length, Generic_ax_, 6, 150)
        PZW_INIT(Length, Generic_ay_, 6, 150)
        PZW_INIT(Length, Generic_dx_, 0.5, 8)
        PZW_INIT(Length, Generic_dy_, 0.5, 8)
        PZW_INIT(Length, Lagenabstand_, 0.2, 5)
        PZW_INIT(Surface, Mattenbewehrung_Asx_, 0, 0)
        PZW_INIT(Surface, Mattenbewehrung_Asy_, 0, 0)
        PZW_INIT(Length, sintx_, 12, 300)
        PZW_INIT(Length, sinty_, 12, 300)
        PZW_INIT(Surface, Stabbewehrung1_Asx_, 0, 0)
        PZW_INIT(Surface, Stabbewehrung1_Asy_, 0, 0)
        PZW_INIT(Length, Stabbewehrung1_ax_, 8, 200)
        PZW_INIT(Length, Stabbewehrung1_ay_, 8, 200)
        PZW_INIT(Length, Stabbewehrung1_dx_, 0, 20)
        PZW_INIT(Length, Stabbewehrung1_dy_, 0, 20)
        PZW_INIT(Surface, Stabbewehrung2_Asx_, 0, 0)
        PZW_INIT(Surface, Stabbewehrung2_Asy_, 0, 0)
        PZW_INIT(Length, Stabbewehrung2_ax_, 5, 5)
        PZW_INIT(Length, Stabbewehrung2_ay_, 5, 5)
        PZW_INIT(Length, Stabbewehrung2_dx_, 0, 0)
        PZW_INIT(Length, Stabbewehrung2_dy_, 0, 0)
    };

    // The y entries are signed and negative in both systems, so they must not be taken as plain
    // distances.
    struct Aussparung {
        PZW_INIT(Length, Circle_d_, 8, 200)
        PZW_INIT(Length, First_x_, 0, 0)
        PZW_INIT(Length, First_y_, -16, -400)
        PZW_INIT(Length, Next_Deltay_, -10, -250)
        PZW_INIT(Length, Rectangle_b_, 8, 200)
        PZW_INIT(Length, Rectangle_d_, 4, 100)
    };

    struct Beton {
        PZW_INIT(Length, BetondeckungOben_, 1, 25)
        PZW_INIT(Length, BetondeckungUnten_, 1, 25)
        PZW_INIT(Length, DeltaUaManuell_, 0, 0)
        PZW_INIT(Length, DeltaUKritManuell_, 0, 0)
        PZW_INIT(Length, EinbindetiefeEC_, 0, 0)
        PZW_INIT(Length, EinbindetiefeSIA_, 0.8, 20)
        PZW_INIT(Length, FugenbreiteElementDecke_, 0, 0)
        PZW_INIT(Length, Fugenbreite_, 0, 0)
        PZW_INIT(Length, FundamentUeberstand_x_, 24, 600)
        PZW_INIT(Length, FundamentUeberstand_y_, 24, 600)
        PZW_INIT(Length, Groesstkorn_, 1.25, 32)
        PZW_INIT(Length, Nutzhoehe_dx_, 8, 200)
        PZW_INIT(Length, Nutzhoehe_dy_, 8, 200)
        PZW_INIT(Length, Plattendicke_, 10, 250)
        PZW_INIT(Length, Schnitt2D_, 40, 1000)
        PZW_INIT(Length, Wandende_, 30, 750)
    };

    // Four quantities meet here, each following its own unit: with forces in kip and lengths in
    // mm, Vd_ gives 150 while Links_ gives 5000.
    struct Load {
        PZW_INIT(Length, BewehrterBereich_, 40, 1000)
        PZW_INIT(Stress, Bodenpressung_, 15, 0.1)
        PZW_INIT(Length, Links_, 200, 5000)
        PZW_INIT(Moment, Mx_, 0, 0)
        PZW_INIT(Moment, My_, 0, 0)
        PZW_INIT(Length, Oben_, 200, 5000)
        PZW_INIT(Length, Rechts_, 200, 5000)
        PZW_INIT(Length, Unten_, 200, 5000)
        PZW_INIT(Force, Vddyn_, 0, 0)
        PZW_INIT(Force, Vd_, 150, 700)
    };

    struct PZW {
        PZW_INIT(Length, AnkerZwischenabstand_, 1, 25)
    };

    struct Result {
        PZW_INIT(Length, MinGap_, 1, 25)
    };

#undef PZW_INIT
};

}  // namespace pzw
