// Our own DXF writer behind the exchange interface: a drawing is built in memory through the
// interface's collections and blocks and written as an ASCII DXF file of the 2000, 2004, 2007,
// 2010 or 2013 format (AC1015 to AC1027) when it is saved. A new drawing holds what every DXF
// reader expects: layer "0", the line types ByBlock, ByLayer and Continuous, the text style and
// the dimension style "Standard", model and paper space with their layouts. DWG files are made
// from the DXF text of the same version by the DWG writer (cad/dwg_writer.h); the DWG codes it
// does not write are refused before anything is written.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/cad_exchange.h"

namespace pzw {

class TDxfDocument;
class TDxfOut;

// A text value of a DXF file in UTF-8: before AC1021 (aUtf8 false) its bytes are in the code
// page ANSI_1252; in both, \U+XXXX escapes stand for their characters.
std::string DxfTextToUtf8(std::string_view aText, bool aUtf8);

// The DXF version text of a save-format code ("AC1015" for 13); empty for a DWG code or an
// unknown one.
std::string DxfVersionOfSaveFormat(int aFormat);
// A name as a DXF table entry or block may hold it: the characters < > / \ " : ; ? * | = ` and
// control characters become "_". The collections and entities store names in this form, and the
// document export reads block names back, so references stay consistent. Throws
// TCadExchangeError for an empty name (aWhat says of what).
std::string DxfSymbolName(const std::string& aName, const char* aWhat);
// True for the DWG codes 12, 24, 36, 48 and 60.
bool IsDwgSaveFormat(int aFormat);

// One edge of a hatch boundary as the object that bounds it keeps it: a line in world
// coordinates, an arc (radians, counter-clockwise) or a polyline in the object coordinates of its
// normal, an ellipse (world centre and major axis, parameters).
struct TDxfHatchEdge {
    enum TKind : std::uint8_t { heLine, heArc, heEllipse, hePolyline };
    TKind Kind = heLine;
    TCadPoint Normal{0, 0, 1};
    TCadPoint A{}, B{};
    TCadPoint Center{};
    double Radius = 0, Start = 0, End = 0;
    TCadPoint Major{};
    double Ratio = 1;
    std::vector<TCadPoint> Vertices;
    std::vector<double> Bulges;
};

// One entity of a drawing: the common properties of the interface and its own geometry.
class TDxfEntity : public virtual ICadExchangeEntity {
  public:
    void SetLayer(const std::string& aName) override { FLayer = DxfSymbolName(aName, "layer"); }
    std::string Layer() const override { return FLayer; }
    void SetLinetype(const std::string& aName) override { FLinetype = DxfSymbolName(aName, "line type"); }
    void SetLinetypeScale(double aScale) override { FLinetypeScale = aScale; }
    double LinetypeScale() const override { return FLinetypeScale; }
    void SetVisible(bool aVisible) override { FVisible = aVisible; }
    void SetThickness(double aThickness) override { FThickness = aThickness; }
    void SetColor(int aColorIndex) override;
    void SetNormal(const TCadPoint& aNormal) override;
    // Points, sizes and thickness scaled about the base point.
    void ScaleEntity(const TCadPoint& aBasePoint, double aFactor) override;

    const std::string& LinetypeName() const { return FLinetype; }
    int Color() const { return FColor; }
    bool Visible() const { return FVisible; }
    double Thickness() const { return FThickness; }
    const TCadPoint& Normal() const { return FNormal; }

    // The DXF type ("LINE") and subclass marker ("AcDbLine").
    virtual const char* DxfType() const = 0;
    virtual const char* DxfSubclass() const = 0;
    // The points of the entity, for scaling and the drawing's extents.
    virtual std::vector<TCadPoint*> Points() = 0;
    // The block an insert refers to; empty for other kinds.
    virtual std::string ReferencedBlock() const { return {}; }
    // What the drawing's extents take in, in world coordinates: by default the points.
    virtual std::vector<TCadPoint> ExtentPoints();

