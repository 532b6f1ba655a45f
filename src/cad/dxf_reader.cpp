/*
 * Parses DXF text into (code, value) pairs, cuts named sections out of them and serves the
 * entities through the read-only side of the CAD exchange interface. ReadDxfPairs feeds Section
 * and EntitiesOf; MakeReadObject then wraps each raw entity in a view that looks its values up by
 * group code when asked. The views hold references, so the raw entities must outlive them and stay
 * where they are in memory. TDxfReadDocument keeps both together for an opened file, while
 * ImportDxfAnnotations makes short-lived views and hands them to AppendExchangeObject, which turns
 * them into entities of our own list.
 */
#include "cad/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "cad/dimension.h"
#include "cad/dxf_writer.h"
#include "cad/entity.h"
#include "cad/leader.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"

namespace pzw {

namespace {

// Also removes the carriage return that getline leaves at the end of a line in a file with CR LF
// line ends. A string of blanks gives an empty one.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// from_chars does not depend on the locale, so the decimal sign is a point everywhere. It also
// accepts "inf" and "nan", which is why the result is tested with isfinite before it gets into any
// geometry.
double Number(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v))
        throw TCadExchangeError("not a number in the DXF file: " + s);
    return v;
}

// The read side of one raw entity.
class TRawData : public virtual ICadExchangeEntityData {
  public:
    // Keeps a reference, not a copy: the raw entity must live at least as long as this object.
    explicit TRawData(const TDxfRawEntity& e) : fE(e) {}
    // DXF leaves out groups that have their default value, so each getter names the value an
    // absent group stands for; colour 256 is ByLayer.
    std::string LayerName() const override { return Text(8, "0"); }
    std::string LinetypeName() const override { return Text(6, "ByLayer"); }
    double LinetypeScaleValue() const override { return Real(48, 1); }
    int ColorNumber() const override { return static_cast<int>(Real(62, 256)); }
    TCadPoint NormalValue() const override { return Point(210, {0, 0, 1}); }
    double ThicknessValue() const override { return Real(39, 0); }

  protected:
    // Returns the first group with the code, or null. The pointer goes into the raw entity and is
    // valid only while its groups are unchanged. Codes that repeat, such as the vertices of a
    // polyline, need a loop of their own.
    const std::string* Find(int aCode) const {
        for (const auto& [code, value] : fE.Groups)
            if (code == aCode) return &value;
        return nullptr;
    }
    std::string Text(int aCode, const std::string& aDefault) const {
        const std::string* v = Find(aCode);
        return v ? *v : aDefault;
    }
    // The default is for an absent group only. A group that is there but holds no number throws in
    // Number.
    double Real(int aCode, double aDefault) const {
        const std::string* v = Find(aCode);
        return v ? Number(*v) : aDefault;
    }
    // The first point of the code: x, then the y and z groups that follow it.
    bool FindPoint(int aCode, TCadPoint& p) const {
        // For code 11 the y is group 21 and the z group 31, looked for only in the two groups
        // after the x, so that a coordinate from further on is not taken. A missing y or z becomes
        // 0. Without the code, p stays untouched, which Point relies on.
        for (std::size_t i = 0; i < fE.Groups.size(); ++i) {
            if (fE.Groups[i].first != aCode) continue;
            p = {Number(fE.Groups[i].second), 0, 0};
            for (std::size_t k = i + 1; k < fE.Groups.size() && k <= i + 2; ++k) {
                if (fE.Groups[k].first == aCode + 10) p[1] = Number(fE.Groups[k].second);
                if (fE.Groups[k].first == aCode + 20) p[2] = Number(fE.Groups[k].second);
            }
            return true;
        }
        return false;
    }
    // The default counts as a whole: if the x group exists, a missing y or z is 0 and not the
    // default's value.
    TCadPoint Point(int aCode, const TCadPoint& aDefault) const {
        TCadPoint p = aDefault;
        FindPoint(aCode, p);
        return p;
    }
    const TDxfRawEntity& fE;
};

