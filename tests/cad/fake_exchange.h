// A recording stand-in for the DWG/DXF exchange component: every call is logged as one line of
// text ("Layers.Add(A)", "Layer[A].SetColor(1)") and call number FailAt (counted from 1) throws
// TCadExchangeError instead, so that tests can fail an export at any step.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cad/cad_exchange.h"

namespace pzw::test {

// The state shared by the fakes below. Each of them holds a reference X to one TFakeExchange, so
// calls on layers, blocks and entities end up in a single Log in the order they were made. The
// exchange must outlive the fakes that refer to it. A fake's method builds its line with Call,
// passes it to Hit, and as a rule changes its own state only after Hit has returned.
class TFakeExchange {
  public:
    std::vector<std::string> Log;
    // Zero switches failing off. With 3, two calls are logged and the third throws; as the Log
    // then stays at two entries, further calls throw as well until FailAt is changed or the Log is
    // cleared.
    int FailAt = 0;

    // Throws before logging, so the Log holds just the calls that went through. The failed call is
    // named in the exception text instead.
    void Hit(const std::string& aCall) {
        // The entries so far plus one is the number of the present call, counted from 1.
        if (FailAt > 0 && static_cast<int>(Log.size()) + 1 == FailAt)
            throw TCadExchangeError("exchange call failed: " + aCall);
        Log.push_back(aCall);
    }
    // Formats with the stream defaults: a bool becomes 1 or 0 and a double keeps six significant
    // digits, so 0.7853981633974483 is logged as 0.785398. Strings go in as they are, without
    // quotes or escapes.
    template <class... T>
    static std::string Call(const std::string& aName, const T&... aArgs) {
        std::ostringstream s;
        s << aName << "(";
        // Counts the arguments written: the first sees 0 and gets no comma. The fold over the
        // comma operator runs left to right, so 3, 4, 0 gives "(3,4,0)".
        int i = 0;
        ((s << (i++ ? "," : "") << aArgs), ...);
        s << ")";
        return s.str();
    }
};

// The properties common to drawing entities, logged under a prefix such as "Line". The prefix is
// the kind and not an identity: two lines both log as "Line.SetColor(5)", and only the position in
// the Log tells them apart.
class TFakeEntity : public ICadExchangeEntity {
  public:
    TFakeEntity(TFakeExchange& x, std::string aName) : X(x), Name(std::move(aName)) {}
    void SetLayer(const std::string& a) override { X.Hit(X.Call(Name + ".SetLayer", a)); }
    // A fixed answer that does not follow SetLayer. It is not logged either, so asking for it does
    // not move the call number that FailAt counts.
    std::string Layer() const override { return ""; }
    void SetLinetype(const std::string& a) override { X.Hit(X.Call(Name + ".SetLinetype", a)); }
    void SetLinetypeScale(double a) override { X.Hit(X.Call(Name + ".SetLinetypeScale", a)); }
    // Also fixed and not logged; a scale given to SetLinetypeScale shows up in the Log only.
    double LinetypeScale() const override { return 1; }
    void SetVisible(bool a) override { X.Hit(X.Call(Name + ".SetVisible", a)); }
    void SetThickness(double a) override { X.Hit(X.Call(Name + ".SetThickness", a)); }
    void SetColor(int a) override { X.Hit(X.Call(Name + ".SetColor", a)); }
    void SetNormal(const TCadPoint& a) override { X.Hit(X.Call(Name + ".SetNormal", a[0], a[1], a[2])); }
    void ScaleEntity(const TCadPoint& p, double f) override {
        X.Hit(X.Call(Name + ".ScaleEntity", p[0], p[1], p[2], f));
    }
    // A reference, so that const methods of the fakes can log too: constness of the fake does not
    // extend to the exchange.
    TFakeExchange& X;
    std::string Name;
};

// Adds the polyline's own setters to the common ones. The common setters are passed on to the
// member Common, which has the same name, so their log lines look just like those of a plain
// TFakeEntity with the prefix "LWPolyline".
class TFakeLWPolyline : public ICadExchangeLWPolyline {
  public:
    // Members are initialised in the order they are declared, so Common copies aName before Name
    // moves it away. Declaring Name ahead of Common would hand Common a moved-from string.
    TFakeLWPolyline(TFakeExchange& x, std::string aName) : Common(x, aName), X(x), Name(std::move(aName)) {}
    void SetLayer(const std::string& a) override { Common.SetLayer(a); }
    std::string Layer() const override { return Common.Layer(); }
    void SetLinetype(const std::string& a) override { Common.SetLinetype(a); }
    void SetLinetypeScale(double a) override { Common.SetLinetypeScale(a); }
    double LinetypeScale() const override { return Common.LinetypeScale(); }
    void SetVisible(bool a) override { Common.SetVisible(a); }
    void SetThickness(double a) override { Common.SetThickness(a); }
    void SetColor(int a) override { Common.SetColor(a); }
    void SetNormal(const TCadPoint& a) override { Common.SetNormal(a); }
    void ScaleEntity(const TCadPoint& p, double f) override { Common.ScaleEntity(p, f); }
    // The index is logged as given and not checked against the number of vertices: SetBulge(1,
    // 0.5) gives "LWPolyline.SetBulge(1,0.5)".
    void SetBulge(int i, double b) override { X.Hit(X.Call(Name + ".SetBulge", i, b)); }
    void SetElevation(double a) override { X.Hit(X.Call(Name + ".SetElevation", a)); }
    void SetConstantWidth(double a) override { X.Hit(X.Call(Name + ".SetConstantWidth", a)); }
    void SetClosed(bool a) override { X.Hit(X.Call(Name + ".SetClosed", a)); }
    TFakeEntity Common;
    TFakeExchange& X;
    std::string Name;
};

// A hatch built like the polyline above: common properties go through Common, the hatch calls are
// logged here. Loops and group codes are logged but not stored.
class TFakeHatch : public ICadExchangeHatch {
  public:
    // Common must stay declared before Name here too, since it copies the string that Name then
    // takes over.
    TFakeHatch(TFakeExchange& x, std::string aName) : Common(x, aName), X(x), Name(std::move(aName)) {}
    void SetLayer(const std::string& a) override { Common.SetLayer(a); }
    std::string Layer() const override { return Common.Layer(); }
    void SetLinetype(const std::string& a) override { Common.SetLinetype(a); }
    void SetLinetypeScale(double a) override { Common.SetLinetypeScale(a); }
    double LinetypeScale() const override { return Common.LinetypeScale(); }
    void SetVisible(bool a) override { Common.SetVisible(a); }
    void SetThickness(double a) override { Common.SetThickness(a); }
    void SetColor(int a) override { Common.SetColor(a); }
    void SetNormal(const TCadPoint& a) override { Common.SetNormal(a); }
    void ScaleEntity(const TCadPoint& p, double f) override { Common.ScaleEntity(p, f); }
    void SetHatchStyle(int a) override { X.Hit(X.Call(Name + ".SetHatchStyle", a)); }
    // Logs only the number of entities, so a boundary of four edges gives "Hatch.AppendLoop(4)".
    // Which entities they are has to be seen from the calls that added them.
    void AppendLoop(const std::vector<ICadExchangeEntity*>& a) override {
        X.Hit(X.Call(Name + ".AppendLoop", a.size()));
    }
    void Evaluate() override { X.Hit(Name + ".Evaluate()"); }
    void SetOrigin(const TCadPoint& a) override { X.Hit(X.Call(Name + ".SetOrigin", a[0], a[1], a[2])); }
    void SetPatternAngle(double a) override { X.Hit(X.Call(Name + ".SetPatternAngle", a)); }
    // The codes a new hatch holds: style, type, angle, scale, double, no definitions, no seeds.
    std::vector<TCadGroupCode> GroupCodes() const override {
        // Logged although it only reads, so it counts as a step at which FailAt can strike.
        X.Hit(Name + ".GroupCodes()");
        std::vector<TCadGroupCode> codes;
        // The same list on each call, whatever SetGroupCodes was given before.
        for (const auto& [code, value] : std::vector<std::pair<int, double>>{
                 {75, 0}, {76, 0}, {52, 0}, {41, 1}, {77, 0}, {78, 0}, {98, 0}})
            AddCode(codes, static_cast<std::int16_t>(code), value);
        return codes;
    }
    // Writes the whole list as one log line, in the order given and separated by blanks: code 75
    // with 0 and code 76 with 1 give "Hatch.SetGroupCodes(75=0 76=1)". An empty list gives empty
    // brackets.
    void SetGroupCodes(const std::vector<TCadGroupCode>& a) override {
        std::ostringstream call;
        call << Name << ".SetGroupCodes(";
        for (std::size_t i = 0; i < a.size(); ++i) {
            call << (i ? " " : "") << a[i].Code << "=";
            // The generic lambda is compiled for each type the value can hold, so each of them
            // must be writable to a stream.
            std::visit([&](const auto& v) { call << v; }, a[i].Value);
        }
        X.Hit(call.str() + ")");
    }
    TFakeEntity Common;
    TFakeExchange& X;
    std::string Name;
};

// A text, attribute or multi-line text: every setter is logged; the values set are kept too, so
// that tests can compare them exactly.
class TFakeText : public ICadExchangeAttribute, public ICadExchangeMText {
  public:
    // Copy first, move second, as in the polyline: Common has to be declared before Name.
    TFakeText(TFakeExchange& x, std::string aName) : Common(x, aName), X(x), Name(std::move(aName)) {}
    void SetLayer(const std::string& a) override { Common.SetLayer(a); }
    std::string Layer() const override { return Common.Layer(); }
    void SetLinetype(const std::string& a) override { Common.SetLinetype(a); }
    void SetLinetypeScale(double a) override { Common.SetLinetypeScale(a); }
    double LinetypeScale() const override { return Common.LinetypeScale(); }
    void SetVisible(bool a) override { Common.SetVisible(a); }
    void SetThickness(double a) override { Common.SetThickness(a); }
    void SetColor(int a) override { Common.SetColor(a); }
    void SetNormal(const TCadPoint& a) override { Common.SetNormal(a); }
    void ScaleEntity(const TCadPoint& p, double f) override { Common.ScaleEntity(p, f); }
    void SetRotation(double a) override {
        // The one setter here that keeps its value besides logging it, because the Log rounds to
        // six digits: 0.5235987755982988 appears there as 0.523599. It is stored before Hit, so it
        // changes even when the call is made to fail.
        Rotation = a;
        X.Hit(X.Call(Name + ".SetRotation", a));
    }
    void SetScaleFactor(double a) override { X.Hit(X.Call(Name + ".SetScaleFactor", a)); }
    void SetObliqueAngle(double a) override { X.Hit(X.Call(Name + ".SetObliqueAngle", a)); }
    void SetStyleName(const std::string& a) override { X.Hit(X.Call(Name + ".SetStyleName", a)); }
    void SetHorizontalAlignment(int a) override { X.Hit(X.Call(Name + ".SetHorizontalAlignment", a)); }
    void SetVerticalAlignment(int a) override { X.Hit(X.Call(Name + ".SetVerticalAlignment", a)); }
    void SetTextAlignmentPoint(const TCadPoint& a) override {
        X.Hit(X.Call(Name + ".SetTextAlignmentPoint", a[0], a[1], a[2]));
    }
    void SetMode(int a) override { X.Hit(X.Call(Name + ".SetMode", a)); }
    void SetAttachmentPoint(int a) override { X.Hit(X.Call(Name + ".SetAttachmentPoint", a)); }
    void SetDrawingDirection(int a) override { X.Hit(X.Call(Name + ".SetDrawingDirection", a)); }
    void SetHeight(double a) override { X.Hit(X.Call(Name + ".SetHeight", a)); }
    void SetLineSpacingFactor(double a) override { X.Hit(X.Call(Name + ".SetLineSpacingFactor", a)); }
    TFakeEntity Common;
    TFakeExchange& X;
    std::string Name;
    double Rotation = 0;
};

// A block, or the model space, that owns what is added to it. The objects sit behind unique_ptr,
// so the references handed out stay valid while the lists grow. Polylines, hatches and texts have
// lists of their own; Count and Item cover Entities only.
class TFakeBlock : public ICadExchangeBlock {
  public:
    TFakeBlock(TFakeExchange& x, std::string aName, TCadPoint aOrigin)
        : X(x), FName(std::move(aName)), FOrigin(aOrigin) {}
    std::string Name() const override {
        // This getter is logged, unlike Origin and Count. The log lines of the block itself use
        // FName directly, so that they add no further entries.
        X.Hit("Block[" + FName + "].Name()");
        return FName;
    }
    TCadPoint Origin() const override { return FOrigin; }
    int Count() const override { return static_cast<int>(Entities.size()); }
    // An index out of range, a negative one included, makes at() throw std::out_of_range rather
    // than TCadExchangeError.
    ICadExchangeEntity& Item(int i) override { return *Entities.at(static_cast<std::size_t>(i)); }
    ICadExchangeEntity& AddPoint(const TCadPoint& p) override {
        return Added(X.Call("Block[" + FName + "].AddPoint", p[0], p[1], p[2]), "Point");
    }
    ICadExchangeEntity& AddLine(const TCadPoint& a, const TCadPoint& b) override {
        return Added(X.Call("Block[" + FName + "].AddLine", a[0], a[1], a[2], b[0], b[1], b[2]), "Line");
    }
    ICadExchangeEntity& AddCircle(const TCadPoint& c, double r) override {
        return Added(X.Call("Block[" + FName + "].AddCircle", c[0], c[1], c[2], r), "Circle");
    }
    ICadExchangeEntity& AddArc(const TCadPoint& c, double r, double a, double b) override {
        return Added(X.Call("Block[" + FName + "].AddArc", c[0], c[1], c[2], r, a, b), "Arc");
    }
    ICadExchangeEntity& AddEllipse(const TCadPoint& c, const TCadPoint& m, double r, double a,
                                   double b) override {
        return Added(X.Call("Block[" + FName + "].AddEllipse", c[0], c[1], c[2], m[0], m[1], m[2], r, a, b),
                     "Ellipse");
    }
    // The line is put together by hand because the number of coordinates is known only at run
    // time, while Call takes a fixed argument list. Three points give six numbers:
    // "(60,0,64,0,64,3)".
    ICadExchangeLWPolyline& AddLightWeightPolyline(const std::vector<double>& xy) override {
        std::ostringstream call;
        call << "Block[" << FName << "].AddLightWeightPolyline(";
        for (std::size_t i = 0; i < xy.size(); ++i) call << (i ? "," : "") << xy[i];
        X.Hit(call.str() + ")");
        Polylines.push_back(std::make_unique<TFakeLWPolyline>(X, "LWPolyline"));
        return *Polylines.back();
    }
    // The corners are logged in the order received, so a test can see whether the third and fourth
    // were exchanged.
    ICadExchangeEntity& AddSolid(const TCadPoint& a, const TCadPoint& b, const TCadPoint& c,
                                 const TCadPoint& d) override {
        X.Hit(X.Call("Block[" + FName + "].AddSolid", a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2],
                     d[0], d[1], d[2]));
        Entities.push_back(std::make_unique<TFakeEntity>(X, "Solid"));
        return *Entities.back();
    }
    // Rows come before columns in the call and in the log line: 3 columns and 2 rows show as
    // "2,3". The quotes round the last argument keep an empty string visible as ''.
    ICadExchangeEntity& AddMInsertBlock(const TCadPoint& p, const std::string& aName, double xs, double ys,
                                        double zs, double rot, int rows, int cols, double rs, double cs,
                                        const std::string& pw) override {
        X.Hit(X.Call("Block[" + FName + "].AddMInsertBlock", p[0], p[1], p[2], aName, xs, ys, zs, rot, rows,
                     cols, rs, cs, "'" + pw + "'"));
        // The block name becomes part of the prefix, so later setters read
        // "Insert[Cross].SetColor(3)". InsertBlock uses the same prefix; only the line of the
        // adding call tells the two apart.
        Entities.push_back(std::make_unique<TFakeEntity>(X, "Insert[" + aName + "]"));
        return *Entities.back();
    }
    ICadExchangeEntity& InsertBlock(const TCadPoint& p, const std::string& aName, double xs, double ys,
                                    double zs, double rot, const std::string& pw) override {
        X.Hit(X.Call("Block[" + FName + "].InsertBlock", p[0], p[1], p[2], aName, xs, ys, zs, rot,
                     "'" + pw + "'"));
        Entities.push_back(std::make_unique<TFakeEntity>(X, "Insert[" + aName + "]"));
        return *Entities.back();
    }
    ICadExchangeHatch& AddHatch(int aType, const std::string& aName, bool aAssociative) override {
        X.Hit(X.Call("Block[" + FName + "].AddHatch", aType, aName, aAssociative));
        Hatches.push_back(std::make_unique<TFakeHatch>(X, "Hatch"));
        return *Hatches.back();
    }
    ICadExchangeText& AddText(const std::string& aText, const TCadPoint& p, double h) override {
        return AddedText(X.Call("Block[" + FName + "].AddText", aText, p[0], p[1], p[2], h), "Text");
    }
    ICadExchangeMText& AddMText(const TCadPoint& p, double w, const std::string& aText) override {
        return AddedText(X.Call("Block[" + FName + "].AddMText", p[0], p[1], p[2], w, aText), "MText");
    }
    ICadExchangeAttribute& AddAttribute(double h, int aMode, const std::string& aPrompt, const TCadPoint& p,
                                        const std::string& aTag, const std::string& aValue) override {
        return AddedText(
            X.Call("Block[" + FName + "].AddAttribute", h, aMode, aPrompt, p[0], p[1], p[2], aTag, aValue),
            "Attdef");
    }
    // The entity the attribute belongs to is neither logged nor kept, so the Log shows the
    // attribute but not its reference.
    ICadExchangeAttribute& AddReferenceAttribute(ICadExchangeEntity&, const std::string& aTag,
                                                 const std::string& aValue, const TCadPoint& p,
                                                 double h) override {
        return AddedText(
            X.Call("Block[" + FName + "].AddReferenceAttribute", aTag, aValue, p[0], p[1], p[2], h),
            "Attrib");
    }
    // Shared by texts, multi-line texts and both kinds of attribute: TFakeText implements the
    // interfaces of them all, and each caller returns it as the one it needs. The name, such as
    // "Attdef" or "Attrib", is what separates them in the Log.
    TFakeText& AddedText(const std::string& aCall, const std::string& aName) {
        X.Hit(aCall);
        Texts.push_back(std::make_unique<TFakeText>(X, aName));
        return *Texts.back();
    }
    // Hit comes first, so a call that is made to fail adds nothing and Count stays as it was.
    ICadExchangeEntity& Added(const std::string& aCall, const std::string& aName) {
        X.Hit(aCall);
        Entities.push_back(std::make_unique<TFakeEntity>(X, aName));
        return *Entities.back();
    }
    TFakeExchange& X;
    std::string FName;
    TCadPoint FOrigin;
    std::vector<std::unique_ptr<TFakeEntity>> Entities;
    std::vector<std::unique_ptr<TFakeLWPolyline>> Polylines;
    std::vector<std::unique_ptr<TFakeHatch>> Hatches;
    std::vector<std::unique_ptr<TFakeText>> Texts;
};

