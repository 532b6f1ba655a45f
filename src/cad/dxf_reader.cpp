#include "cad/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "cad/dimension.h"
#include "cad/leader.h"

namespace pzw {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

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
    explicit TRawData(const TDxfRawEntity& e) : fE(e) {}
    std::string LayerName() const override { return Text(8, "0"); }
    std::string LinetypeName() const override { return Text(6, "ByLayer"); }
    double LinetypeScaleValue() const override { return Real(48, 1); }
    int ColorNumber() const override { return static_cast<int>(Real(62, 256)); }
    TCadPoint NormalValue() const override { return Point(210, {0, 0, 1}); }
    double ThicknessValue() const override { return Real(39, 0); }

  protected:
    const std::string* Find(int aCode) const {
        for (const auto& [code, value] : fE.Groups)
            if (code == aCode) return &value;
        return nullptr;
    }
    std::string Text(int aCode, const std::string& aDefault) const {
        const std::string* v = Find(aCode);
        return v ? *v : aDefault;
    }
    double Real(int aCode, double aDefault) const {
        const std::string* v = Find(aCode);
        return v ? Number(*v) : aDefault;
    }
    // The first point of the code: x, then the y and z groups that follow it.
    bool FindPoint(int aCode, TCadPoint& p) const {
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
    double Rotation() const override { return Real(53, 0) * std::acos(-1.0) / 180; }
    double TextRotation() const override { return Rotation(); }
    TCadPoint TextPosition() const override { return Point(11, {0, 0, 0}); }
    TCadPoint ExtLine1Point() const override { return Point(13, {0, 0, 0}); }
    TCadPoint ExtLine2Point() const override { return Point(14, {0, 0, 0}); }
    TCadPoint ExtLine1StartPoint() const override { return Point(13, {0, 0, 0}); }
    TCadPoint ExtLine1EndPoint() const override { return Point(14, {0, 0, 0}); }
    TCadPoint ExtLine2StartPoint() const override { return Point(15, {0, 0, 0}); }
    TCadPoint ExtLine2EndPoint() const override { return Point(10, {0, 0, 0}); }
    bool RawPoint(int aCode, TCadPoint& aPoint) const override { return FindPoint(aCode, aPoint); }
    int Kind() const { return static_cast<int>(Real(70, 0)) & 7; }
    // The rotation of a rotated dimension in degrees.
    double RawAngle() const { return Real(50, 0); }
};

class TLeaderData : public TRawData, public ICadExchangeLeaderData {
  public:
    using TRawData::TRawData;
    int LeaderType() const override {
        return static_cast<int>(Real(72, 0)) + 2 * static_cast<int>(Real(71, 1));
    }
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
    TCadPoint Coordinate(int aIndex) const override {
        const std::vector<double> c = Coordinates();
        const std::size_t i = static_cast<std::size_t>(aIndex) * 3;
        if (aIndex < 0 || i + 3 > c.size()) throw TCadExchangeError("leader point outside the leader");
        return {c[i], c[i + 1], c[i + 2]};
    }
    int DimensionLineColor() const override { return static_cast<int>(Real(77, 0)); }
};

}  // namespace

std::vector<TDxfRawEntity> ReadDxfEntities(const std::string& aText) {
    std::istringstream in(aText);
    std::vector<std::pair<int, std::string>> pairs;
    for (std::string code, value; std::getline(in, code);) {
        if (!std::getline(in, value)) {
            if (Trim(code).empty()) break;
            throw TCadExchangeError("the DXF text ends inside a group");
        }
        const std::string c = Trim(code);
        int n = 0;
        const auto r = std::from_chars(c.data(), c.data() + c.size(), n);
        if (r.ec != std::errc() || r.ptr != c.data() + c.size())
            throw TCadExchangeError("not a DXF group code: " + c);
        pairs.emplace_back(n, Trim(value));
    }
    std::vector<TDxfRawEntity> out;
    bool inEntities = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (code == 0 && value == "SECTION" && i + 1 < pairs.size()) {
            inEntities = pairs[i + 1].first == 2 && pairs[i + 1].second == "ENTITIES";
            continue;
        }
        if (!inEntities) continue;
        if (code == 0) {
            if (value == "ENDSEC") {
                inEntities = false;
                continue;
            }
            out.push_back(TDxfRawEntity{value, {}});
        } else if (!out.empty()) {
            out.back().Groups.emplace_back(code, value);
        }
    }
    return out;
}

int ImportDxfAnnotations(const std::filesystem::path& aFile, TCAD_EntityList& aList) {
    std::ifstream file(aFile, std::ios::binary);
    if (!file) throw TCadExchangeError("the DXF file " + aFile.string() + " cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    int count = 0;
    for (const TDxfRawEntity& e : ReadDxfEntities(text.str())) {
        if (e.Type == "DIMENSION") {
            const TDimensionData data(e);
            switch (data.Kind()) {
                case 0:
                    // A rotated dimension along its own points (not along an axis) measures
                    // their distance: it is read as an aligned one.
                    if (std::fmod(std::abs(std::round(data.RawAngle() * 1e9) / 1e9), 90.0) != 0)
                        static_cast<TDimensionAligned_*>(aList.NewItem(41))->LoadFromDXF(data);
                    else
                        static_cast<TDimensionLinear_*>(aList.NewItem(27))->LoadFromDXF(data);
                    break;
                case 1:
                    static_cast<TDimensionAligned_*>(aList.NewItem(41))->LoadFromDXF(data);
                    break;
                case 2:
                    aList.AddDimensionAngular(1, 1, 0, {0, 0, 1}, {}, {}, {}, {}, {})->LoadFromDXF(data);
                    break;
                default:
                    continue;
            }
            ++count;
        } else if (e.Type == "LEADER") {
            static_cast<TLeader_*>(aList.NewItem(31))->LoadFromDXF(TLeaderData(e));
            ++count;
        }
    }
    return count;
}

}  // namespace pzw