class TDimensionData : public TRawData, public ICadExchangeDimensionData {
  public:
    using TRawData::TRawData;
    std::string TextOverride() const override { return Text(1, ""); }
    // The file has degrees and the interface gets radians: 90 becomes about 1.5708.
    // DimensionLineAngle below stays in degrees.
    double Rotation() const override { return Real(53, 0) * std::acos(-1.0) / 180; }
    double TextRotation() const override { return Rotation(); }
    TCadPoint TextPosition() const override { return Point(11, {0, 0, 0}); }
    TCadPoint ExtLine1Point() const override { return Point(13, {0, 0, 0}); }
    TCadPoint ExtLine2Point() const override { return Point(14, {0, 0, 0}); }
    // The start and end points describe the two lines of an angular dimension: the first runs from
    // group 13 to 14, the second from 15 to 10. The linear kinds use 13 and 14 as two separate
    // points instead.
    TCadPoint ExtLine1StartPoint() const override { return Point(13, {0, 0, 0}); }
    TCadPoint ExtLine1EndPoint() const override { return Point(14, {0, 0, 0}); }
    TCadPoint ExtLine2StartPoint() const override { return Point(15, {0, 0, 0}); }
    TCadPoint ExtLine2EndPoint() const override { return Point(10, {0, 0, 0}); }
    // Tells a missing point (false) from one at the origin, which the getters above cannot do.
    bool RawPoint(int aCode, TCadPoint& aPoint) const override { return FindPoint(aCode, aPoint); }
    // The low three bits of group 70 are the kind and the higher ones are flags: 33 is 32 + 1 and
    // gives kind 1, 160 is 128 + 32 and gives kind 0. Kinds 3 to 7 become -1, which
    // AppendExchangeObject refuses.
    int DimensionKind() const override {
        const int kind = static_cast<int>(Real(70, 0)) & 7;
        return kind <= 2 ? kind : -1;
    }
    double DimensionLineAngle() const override { return Real(50, 0); }
};

class TLeaderData : public TRawData, public ICadExchangeLeaderData {
  public:
    using TRawData::TRawData;
    // Packs two groups into one number: 72 (path type) counts once, 71 (arrowhead, 1 if absent)
    // twice. With neither group the result is 2; with 72 = 1 and 71 = 0 it is 1.
    int LeaderType() const override {
        return static_cast<int>(Real(72, 0)) + 2 * static_cast<int>(Real(71, 1));
    }
    // A flat list of x, y, z for each group 10, so two vertices give six numbers. Z is always
    // present, as 0 if the file has none, because Coordinate steps by three.
    std::vector<double> Coordinates() const override {
        std::vector<double> out;
        for (std::size_t i = 0; i < fE.Groups.size(); ++i)
            if (fE.Groups[i].first == 10) {
                TCadPoint p{Number(fE.Groups[i].second), 0, 0};
                for (std::size_t k = i + 1; k < fE.Groups.size() && k <= i + 2; ++k) {
                    if (fE.Groups[k].first == 20) p[1] = Number(fE.Groups[k].second);
                    if (fE.Groups[k].first == 30) p[2] = Number(fE.Groups[k].second);
                }
                out.insert(out.end(), p.begin(), p.end());
            }
        return out;
    }
    // Index 1 reads elements 3 to 5. The whole list is built again on each call, so a loop over
    // many points should call Coordinates once instead.
    TCadPoint Coordinate(int aIndex) const override {
        const std::vector<double> c = Coordinates();
        const std::size_t i = static_cast<std::size_t>(aIndex) * 3;
        if (aIndex < 0 || i + 3 > c.size()) throw TCadExchangeError("leader point outside the leader");
        return {c[i], c[i + 1], c[i + 2]};
    }
    int DimensionLineColor() const override { return static_cast<int>(Real(77, 0)); }
};