// A layer whose setters take effect: the getters return what was last set, so code that reads a
// layer back sees its own changes. The getters, Name included, are not logged.
class TFakeLayer : public ICadExchangeLayer {
  public:
    TFakeLayer(TFakeExchange& x, std::string aName) : X(x), FName(std::move(aName)) {}
    std::string Name() const override { return FName; }
    int Color() const override { return FColor; }
    int Lineweight() const override { return FWeight; }
    bool LayerOn() const override { return FOn; }
    void SetColor(int a) override {
        // Logging before storing means that a failed call leaves the old value in place; the two
        // setters below do the same.
        X.Hit(X.Call("Layer[" + FName + "].SetColor", a));
        FColor = a;
    }
    void SetLineweight(int a) override {
        X.Hit(X.Call("Layer[" + FName + "].SetLineweight", a));
        FWeight = a;
    }
    void SetLayerOn(bool a) override {
        X.Hit(X.Call("Layer[" + FName + "].SetLayerOn", a));
        FOn = a;
    }
    TFakeExchange& X;
    std::string FName;
    // What a new layer answers until its setters are called.
    int FColor = 7, FWeight = -3;
    bool FOn = true;
};

// Starts out empty, with no layer present by default. Names are not compared, so adding the same
// name twice gives two layers and a Count of 2.
class TFakeLayers : public ICadExchangeLayers {
  public:
    explicit TFakeLayers(TFakeExchange& x) : X(x) {}
    ICadExchangeLayer& Add(const std::string& aName) override {
        X.Hit(X.Call("Layers.Add", aName));
        Items.push_back(std::make_unique<TFakeLayer>(X, aName));
        return *Items.back();
    }
    int Count() const override { return static_cast<int>(Items.size()); }
    // Checked access: a wrong index ends in std::out_of_range.
    ICadExchangeLayer& Item(int i) override { return *Items.at(static_cast<std::size_t>(i)); }
    TFakeExchange& X;
    std::vector<std::unique_ptr<TFakeLayer>> Items;
};