    // The groups after the subclass marker.
    virtual void WriteGeometry(TDxfOut& aOut) const = 0;
    // The edges the object gives a hatch boundary; false for a kind that cannot bound one.
    virtual bool HatchEdges(std::vector<TDxfHatchEdge>& aEdges) const {
        (void)aEdges;
        return false;
    }

  protected:
    // Lengths other than points and thickness (an insert's scales and spacings).
    virtual void ScaleSizes(double aFactor) { (void)aFactor; }
    // A world point in the coordinates the entity keeps its points in (its object coordinates for
    // circles, arcs and polylines).
    virtual TCadPoint InOwnCoordinates(const TCadPoint& aWorld) const { return aWorld; }

    std::string FLayer = "0";
    std::string FLinetype = "ByLayer";
    double FLinetypeScale = 1;
    bool FVisible = true;
    double FThickness = 0;
    int FColor = 256;
    TCadPoint FNormal{0, 0, 1};
};

class TDxfBlock : public ICadExchangeBlock {
  public:
    TDxfBlock(std::string aName, const TCadPoint& aOrigin) : FName(std::move(aName)), FOrigin(aOrigin) {}
    std::string Name() const override { return FName; }
    TCadPoint Origin() const override { return FOrigin; }
    int Count() const override { return static_cast<int>(FEntities.size()); }
    ICadExchangeEntity& Item(int aIndex) override;
    ICadExchangeEntity& AddPoint(const TCadPoint& aPoint) override;
    ICadExchangeEntity& AddLine(const TCadPoint& aStart, const TCadPoint& aEnd) override;
    ICadExchangeEntity& AddCircle(const TCadPoint& aCenter, double aRadius) override;
    ICadExchangeEntity& AddArc(const TCadPoint& aCenter, double aRadius, double aStartAngle,
                               double aEndAngle) override;
    // Throws TCadExchangeError for a major axis of no length, a ratio outside 0 < ratio <= 1 or a
    // value that is not finite.
    ICadExchangeEntity& AddEllipse(const TCadPoint& aCenter, const TCadPoint& aMajorAxis, double aRatio,
                                   double aStartParam, double aEndParam) override;
    // Throws TCadExchangeError for no vertex or an odd number of coordinates.
    ICadExchangeLWPolyline& AddLightWeightPolyline(const std::vector<double>& aCoordinates) override;
    ICadExchangeEntity& AddSolid(const TCadPoint& aP1, const TCadPoint& aP2, const TCadPoint& aP3,
                                 const TCadPoint& aP4) override;
    ICadExchangeEntity& AddMInsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                        double aXScale, double aYScale, double aZScale, double aRotation,
                                        int aRows, int aColumns, double aRowSpacing, double aColumnSpacing,
                                        const std::string& aPassword) override;
    ICadExchangeEntity& InsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                    double aXScale, double aYScale, double aZScale, double aRotation,
                                    const std::string& aPassword) override;
    // Throws TCadExchangeError for a height that is not above 0.
    ICadExchangeText& AddText(const std::string& aTextString, const TCadPoint& aInsertionPoint,
                              double aHeight) override;
    ICadExchangeMText& AddMText(const TCadPoint& aInsertionPoint, double aWidth,
                                const std::string& aText) override;
    ICadExchangeAttribute& AddAttribute(double aHeight, int aMode, const std::string& aPrompt,
                                        const TCadPoint& aInsertionPoint, const std::string& aTag,
                                        const std::string& aValue) override;
    // Throws TCadExchangeError when aReference is no block reference of this block.
    ICadExchangeAttribute& AddReferenceAttribute(ICadExchangeEntity& aReference, const std::string& aTag,
                                                 const std::string& aValue, const TCadPoint& aInsertionPoint,
                                                 double aHeight) override;
    // Dimensions with a geometry block drawn by the writer ("*D1", ...); a point that is not
    // finite throws TCadExchangeError.
    ICadExchangeDimension& AddDimAligned(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                         const TCadPoint& aTextPosition) override;
    ICadExchangeDimension& AddDimRotated(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                         const TCadPoint& aDimLineLocation, double aRotation) override;
    ICadExchangeDimension& AddDimAngular(const TCadPoint& aVertex, const TCadPoint& aFirstEnd,
                                         const TCadPoint& aSecondEnd, const TCadPoint& aTextPoint) override;
    // Throws TCadExchangeError for fewer than two points or a type outside 0 to 3.
    ICadExchangeLeader& AddLeader(const std::vector<double>& aCoordinates, int aType) override;
    // Pattern types 0 to 2; the name "SOLID" (any case) fills.
    ICadExchangeHatch& AddHatch(int aPatternType, const std::string& aPatternName,
                                bool aAssociativity) override;

    const std::vector<std::unique_ptr<TDxfEntity>>& Entities() const { return FEntities; }

  private:
    ICadExchangeEntity& Append(std::unique_ptr<TDxfEntity> aEntity);
    std::string FName;
    TCadPoint FOrigin;
    std::vector<std::unique_ptr<TDxfEntity>> FEntities;
};