class TLineData : public TRawData, public ICadExchangeLineData {
  public:
    using TRawData::TRawData;
    TCadPoint StartPoint() const override { return Point(10, {0, 0, 0}); }
    TCadPoint EndPoint() const override { return Point(11, {0, 0, 0}); }
};

class TLWPolylineData : public TRawData, public ICadExchangeLWPolylineData {
  public:
    using TRawData::TRawData;
    // Only x and y per vertex, unlike the three values of a leader; the height is in
    // ElevationValue. The values are taken in file order, so the pairs hold only if each group 10
    // has its 20.
    std::vector<double> Coordinates() const override {
        std::vector<double> xy;
        for (const auto& [code, value] : fE.Groups)
            if (code == 10 || code == 20) xy.push_back(Number(value));
        return xy;
    }
    // The bulge group after the vertex's coordinates, before the next vertex.
    double BulgeAt(int aIndex) const override {
        // Counts the groups 10 to know the current vertex. In the order 10, 20, 42, 10, 20, index
        // 0 finds the 42 and index 1 finds none and gives 0, a straight segment. The break stops
        // the search once the next vertex has begun.
        int vertex = -1;
        for (const auto& [code, value] : fE.Groups) {
            if (code == 10) ++vertex;
            if (code == 42 && vertex == aIndex) return Number(value);
            if (vertex > aIndex) break;
        }
        return 0;
    }
    double ElevationValue() const override { return Real(38, 0); }
    // Only the lowest bit means closed; the others are separate flags, so 129 is closed and 128 is
    // not.
    bool IsClosed() const override { return (static_cast<int>(Real(70, 0)) & 1) != 0; }
    double ConstantWidthValue() const override { return Real(43, 0); }
};

class TMTextData : public TRawData, public ICadExchangeMTextData {
  public:
    using TRawData::TRawData;
    // The chunks of 250 characters (group 3) before the last one (group 1).
    std::string TextString() const override {
        // The groups 3 are joined in file order and group 1 comes last, wherever it stands among
        // them.
        std::string text;
        for (const auto& [code, value] : fE.Groups)
            if (code == 3) text += value;
        return text + Text(1, "");
    }
    TCadPoint InsertionPoint() const override { return Point(10, {0, 0, 0}); }
    double Height() const override { return Real(40, 0); }
    double Width() const override { return Real(41, 0); }
    int AttachmentPoint() const override { return static_cast<int>(Real(71, 1)); }
    int DrawingDirection() const override { return static_cast<int>(Real(72, 1)); }
    // The angle (group 50), else the direction of the text's x axis in the world (group 11)
    // turned into the text's own plane.
    double Rotation() const override {
        // Group 50 wins if both it and group 11 are present. It is in degrees, the result in
        // radians.
        if (Find(50)) return Real(50, 0) * std::acos(-1.0) / 180;
        TCadPoint d{1, 0, 0};
        if (!FindPoint(11, d)) return 0;
        const TCadPoint n = NormalValue();
        // The angle is measured in the plane given by the normal, so a world direction has to be
        // turned into it before atan2. With normal (0, 0, 1) nothing changes: direction (0, 1, 0)
        // gives pi / 2.
        const TPoint3D own = TPoint3D{d[0], d[1], d[2]}.FromWcsToOcs(TPoint3D{n[0], n[1], n[2]});
        return std::atan2(own.y, own.x);
    }
    std::string StyleName() const override { return Text(7, "Standard"); }
};

