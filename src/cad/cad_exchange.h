// The object model of a DWG/DXF exchange component, as far as the CAD kernel drives it: an
// application with documents, documents with their tables, blocks and model space, and the
// objects added to them. Every call reports failure by throwing TCadExchangeError, which ends an
// export. Points are three doubles; angles are radians unless a member says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "geometry/point3d.h"
#include "platform/file_faults.h"

namespace pzw {

// Fault() says why, for the user's message: the file could not be written (the kind of the
// operating system's error), or the drawing holds what the file format cannot hold.
class TCadExchangeError : public std::runtime_error {
  public:
    explicit TCadExchangeError(const std::string& aMessage, TFileFault aFault = TFileFault::FormatCannotHold)
        : std::runtime_error(aMessage), fFault(aFault) {}
    TFileFault Fault() const { return fFault; }

  private:
    TFileFault fFault;
};

using TCadPoint = std::array<double, 3>;
inline TCadPoint CadPoint(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}
// A header variable: 16-bit integers, reals or texts.
using TCadVariable = std::variant<std::int16_t, double, std::string>;

class ICadExchangeEntity {
  public:
    virtual ~ICadExchangeEntity() = default;
    virtual void SetLayer(const std::string& aName) = 0;
    virtual std::string Layer() const = 0;
    virtual void SetLinetype(const std::string& aName) = 0;
    virtual void SetLinetypeScale(double aScale) = 0;
    virtual double LinetypeScale() const = 0;
    // Visible is -1 (true) or 0 (false) on the component's side.
    virtual void SetVisible(bool aVisible) = 0;
    virtual void SetThickness(double aThickness) = 0;
    virtual void SetColor(int aColorIndex) = 0;
    virtual void SetNormal(const TCadPoint& aNormal) = 0;
    virtual void ScaleEntity(const TCadPoint& aBasePoint, double aFactor) = 0;
};

// A lightweight polyline of the exchange drawing: what it carries beyond the common values. The
// common values come from a virtual base, so an implementation may take them from its own entity
// class.
class ICadExchangeLWPolyline : public virtual ICadExchangeEntity {
  public:
    virtual void SetBulge(int aIndex, double aBulge) = 0;
    virtual void SetElevation(double aElevation) = 0;
    virtual void SetConstantWidth(double aWidth) = 0;
    virtual void SetClosed(bool aClosed) = 0;
};

// A single-line text of the exchange drawing (also the base of attributes): its insertion point
// lies in the object coordinates of its normal.
class ICadExchangeText : public virtual ICadExchangeEntity {
  public:
    // Radians.
    virtual void SetRotation(double aAngle) = 0;
    virtual void SetScaleFactor(double aWidthFactor) = 0;
    // Radians.
    virtual void SetObliqueAngle(double aAngle) = 0;
    // A style the drawing does not hold is written as "Standard".
    virtual void SetStyleName(const std::string& aName) = 0;
    // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit.
    virtual void SetHorizontalAlignment(int aAlignment) = 0;
    // 0 base line, 1 bottom, 2 middle, 3 top.
    virtual void SetVerticalAlignment(int aAlignment) = 0;
    // The second point of a justified text.
    virtual void SetTextAlignmentPoint(const TCadPoint& aPoint) = 0;
};

// An attribute definition of a block or an attribute of a block reference.
class ICadExchangeAttribute : public virtual ICadExchangeText {
  public:
    // Bit 1 invisible, 2 constant, 4 verify, 8 preset.
    virtual void SetMode(int aFlags) = 0;
};

// A multi-line text with formatting codes; the insertion point lies in the world.
class ICadExchangeMText : public virtual ICadExchangeEntity {
  public:
    // 1 top left to 9 bottom right.
    virtual void SetAttachmentPoint(int aPoint) = 0;
    // 1 left to right, 3 top to bottom, 5 by style.
    virtual void SetDrawingDirection(int aDirection) = 0;
    virtual void SetHeight(double aHeight) = 0;
    // Radians, about the normal.
    virtual void SetRotation(double aAngle) = 0;
    virtual void SetLineSpacingFactor(double aFactor) = 0;
};

// One group code of an object's raw DXF data with its value.
struct TCadGroupCode {
    std::int16_t Code = 0;
    std::variant<std::int16_t, std::int32_t, double, std::string> Value;
};
// Appends a code with its value (assigned in place: a braced temporary of the variant makes g++
// warn of a string it never reads).
template <class T>
void AddCode(std::vector<TCadGroupCode>& aCodes, std::int16_t aCode, const T& aValue) {
    aCodes.emplace_back();
    aCodes.back().Code = aCode;
    aCodes.back().Value = aValue;
}

// A hatch of the exchange drawing: boundary loops made of objects of the same block, the pattern
// as raw group codes.
class ICadExchangeHatch : public virtual ICadExchangeEntity {
  public:
    // 0 normal (every loop), 1 outermost, 2 ignore inner loops.
    virtual void SetHatchStyle(int aStyle) = 0;
    // A closed loop of lines, arcs, circles, ellipses or lightweight polylines of the same block.
    virtual void AppendLoop(const std::vector<ICadExchangeEntity*>& aObjects) = 0;
    // Works out the hatch's geometry after the loops changed.
    virtual void Evaluate() = 0;
    virtual void SetOrigin(const TCadPoint& aOrigin) = 0;
    // Radians.
    virtual void SetPatternAngle(double aAngle) = 0;
    // The hatch's data from the hatch style (75) on: pattern type, angle, scale, the pattern
    // definitions from 78 on, the seed points.
    virtual std::vector<TCadGroupCode> GroupCodes() const = 0;
    // Takes the codes back; the pattern definitions from the first 78 on replace the hatch's.
    virtual void SetGroupCodes(const std::vector<TCadGroupCode>& aCodes) = 0;
};

// The read side of an object of an exchange drawing: what the kernel reads back of it.
class ICadExchangeEntityData {
  public:
    virtual ~ICadExchangeEntityData() = default;
    virtual std::string LayerName() const = 0;
    virtual std::string LinetypeName() const = 0;
    virtual double LinetypeScaleValue() const = 0;
    // The colour number (256 by layer, 0 by block).
    virtual int ColorNumber() const = 0;
    virtual TCadPoint NormalValue() const = 0;
    virtual double ThicknessValue() const = 0;
};

class ICadExchangeLineData : public virtual ICadExchangeEntityData {
  public:
    virtual TCadPoint StartPoint() const = 0;
    virtual TCadPoint EndPoint() const = 0;
};

// The read side of a multi-line text.
class ICadExchangeMTextData : public virtual ICadExchangeEntityData {
  public:
    virtual std::string TextString() const = 0;
    // In the world coordinates.
    virtual TCadPoint InsertionPoint() const = 0;
    virtual double Height() const = 0;
    // The width of the text's box (its reference width).
    virtual double Width() const = 0;
    // 1 top left to 9 bottom right.
    virtual int AttachmentPoint() const = 0;
    // 1 left to right, 3 top to bottom, 5 by style.
    virtual int DrawingDirection() const = 0;
    // Radians, about the normal.
    virtual double Rotation() const = 0;
    virtual std::string StyleName() const = 0;
};

class ICadExchangeLWPolylineData : public virtual ICadExchangeEntityData {
  public:
    // x0, y0, x1, y1, ... in the polyline's object coordinates.
    virtual std::vector<double> Coordinates() const = 0;
    virtual double BulgeAt(int aIndex) const = 0;
    virtual double ElevationValue() const = 0;
    virtual bool IsClosed() const = 0;
    // The constant width of its segments.
    virtual double ConstantWidthValue() const { return 0; }
};

class ICadExchangeLayer {
  public:
    virtual ~ICadExchangeLayer() = default;
    virtual std::string Name() const = 0;
    virtual int Color() const = 0;
    // The line-weight enumeration: hundredths of a millimetre, -3 the default weight.
    virtual int Lineweight() const = 0;
    virtual bool LayerOn() const = 0;
    virtual void SetColor(int aColor) = 0;
    virtual void SetLineweight(int aWeight) = 0;
    virtual void SetLayerOn(bool aOn) = 0;
};

class ICadExchangeLayers {
  public:
    virtual ~ICadExchangeLayers() = default;
    virtual ICadExchangeLayer& Add(const std::string& aName) = 0;
    virtual int Count() const = 0;
    virtual ICadExchangeLayer& Item(int aIndex) = 0;
};

class ICadExchangeTextStyle {
  public:
    virtual ~ICadExchangeTextStyle() = default;
    virtual void SetBigFontFile(const std::string& aFile) = 0;
    virtual void SetHeight(double aHeight) = 0;
    virtual void SetLastHeight(double aHeight) = 0;
    // The value kept by the style, passed on unchanged.
    virtual void SetObliqueAngle(double aAngle) = 0;
    virtual void SetTextGenerationFlag(int aFlags) = 0;
    virtual void SetWidth(double aWidthFactor) = 0;
};

class ICadExchangeTextStyles {
  public:
    virtual ~ICadExchangeTextStyles() = default;
    virtual ICadExchangeTextStyle& Add(const std::string& aName) = 0;
};

// A line type with the pattern operations of the component's extended line-type interface.
class ICadExchangeLineType {
  public:
    virtual ~ICadExchangeLineType() = default;
    virtual void SetDescription(const std::string& aText) = 0;
    virtual void SetPatternLength(double aLength) = 0;
    virtual void SetNumDashes(int aCount) = 0;
    virtual int NumDashes() const = 0;
    virtual void SetDashLengthAt(int aIndex, double aLength) = 0;
    virtual void SetTextAt(int aIndex, const std::string& aText) = 0;
    virtual void SetShapeScaleAt(int aIndex, double aScale) = 0;
    virtual void SetShapeNumberAt(int aIndex, int aShape) = 0;
    // Degrees, as the pattern keeps them.
    virtual void SetShapeRotationAt(int aIndex, double aRotation) = 0;
    virtual void SetShapeOffsetAt(int aIndex, const std::array<double, 2>& aOffset) = 0;
};

class ICadExchangeLineTypes {
  public:
    virtual ~ICadExchangeLineTypes() = default;
    virtual ICadExchangeLineType& Add(const std::string& aName) = 0;
};

// A dimension of the exchange drawing (aligned, rotated or angular).
class ICadExchangeDimension : public virtual ICadExchangeEntity {
  public:
    // Radians.
    virtual void SetTextRotation(double aAngle) = 0;
};

// A leader of the exchange drawing.
class ICadExchangeLeader : public virtual ICadExchangeEntity {
  public:
    virtual void SetDimensionLineColor(int aColor) = 0;
    virtual void SetArrowheadSize(double aSize) = 0;
};

// The read side of a dimension: its properties and its raw DXF group codes (each code as often
// as the object carries it, in the object's order; points as TCadPoint values of 10, 11, ...).
class ICadExchangeDimensionData : public virtual ICadExchangeEntityData {
  public:
    virtual std::string TextOverride() const = 0;
    // Aligned: the rotation property; rotated: the text rotation (radians).
    virtual double Rotation() const = 0;
    virtual double TextRotation() const = 0;
    virtual TCadPoint TextPosition() const = 0;
    // Aligned and rotated dimensions.
    virtual TCadPoint ExtLine1Point() const = 0;
    virtual TCadPoint ExtLine2Point() const = 0;
    // Angular dimensions: the two lines.
    virtual TCadPoint ExtLine1StartPoint() const = 0;
    virtual TCadPoint ExtLine1EndPoint() const = 0;
    virtual TCadPoint ExtLine2StartPoint() const = 0;
    virtual TCadPoint ExtLine2EndPoint() const = 0;
    // The first value of a point group code; false when the object lacks it.
    virtual bool RawPoint(int aCode, TCadPoint& aPoint) const = 0;
    // 0 rotated (linear), 1 aligned, 2 angular of two lines; -1 another kind or not known.
    virtual int DimensionKind() const { return -1; }
    // A rotated dimension's angle of its dimension line (degrees).
    virtual double DimensionLineAngle() const { return 0; }
};

// The read side of a leader.
class ICadExchangeLeaderData : public virtual ICadExchangeEntityData {
  public:
    // 0 straight without arrowhead, 1 spline without, 2 straight with, 3 spline with.
    virtual int LeaderType() const = 0;
    // x, y, z of every vertex.
    virtual std::vector<double> Coordinates() const = 0;
    virtual TCadPoint Coordinate(int aIndex) const = 0;
    virtual int DimensionLineColor() const = 0;
};

// A block definition; the model space is one too.
class ICadExchangeBlock {
  public:
    virtual ~ICadExchangeBlock() = default;
    virtual std::string Name() const = 0;
    virtual TCadPoint Origin() const = 0;
    virtual int Count() const = 0;
    virtual ICadExchangeEntity& Item(int aIndex) = 0;
    virtual ICadExchangeEntity& AddPoint(const TCadPoint& aPoint) = 0;
    virtual ICadExchangeEntity& AddLine(const TCadPoint& aP1, const TCadPoint& aP2) = 0;
    virtual ICadExchangeEntity& AddCircle(const TCadPoint& aCenter, double aRadius) = 0;
    // Angles in radians, counter-clockwise.
    virtual ICadExchangeEntity& AddArc(const TCadPoint& aCenter, double aRadius, double aStartAngle,
                                       double aEndAngle) = 0;
    // An elliptic arc in world coordinates: the centre, the end of the major axis relative to the
    // centre (at right angles to the normal), the ratio of minor to major axis (0 < ratio <= 1)
    // and the start and end parameters (radians; 0 and 2 pi for a whole ellipse). The minor axis
    // runs along the normal times the major axis.
    virtual ICadExchangeEntity& AddEllipse(const TCadPoint& aCenter, const TCadPoint& aMajorAxis,
                                           double aRatio, double aStartParam, double aEndParam) = 0;
    // x0, y0, x1, y1, ... in the polyline's object coordinates.
    virtual ICadExchangeLWPolyline& AddLightWeightPolyline(const std::vector<double>& aCoordinates) = 0;
    // A filled quadrilateral by its corners in the drawing format's order (the third and fourth
    // corner crosswise).
    virtual ICadExchangeEntity& AddSolid(const TCadPoint& aP1, const TCadPoint& aP2, const TCadPoint& aP3,
                                         const TCadPoint& aP4) = 0;
    // A hatch: pattern type 0 user defined, 1 predefined; the predefined name "SOLID" fills.
    virtual ICadExchangeHatch& AddHatch(int aPatternType, const std::string& aPatternName,
                                        bool aAssociativity) = 0;
    // A single-line text at a point of the object coordinates of its normal, of a height.
    virtual ICadExchangeText& AddText(const std::string& aTextString, const TCadPoint& aInsertionPoint,
                                      double aHeight) = 0;
    // A multi-line text at a world point with a reference width (0: no wrapping).
    virtual ICadExchangeMText& AddMText(const TCadPoint& aInsertionPoint, double aWidth,
                                        const std::string& aText) = 0;
    // An attribute definition: height, mode flags, prompt, insertion point, tag, default value.
    virtual ICadExchangeAttribute& AddAttribute(double aHeight, int aMode, const std::string& aPrompt,
                                                const TCadPoint& aInsertionPoint, const std::string& aTag,
                                                const std::string& aValue) = 0;
    // An attribute of a block reference of this block (one InsertBlock made): tag and value,
    // at a point of the object coordinates of its normal, of a height.
    virtual ICadExchangeAttribute& AddReferenceAttribute(ICadExchangeEntity& aReference,
                                                         const std::string& aTag, const std::string& aValue,
                                                         const TCadPoint& aInsertionPoint,
                                                         double aHeight) = 0;
    // A reference to a block: scales and rotation (radians).
    virtual ICadExchangeEntity& InsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                            double aXScale, double aYScale, double aZScale, double aRotation,
                                            const std::string& aPassword) = 0;
    // A multiple insert of a block: scales, rotation (radians), rows, columns and spacings.
    // Dimensions and leaders; a drawing that cannot hold them throws TCadExchangeError.
    // An aligned dimension: the two extension-line origins and the text position.
    virtual ICadExchangeDimension& AddDimAligned(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                                 const TCadPoint& aTextPosition) {
        (void)aExtLine1, (void)aExtLine2, (void)aTextPosition;
        throw TCadExchangeError("this drawing holds no dimensions");
    }
    // A rotated dimension: origins, a point of the dimension line and its rotation (radians).
    virtual ICadExchangeDimension& AddDimRotated(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                                 const TCadPoint& aDimLineLocation, double aRotation) {
        (void)aExtLine1, (void)aExtLine2, (void)aDimLineLocation, (void)aRotation;
        throw TCadExchangeError("this drawing holds no dimensions");
    }
    // An angular dimension: vertex, an end point on each line and a point of the arc (text).
    virtual ICadExchangeDimension& AddDimAngular(const TCadPoint& aVertex, const TCadPoint& aFirstEnd,
                                                 const TCadPoint& aSecondEnd, const TCadPoint& aTextPoint) {
        (void)aVertex, (void)aFirstEnd, (void)aSecondEnd, (void)aTextPoint;
        throw TCadExchangeError("this drawing holds no dimensions");
    }
    // A leader through x, y, z of each point, without annotation, of a type 0 to 3.
    virtual ICadExchangeLeader& AddLeader(const std::vector<double>& aCoordinates, int aType) {
        (void)aCoordinates, (void)aType;
        throw TCadExchangeError("this drawing holds no leaders");
    }
    virtual ICadExchangeEntity& AddMInsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                                double aXScale, double aYScale, double aZScale,
                                                double aRotation, int aRows, int aColumns, double aRowSpacing,
                                                double aColumnSpacing, const std::string& aPassword) = 0;
};