// A write-only text style: its values can be found in the Log and nowhere else.
class TFakeTextStyle : public ICadExchangeTextStyle {
  public:
    // The prefix is built once, so a style "Notes" logs lines such as
    // "TextStyle[Notes].SetHeight(2.5)".
    TFakeTextStyle(TFakeExchange& x, std::string aName) : X(x), N("TextStyle[" + aName + "]") {}
    void SetBigFontFile(const std::string& a) override { X.Hit(X.Call(N + ".SetBigFontFile", a)); }
    void SetHeight(double a) override { X.Hit(X.Call(N + ".SetHeight", a)); }
    void SetLastHeight(double a) override { X.Hit(X.Call(N + ".SetLastHeight", a)); }
    void SetObliqueAngle(double a) override { X.Hit(X.Call(N + ".SetObliqueAngle", a)); }
    void SetTextGenerationFlag(int a) override { X.Hit(X.Call(N + ".SetTextGenerationFlag", a)); }
    void SetWidth(double a) override { X.Hit(X.Call(N + ".SetWidth", a)); }
    TFakeExchange& X;
    std::string N;
};

// Keeps the added styles alive for as long as the document, since callers get plain references to
// them.
class TFakeTextStyles : public ICadExchangeTextStyles {
  public:
    explicit TFakeTextStyles(TFakeExchange& x) : X(x) {}
    ICadExchangeTextStyle& Add(const std::string& aName) override {
        X.Hit(X.Call("TextStyles.Add", aName));
        Items.push_back(std::make_unique<TFakeTextStyle>(X, aName));
        return *Items.back();
    }
    TFakeExchange& X;
    std::vector<std::unique_ptr<TFakeTextStyle>> Items;
};