// An object of an opened drawing: the common values of the exchange interface on its raw data.
// Nothing of it is changed.
template <class TData>
class TReadObject final : public virtual ICadExchangeEntity, public TData {
  public:
    explicit TReadObject(const TDxfRawEntity& e) : TData(e) {}
    void SetLayer(const std::string&) override { ReadOnly(); }
    std::string Layer() const override { return this->LayerName(); }
    void SetLinetype(const std::string&) override { ReadOnly(); }
    void SetLinetypeScale(double) override { ReadOnly(); }
    double LinetypeScale() const override { return this->LinetypeScaleValue(); }
    void SetVisible(bool) override { ReadOnly(); }
    void SetThickness(double) override { ReadOnly(); }
    void SetColor(int) override { ReadOnly(); }
    void SetNormal(const TCadPoint&) override { ReadOnly(); }
    void ScaleEntity(const TCadPoint&, double) override { ReadOnly(); }

  private:
    // Throwing, rather than ignoring the call, lets a caller that tries to change the drawing
    // notice that nothing was set.
    [[noreturn]] static void ReadOnly() {
        throw TCadExchangeError("a drawing opened for reading is not changed");
    }
};

// An object of a kind that is not read: only its common values.
class TOtherData : public TRawData {
  public:
    using TRawData::TRawData;
};

// Picks the view by the exact type name. An unknown type still gets an object, so the count and
// the indexes of the model space match the entities of the file. The result refers to e and must
// not outlive it.
std::unique_ptr<ICadExchangeEntity> MakeReadObject(const TDxfRawEntity& e) {
    if (e.Type == "DIMENSION") return std::make_unique<TReadObject<TDimensionData>>(e);
    if (e.Type == "LEADER") return std::make_unique<TReadObject<TLeaderData>>(e);
    if (e.Type == "LINE") return std::make_unique<TReadObject<TLineData>>(e);
    if (e.Type == "LWPOLYLINE") return std::make_unique<TReadObject<TLWPolylineData>>(e);
    if (e.Type == "MTEXT") return std::make_unique<TReadObject<TMTextData>>(e);
    return std::make_unique<TReadObject<TOtherData>>(e);
}

// The groups of a section of the file's pairs: (code, value) from after "2 NAME" to ENDSEC.
std::vector<std::pair<int, std::string>> Section(const std::vector<std::pair<int, std::string>>& aPairs,
                                                 const std::string& aName) {
    std::vector<std::pair<int, std::string>> out;
    // Takes the first section of that name only. An absent section gives an empty result, and one
    // without ENDSEC runs to the end of the pairs.
    for (std::size_t i = 0; i + 1 < aPairs.size(); ++i) {
        if (aPairs[i] != std::pair<int, std::string>{0, "SECTION"} || aPairs[i + 1].first != 2 ||
            aPairs[i + 1].second != aName)
            continue;
        for (std::size_t k = i + 2;
             k < aPairs.size() && aPairs[k] != std::pair<int, std::string>{0, "ENDSEC"}; ++k)
            out.push_back(aPairs[k]);
        break;
    }
    return out;
}