struct TDxfLayer {
    std::string Name;
    int Color = 7;
    int Lineweight = -3;
    bool On = true;
};

class TDxfLayerItem : public ICadExchangeLayer {
  public:
    explicit TDxfLayerItem(std::string aName) { Data.Name = std::move(aName); }
    std::string Name() const override { return Data.Name; }
    int Color() const override { return Data.Color; }
    int Lineweight() const override { return Data.Lineweight; }
    bool LayerOn() const override { return Data.On; }
    void SetColor(int aColor) override;
    void SetLineweight(int aWeight) override;
    void SetLayerOn(bool aOn) override { Data.On = aOn; }
    TDxfLayer Data;
};

class TDxfLayers : public ICadExchangeLayers {
  public:
    TDxfLayers();
    ICadExchangeLayer& Add(const std::string& aName) override;
    int Count() const override { return static_cast<int>(FItems.size()); }
    ICadExchangeLayer& Item(int aIndex) override;
    // Null when the drawing has no layer of that name (names compare without regard to case).
    TDxfLayerItem* Find(const std::string& aName) const;
    const std::vector<std::unique_ptr<TDxfLayerItem>>& Items() const { return FItems; }

  private:
    std::vector<std::unique_ptr<TDxfLayerItem>> FItems;
};

struct TDxfTextStyle {
    std::string Name, BigFontFile;
    double Height = 0, LastHeight = 2.5, ObliqueAngle = 0, Width = 1;
    int GenerationFlags = 0;
};

class TDxfTextStyleItem : public ICadExchangeTextStyle {
  public:
    explicit TDxfTextStyleItem(std::string aName) { Data.Name = std::move(aName); }
    void SetBigFontFile(const std::string& aFile) override { Data.BigFontFile = aFile; }
    void SetHeight(double aHeight) override { Data.Height = aHeight; }
    void SetLastHeight(double aHeight) override { Data.LastHeight = aHeight; }
    void SetObliqueAngle(double aAngle) override { Data.ObliqueAngle = aAngle; }
    void SetTextGenerationFlag(int aFlags) override { Data.GenerationFlags = aFlags; }
    void SetWidth(double aWidthFactor) override { Data.Width = aWidthFactor; }
    TDxfTextStyle Data;
};

class TDxfTextStyles : public ICadExchangeTextStyles {
  public:
    TDxfTextStyles();
    ICadExchangeTextStyle& Add(const std::string& aName) override;
    const std::vector<std::unique_ptr<TDxfTextStyleItem>>& Items() const { return FItems; }

  private:
    std::vector<std::unique_ptr<TDxfTextStyleItem>> FItems;
};

// One element of a line-type pattern: a dash (positive), gap (negative) or dot (0), with an
// optional text placed in it.
struct TDxfDash {
    double Length = 0;
    std::string Text;
    double Scale = 1;
    int Shape = 0;
    double RotationDegrees = 0;
    double OffsetX = 0, OffsetY = 0;
};

struct TDxfLineType {
    std::string Name, Description;
    double PatternLength = 0;
    std::vector<TDxfDash> Dashes;
};