// A line type that remembers only its number of dashes, which callers can read back; the values of
// the single dashes are just logged.
class TFakeLineType : public ICadExchangeLineType {
  public:
    TFakeLineType(TFakeExchange& x, std::string aName) : X(x), N("LineType[" + aName + "]") {}
    void SetDescription(const std::string& a) override { X.Hit(X.Call(N + ".SetDescription", a)); }
    void SetPatternLength(double a) override { X.Hit(X.Call(N + ".SetPatternLength", a)); }
    void SetNumDashes(int a) override {
        X.Hit(X.Call(N + ".SetNumDashes", a));
        // Set after Hit, so NumDashes keeps its former answer when the call fails.
        FDashes = a;
    }
    int NumDashes() const override { return FDashes; }
    // The index is not compared with FDashes, here or in the other setters for single dashes, so
    // an index past the end shows up in the Log and raises no error.
    void SetDashLengthAt(int i, double a) override { X.Hit(X.Call(N + ".SetDashLengthAt", i, a)); }
    void SetTextAt(int i, const std::string& a) override {
        // Quoted so that an empty or blank text can be recognised in the log line.
        X.Hit(X.Call(N + ".SetTextAt", i, "'" + a + "'"));
    }
    void SetShapeScaleAt(int i, double a) override { X.Hit(X.Call(N + ".SetShapeScaleAt", i, a)); }
    void SetShapeNumberAt(int i, int a) override { X.Hit(X.Call(N + ".SetShapeNumberAt", i, a)); }
    void SetShapeRotationAt(int i, double a) override { X.Hit(X.Call(N + ".SetShapeRotationAt", i, a)); }
    void SetShapeOffsetAt(int i, const std::array<double, 2>& a) override {
        X.Hit(X.Call(N + ".SetShapeOffsetAt", i, a[0], a[1]));
    }
    TFakeExchange& X;
    std::string N;
    int FDashes = 0;
};