// Changes ASCII letters only, independent of the locale; the bytes of UTF-8 characters stay as
// they are.
std::string UpperCode(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The read-only model space of an opened drawing.
class TReadModelSpace final : public TDxfBlock {
  public:
    TReadModelSpace() : TDxfBlock("*Model_Space", {0, 0, 0}) {}
    int Count() const override { return static_cast<int>(fObjects.size()); }
    ICadExchangeEntity& Item(int aIndex) override {
        // Indexes start at 0; a negative one is refused before the cast to an unsigned type.
        if (aIndex < 0 || aIndex >= Count()) throw TCadExchangeError("no object " + std::to_string(aIndex));
        return *fObjects[static_cast<std::size_t>(aIndex)];
    }
    // Owns the views, but not the raw entities they refer to; those are in the fEntities of the
    // document.
    std::vector<std::unique_ptr<ICadExchangeEntity>> fObjects;
};

std::vector<std::pair<int, std::string>> ReadDxfPairs(const std::string& aText) {
    std::istringstream in(aText);
    std::vector<std::pair<int, std::string>> pairs;
    // A group takes two lines, the code and then its value, so both are read in one step.
    for (std::string code, value; std::getline(in, code);) {
        if (!std::getline(in, value)) {
            // One blank line left over at the end of the text is accepted; a code without its
            // value is an error.
            if (Trim(code).empty()) break;
            throw TCadExchangeError("the DXF text ends inside a group");
        }
        const std::string c = Trim(code);
        int n = 0;
        // The whole line must be a number: "10x" stops at the x and is refused. Past a wrong code,
        // codes and values could no longer be told apart.
        const auto r = std::from_chars(c.data(), c.data() + c.size(), n);
        if (r.ec != std::errc() || r.ptr != c.data() + c.size())
            throw TCadExchangeError("not a DXF group code: " + c);
        pairs.emplace_back(n, Trim(value));
    }
    // Texts in UTF-8: the files before AC1021 are in the code page ANSI_1252.
    bool utf8 = true;
    // The value of a header variable is in the pair after its name. Comparing as text works
    // because the version names have equal length: "AC1015" sorts before "AC1021". Without a
    // version the text is taken as UTF-8.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i].first == 9 && pairs[i].second == "$ACADVER") {
            utf8 = pairs[i + 1].second >= "AC1021";
            break;
        }
    // A second pass, because the version is known only after the pairs have been read.
    for (auto& [code, value] : pairs) value = DxfTextToUtf8(value, utf8);
    return pairs;
}

// Each group 0 starts a new entity and the groups after it belong to that one. The vertices of an
// old POLYLINE therefore become entries of their own. Groups before the first 0 are dropped.
std::vector<TDxfRawEntity> EntitiesOf(const std::vector<std::pair<int, std::string>>& aPairs) {
    std::vector<TDxfRawEntity> out;
    for (const auto& [code, value] : Section(aPairs, "ENTITIES")) {
        if (code == 0)
            out.push_back(TDxfRawEntity{value, {}});
        else if (!out.empty())
            out.back().Groups.emplace_back(code, value);
    }
    return out;
}

}  // namespace

// Holds what is read of an opened drawing: model space, layers and header values. Other tables and
// all changes throw. Until Read has run, the document is empty.
class TDxfReadDocument final : public ICadExchangeDocument {
  public:
    ICadExchangeBlock& ModelSpace() override { return fModel; }
    ICadExchangeBlocks& Blocks() override {
        throw TCadExchangeError("the blocks of an opened drawing are not read");
    }
    ICadExchangeLayers& Layers() override { return fLayers; }
    ICadExchangeLineTypes& LineTypes() override {
        throw TCadExchangeError("the line types of an opened drawing are not read");
    }
    ICadExchangeTextStyles& TextStyles() override {
        throw TCadExchangeError("the text styles of an opened drawing are not read");
    }
    void SetVariable(const std::string&, const TCadVariable&) override {
        throw TCadExchangeError("a drawing opened for reading is not changed");
    }
    TCadVariable GetVariable(const std::string& aName) override {
        // Callers give the name without the dollar sign and in any case: "dimscale" looks up
        // "$DIMSCALE".
        const auto it = fVariables.find("$" + UpperCode(aName));
        if (it == fVariables.end()) throw TCadExchangeError("the drawing has no header value " + aName);
        return it->second;
    }
    void SaveAs(const std::string&, int) override {
        throw TCadExchangeError("a drawing opened for reading is not saved");
    }
    // Frees nothing: the drawing stays readable until the application replaces it or is destroyed.
    void Close() override {}

