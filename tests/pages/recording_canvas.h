// A formula canvas with fixed metrics that records what is drawn, for the layout rules.
//
// Metrics: every character is fs / 2 pixels wide (fs / 2 + 1 in the symbol font), a line is
// fs + fs / 2 pixels high, fs being the current font size.
#pragma once

#include <string>
#include <vector>

#include "pages/formel_baum.h"

namespace pzw::test {

class TRecordingCanvas : public IFormelCanvas {
  public:
    TRecordingCanvas() {
        fFont.Name = "Tahoma";
        fFont.Size = 10;
    }

    TFormelFont Font() const override { return fFont; }
    void SetFont(const TFormelFont& aFont) override { fFont = aFont; }
    TFormelExtent TextExtent(std::u32string_view aText) override {
        const int perChar = fFont.Size / 2 + (fFont.Name == kFormelSymbolFont ? 1 : 0);
        return {perChar * static_cast<int>(aText.size()), fFont.Size + fFont.Size / 2};
    }
    void TextOut(int x, int y, std::u32string_view aText) override {
        std::string op = "T " + Pt(x, y) + " " + std::to_string(fFont.Size) + " " + FormelToUtf8(aText);
        if (fFont.Name == kFormelSymbolFont) op += " [symbol]";
        if (fFont.Color != 0) op += " #" + std::to_string(fFont.Color);
        Ops.push_back(op);
    }
    int PenWidth() const override { return fPenWidth; }
    void SetPenWidth(int aWidth) override {
        fPenWidth = aWidth;
        Ops.push_back("P " + std::to_string(aWidth));
    }
    void SetGeometricPen(int aWidth) override {
        fPenWidth = aWidth;
        Ops.push_back("G " + std::to_string(aWidth));
    }
    void MoveTo(int x, int y) override { Ops.push_back("M " + Pt(x, y)); }
    void LineTo(int x, int y) override { Ops.push_back("L " + Pt(x, y)); }
    void FrameRect(int l, int t, int r, int b) override { Ops.push_back("R " + Pt(l, t) + " " + Pt(r, b)); }
    void FillBlack(int l, int t, int r, int b) override { Ops.push_back("F " + Pt(l, t) + " " + Pt(r, b)); }

    std::vector<std::string> Ops;

  private:
    static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    TFormelFont fFont;
    int fPenWidth = 1;
};

}  // namespace pzw::test