class TFakeLineTypes : public ICadExchangeLineTypes {
  public:
    explicit TFakeLineTypes(TFakeExchange& x) : X(x) {}
    ICadExchangeLineType& Add(const std::string& aName) override {
        X.Hit(X.Call("LineTypes.Add", aName));
        Items.push_back(std::make_unique<TFakeLineType>(X, aName));
        return *Items.back();
    }
    TFakeExchange& X;
    std::vector<std::unique_ptr<TFakeLineType>> Items;
};

// Holds the blocks added by name. The model space is a separate member of the document and does
// not appear in Items.
class TFakeBlocks : public ICadExchangeBlocks {
  public:
    explicit TFakeBlocks(TFakeExchange& x) : X(x) {}
    ICadExchangeBlock& Add(const TCadPoint& p, const std::string& aName) override {
        // The base point is logged ahead of the name, as in "Blocks.Add(10,5,0,Cross)"; the new
        // block also keeps it for Origin.
        X.Hit(X.Call("Blocks.Add", p[0], p[1], p[2], aName));
        Items.push_back(std::make_unique<TFakeBlock>(X, aName, p));
        return *Items.back();
    }
    TFakeExchange& X;
    std::vector<std::unique_ptr<TFakeBlock>> Items;
};

// Ties the tables, the model space and the variables of one drawing to the same exchange. The
// table accessors are not logged, so Layers().Add("A") counts as one call and not two.
class TFakeDocument : public ICadExchangeDocument {
  public:
    explicit TFakeDocument(TFakeExchange& x)
        : X(x), Model(x, "*Model_Space", {0, 0, 0}), FBlocks(x), FLayers(x), FLineTypes(x), FTextStyles(x) {}
    ICadExchangeBlock& ModelSpace() override { return Model; }
    ICadExchangeBlocks& Blocks() override { return FBlocks; }
    ICadExchangeLayers& Layers() override { return FLayers; }
    ICadExchangeLineTypes& LineTypes() override { return FLineTypes; }
    ICadExchangeTextStyles& TextStyles() override { return FTextStyles; }
    void SetVariable(const std::string& aName, const TCadVariable& v) override {
        // Describe puts the type in front of the value, so a 2 passed as int16 and a 2 passed as
        // double give different log lines.
        X.Hit(X.Call("SetVariable", aName, Describe(v)));
        // A second value for the same name replaces the first.
        Variables[aName] = v;
    }
    TCadVariable GetVariable(const std::string& aName) override {
        X.Hit(X.Call("GetVariable", aName));
        // A variable that was never set makes at() throw std::out_of_range, after the call has
        // been logged. No variable has a default here.
        return Variables.at(aName);
    }
    // Only logs the call; no file is written.
    void SaveAs(const std::string& aFile, int aFormat) override { X.Hit(X.Call("SaveAs", aFile, aFormat)); }
    // The document stays in place and can still be used and inspected after closing.
    void Close() override { X.Hit("Close()"); }