    void Read(const std::string& aText) {
        const std::vector<std::pair<int, std::string>> pairs = ReadDxfPairs(aText);
        // Header values: integers (codes 60 to 99, 270 to 289, 370 to 389), reals (10 to 59,
        // 140 to 149) and texts; a point keeps its x.
        const auto header = Section(pairs, "HEADER");
        // Only the first group after a name is taken. The y and z of a point are passed over
        // because their code is not 9.
        for (std::size_t i = 0; i + 1 < header.size(); ++i) {
            if (header[i].first != 9) continue;
            const auto& [code, value] = header[i + 1];
            // The code decides the stored type: a 70 becomes a 16-bit integer, a 40 a real, a 1 or
            // 2 a text. If a name occurs twice, an integer replaces the earlier value, while a
            // real or text leaves it in place.
            if ((code >= 60 && code <= 99) || (code >= 270 && code <= 289) || (code >= 370 && code <= 389))
                fVariables[header[i].second] = static_cast<std::int16_t>(std::lround(Number(value)));
            else if ((code >= 10 && code <= 59) || (code >= 140 && code <= 149))
                fVariables.emplace(header[i].second, Number(value));
            else
                fVariables.emplace(header[i].second, value);
        }
        // The layer table: name, colour (negative for a layer that is off), line weight.
        const auto tables = Section(pairs, "TABLES");
        for (std::size_t i = 0; i < tables.size(); ++i) {
            // Matches the entries, not the table itself, which starts with 0 TABLE and has LAYER
            // in a group 2.
            if (tables[i] != std::pair<int, std::string>{0, "LAYER"}) continue;
            std::string name;
            // Used if the entry lacks the group: colour 7, and -3 for the default line weight.
            int color = 7, weight = -3;
            for (std::size_t k = i + 1; k < tables.size() && tables[k].first != 0; ++k) {
                if (tables[k].first == 2) name = tables[k].second;
                if (tables[k].first == 62) color = static_cast<int>(std::lround(Number(tables[k].second)));
                if (tables[k].first == 370) weight = static_cast<int>(std::lround(Number(tables[k].second)));
            }
            if (name.empty()) continue;
            ICadExchangeLayer& layer = fLayers.Add(name);
            // The sign is only the on/off mark: -5 is colour 5 on a layer that is off.
            layer.SetColor(std::abs(color));
            layer.SetLineweight(weight);
            layer.SetLayerOn(color >= 0);
        }
        // The list must be complete before the first view is made, since the views refer to its
        // elements and a growing vector would move them.
        fEntities = EntitiesOf(pairs);
        for (const TDxfRawEntity& e : fEntities) fModel.fObjects.push_back(MakeReadObject(e));
    }

  private:
    TReadModelSpace fModel;
    TDxfLayers fLayers;
    // The keys are the names as the file has them, with the dollar sign.
    std::map<std::string, TCadVariable> fVariables;
    // The data behind the objects of fModel; do not add, remove or reorder entries while those
    // exist.
    std::vector<TDxfRawEntity> fEntities;
};

// The caller owns the result and must keep it while views made from it are in use. Texts are
// already in UTF-8.
std::vector<TDxfRawEntity> ReadDxfEntities(const std::string& aText) {
    return EntitiesOf(ReadDxfPairs(aText));
}