class ICadExchangeBlocks {
  public:
    virtual ~ICadExchangeBlocks() = default;
    virtual ICadExchangeBlock& Add(const TCadPoint& aInsertionPoint, const std::string& aName) = 0;
};

class ICadExchangeDocument {
  public:
    virtual ~ICadExchangeDocument() = default;
    virtual ICadExchangeBlock& ModelSpace() = 0;
    virtual ICadExchangeBlocks& Blocks() = 0;
    virtual ICadExchangeLayers& Layers() = 0;
    virtual ICadExchangeLineTypes& LineTypes() = 0;
    virtual ICadExchangeTextStyles& TextStyles() = 0;
    virtual void SetVariable(const std::string& aName, const TCadVariable& aValue) = 0;
    virtual TCadVariable GetVariable(const std::string& aName) = 0;
    // Save-format codes 12/13, 24/25, 36/37, 48/49, 60/61: DWG/DXF of the 2000 to 2013 formats.
    virtual void SaveAs(const std::string& aFileName, int aFormat) = 0;
    virtual void Close() = 0;
};

class ICadExchangeApplication {
  public:
    virtual ~ICadExchangeApplication() = default;
    // A new drawing from no template; it becomes the active document.
    virtual ICadExchangeDocument& AddDocument() = 0;
    virtual ICadExchangeDocument& OpenDocument(const std::string& aFileName) = 0;
    virtual ICadExchangeDocument& ActiveDocument() = 0;
    virtual void ZoomExtents() = 0;
};

}  // namespace pzw