    // At most one of the three tests matches, as a variant holds one value at a time. A double of
    // 2.5 becomes "double 2.5".
    static std::string Describe(const TCadVariable& v) {
        std::ostringstream s;
        if (auto* i = std::get_if<std::int16_t>(&v)) s << "int16 " << *i;
        if (auto* d = std::get_if<double>(&v)) s << "double " << *d;
        if (auto* t = std::get_if<std::string>(&v)) s << "text " << *t;
        return s.str();
    }

    TFakeExchange& X;
    TFakeBlock Model;
    TFakeBlocks FBlocks;
    TFakeLayers FLayers;
    TFakeLineTypes FLineTypes;
    TFakeTextStyles FTextStyles;
    std::map<std::string, TCadVariable> Variables;
};

// The entry point that hands out documents and owns the latest one, so a test can look into
// Document after an export.
class TFakeApplication : public ICadExchangeApplication {
  public:
    explicit TFakeApplication(TFakeExchange& x) : X(x) {}
    ICadExchangeDocument& AddDocument() override {
        X.Hit("AddDocument()");
        // Replaces the former document, which is destroyed with all its blocks and layers;
        // references into it end here. When Hit throws, the former document stays.
        Document = std::make_unique<TFakeDocument>(X);
        return *Document;
    }
    ICadExchangeDocument& OpenDocument(const std::string& aFile) override {
        X.Hit(X.Call("OpenDocument", aFile));
        // The file is not read: the result is a new, empty document, whatever the name.
        Document = std::make_unique<TFakeDocument>(X);
        return *Document;
    }
    ICadExchangeDocument& ActiveDocument() override {
        // Thrown directly and not through Hit, so this error is not logged and does not depend on
        // FailAt.
        if (!Document) throw TCadExchangeError("no active document");
        return *Document;
    }
    void ZoomExtents() override { X.Hit("ZoomExtents()"); }
    TFakeExchange& X;
    // Empty until AddDocument or OpenDocument has succeeded.
    std::unique_ptr<TFakeDocument> Document;
};

}  // namespace pzw::test