// Finds the kind by the interface the object offers, not by a type name. The static casts are
// unchecked, so a number given to NewItem and the type it is cast to must be changed together.
// False means that nothing was added to the list.
bool AppendExchangeObject(ICadExchangeEntity& aObject, TCAD_EntityList& aList) {
    if (const auto* d = dynamic_cast<const ICadExchangeDimensionData*>(&aObject)) {
        // A dimension reads its geometry; the common values (colour, layer, line type) are set
        // here.
        TCAD_Entity* read = nullptr;
        switch (d->DimensionKind()) {
            // The angle is in degrees and rounded to nine decimals first, so that 89.9999999999
            // counts as 90. Angles of 0, 90, -90 or 270 leave no remainder and give a linear
            // dimension; 30 gives an aligned one.
            case 0:
                // A rotated dimension along its own points (not along an axis) measures their
                // distance: it is read as an aligned one.
                if (std::fmod(std::abs(std::round(d->DimensionLineAngle() * 1e9) / 1e9), 90.0) != 0) {
                    auto* aligned = static_cast<TDimensionAligned_*>(aList.NewItem(41));
                    aligned->LoadFromDXF(*d);
                    read = aligned;
                } else {
                    auto* linear = static_cast<TDimensionLinear_*>(aList.NewItem(27));
                    linear->LoadFromDXF(*d);
                    read = linear;
                }
                break;
            case 1: {
                auto* aligned = static_cast<TDimensionAligned_*>(aList.NewItem(41));
                aligned->LoadFromDXF(*d);
                read = aligned;
                break;
            }
            case 2: {
                // Made by its own method instead of a number; the arguments are only starting
                // values, and the data of the file follows at once in LoadFromDXF.
                auto* angular = aList.AddDimensionAngular(1, 1, 0, {0, 0, 1}, {}, {}, {}, {}, {});
                angular->LoadFromDXF(*d);
                read = angular;
                break;
            }
            default:
                return false;
        }
        // Cannot be reached with a null pointer: each case sets read, and the default has returned
        // before anything was made.
        read->ReadExchangeCommon(*d);
        return true;
    }
    if (const auto* l = dynamic_cast<const ICadExchangeLineData*>(&aObject)) {
        static_cast<TLine_*>(aList.NewItem(2))->LoadFromDXF(*l);
        return true;
    }
    if (const auto* t = dynamic_cast<const ICadExchangeMTextData*>(&aObject)) {
        static_cast<TMText_*>(aList.NewItem(17))->LoadFromDXF(*t);
        return true;
    }
    if (const auto* l = dynamic_cast<const ICadExchangeLeaderData*>(&aObject)) {
        static_cast<TLeader_*>(aList.NewItem(31))->LoadFromDXF(*l);
        return true;
    }
    if (const auto* p = dynamic_cast<const ICadExchangeLWPolylineData*>(&aObject)) {
        static_cast<TLWPolyline_*>(aList.NewItem(12))->LoadFromDXF(*p);
        return true;
    }
    return false;
}

// ---- reading application ----

TDxfReaderApplication::TDxfReaderApplication() = default;
TDxfReaderApplication::~TDxfReaderApplication() = default;

// Replaces the current document, so references to the earlier one and its objects become invalid.
ICadExchangeDocument& TDxfReaderApplication::AddDocument() {
    FDocument = std::make_unique<TDxfReadDocument>();
    return *FDocument;
}

ICadExchangeDocument& TDxfReaderApplication::OpenDocument(const std::string& aFileName) {
    std::ifstream file(aFileName, std::ios::binary);
    if (!file) throw TCadExchangeError("the DXF file " + aFileName + " cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    // Read into a local document first: if the text is faulty and Read throws, the drawing opened
    // before stays the active one.
    auto document = std::make_unique<TDxfReadDocument>();
    document->Read(text.str());
    FDocument = std::move(document);
    return *FDocument;
}

ICadExchangeDocument& TDxfReaderApplication::ActiveDocument() {
    if (!FDocument) throw TCadExchangeError("no drawing is open");
    return *FDocument;
}

// Reads the entities alone, without header values or layers. The count covers only what was
// appended, so a dimension of another kind, such as a radius, is left out. A number that cannot be
// read throws, and the entities appended before it stay in aList.
int ImportDxfAnnotations(const std::filesystem::path& aFile, TCAD_EntityList& aList) {
    std::ifstream file(aFile, std::ios::binary);
    if (!file) throw TCadExchangeError("the DXF file " + aFile.string() + " cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    int count = 0;
    // The loop keeps the temporary vector alive to its end, so e is valid while the view made from
    // it is in use.
    for (const TDxfRawEntity& e : ReadDxfEntities(text.str()))
        if ((e.Type == "DIMENSION" || e.Type == "LEADER") && AppendExchangeObject(*MakeReadObject(e), aList))
            ++count;
    return count;
}

}  // namespace pzw