class TDxfLineTypeItem : public ICadExchangeLineType {
  public:
    explicit TDxfLineTypeItem(std::string aName) { Data.Name = std::move(aName); }
    void SetDescription(const std::string& aText) override { Data.Description = aText; }
    void SetPatternLength(double aLength) override { Data.PatternLength = aLength; }
    void SetNumDashes(int aCount) override;
    int NumDashes() const override { return static_cast<int>(Data.Dashes.size()); }
    void SetDashLengthAt(int aIndex, double aLength) override { Dash(aIndex).Length = aLength; }
    void SetTextAt(int aIndex, const std::string& aText) override { Dash(aIndex).Text = aText; }
    void SetShapeScaleAt(int aIndex, double aScale) override { Dash(aIndex).Scale = aScale; }
    void SetShapeNumberAt(int aIndex, int aShape) override { Dash(aIndex).Shape = aShape; }
    void SetShapeRotationAt(int aIndex, double aRotation) override {
        Dash(aIndex).RotationDegrees = aRotation;
    }
    void SetShapeOffsetAt(int aIndex, const std::array<double, 2>& aOffset) override;
    TDxfLineType Data;

  private:
    TDxfDash& Dash(int aIndex);
};

class TDxfLineTypes : public ICadExchangeLineTypes {
  public:
    TDxfLineTypes();
    ICadExchangeLineType& Add(const std::string& aName) override;
    const std::vector<std::unique_ptr<TDxfLineTypeItem>>& Items() const { return FItems; }
    bool Has(const std::string& aName) const;

  private:
    std::vector<std::unique_ptr<TDxfLineTypeItem>> FItems;
};

class TDxfBlocks : public ICadExchangeBlocks {
  public:
    ICadExchangeBlock& Add(const TCadPoint& aInsertionPoint, const std::string& aName) override;
    const std::vector<std::unique_ptr<TDxfBlock>>& Items() const { return FItems; }
    TDxfBlock* Find(const std::string& aName) const;

  private:
    std::vector<std::unique_ptr<TDxfBlock>> FItems;
};

class TDxfDocument : public ICadExchangeDocument {
  public:
    TDxfDocument();
    ICadExchangeBlock& ModelSpace() override { return FModel; }
    ICadExchangeBlocks& Blocks() override { return FBlocks; }
    ICadExchangeLayers& Layers() override { return FLayers; }
    ICadExchangeLineTypes& LineTypes() override { return FLineTypes; }
    ICadExchangeTextStyles& TextStyles() override { return FTextStyles; }
    // Header variables by name without the "$", in any case ("PDSize" is $PDSIZE).
    void SetVariable(const std::string& aName, const TCadVariable& aValue) override;
    TCadVariable GetVariable(const std::string& aName) override;
    // Writes the DXF or DWG file of the format (a temporary file renamed over aFileName); DWG
    // codes the DWG writer does not write and unknown codes are refused with TCadExchangeError
    // before any file is touched.
    void SaveAs(const std::string& aFileName, int aFormat) override;
    void Close() override {}

    // The file text of the format, as SaveAs writes it.
    std::string DxfText(int aFormat) const;
    // The extents of the model space's entities become $EXTMIN/$EXTMAX and the active view.
    void ZoomExtents();

  private:
    TDxfBlock FModel{"*Model_Space", {0, 0, 0}};
    TDxfBlocks FBlocks;
    TDxfLayers FLayers;
    TDxfLineTypes FLineTypes;
    TDxfTextStyles FTextStyles;
    std::map<std::string, TCadVariable> FVariables;  // upper-case names with "$"
    std::vector<std::string> FVariableOrder;
    TCadPoint FExtMin{0, 0, 0}, FExtMax{0, 0, 0};
    bool FHasExtents = false;
};

// The application of the writer: one drawing at a time.
class TDxfApplication : public ICadExchangeApplication {
  public:
    ICadExchangeDocument& AddDocument() override;
    // Reading DXF files is not offered; always throws TCadExchangeError.
    ICadExchangeDocument& OpenDocument(const std::string& aFileName) override;
    ICadExchangeDocument& ActiveDocument() override;
    void ZoomExtents() override;

  private:
    std::unique_ptr<TDxfDocument> FDocument;
};

}  // namespace pzw
