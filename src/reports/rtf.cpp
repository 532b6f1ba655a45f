/*
 * Builds RTF strings from text fragments. Bold, Sub, Right and their siblings wrap a fragment that
 * can be nested or joined to others; Text and UnicodeText then put Header in front and close the
 * document. Header leaves its outermost brace open, so whoever uses it must append the final one.
 */
#include "reports/rtf.h"

#include <cctype>

#include "platform/rtf_escape.h"

namespace pzw {

namespace {

// aOpen must bring the opening brace itself, since only the closing one is added here.
std::string Group(std::string_view aOpen, std::string_view t) {
    std::string out(aOpen);
    out += t;
    out += '}';
    return out;
}

// Moving pos past the inserted text keeps a replacement from being searched again. aFrom must not
// be empty, or the loop would find a match at each position without end.
void ReplaceAll(std::string& aText, std::string_view aFrom, std::string_view aTo) {
    std::size_t pos = 0;
    while ((pos = aText.find(aFrom, pos)) != std::string::npos) {
        aText.replace(pos, aFrom.size(), aTo);
        pos += aTo.size();
    }
}

// Every "\fs20" of aText, in any case, replaced by "\fs" and aFontSize.
std::string ReplaceFontSize(std::string_view aText, int aFontSize) {
    static constexpr std::string_view kKey = "\\fs20";
    const std::string replacement = "\\fs" + std::to_string(aFontSize);
    std::string out;
    std::size_t pos = 0;
    while (pos < aText.size()) {
        bool match = pos + kKey.size() <= aText.size();
        for (std::size_t i = 0; match && i < kKey.size(); ++i)
            match = std::tolower(static_cast<unsigned char>(aText[pos + i])) == kKey[i];
        if (match) {
            out += replacement;
            pos += kKey.size();
        } else {
            out += aText[pos++];
        }
    }
    return out;
}

}  // namespace

std::string TRTF::Header() const {
    if (FLanguage == ltChn)
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 "
               "SimSun;}}\\fs20\\f0 ";
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
           "MetaPro-Normal;}}\\fs20\\f0 ";
}

std::string TRTF::Text(std::string_view t) const {
    return Header() + std::string(t) + "}";
}

std::string TRTF::UnicodeText(std::string_view t, int aFontSize) const {
    std::string text(t);
    ReplaceAll(text, "\xC2\xB2", "{\\super\\up3 2}");
    ReplaceAll(text, "\xC2\xB3", "{\\super\\up3 3}");
    ReplaceAll(text, "^4", "{\\super\\up3 4}");
    ReplaceAll(text, "\r\n", LineBreak());
    return ReplaceFontSize(Header(), aFontSize) + rtf::EscapeNonAscii(text) + "}";
}

std::string TRTF::Bold(std::string_view t) {
    return Group("{\\b ", t);
}
std::string TRTF::Italic(std::string_view t) {
    return Group("{\\i ", t);
}
std::string TRTF::Sub(std::string_view t) {
    return Group("{\\sub\\dn5 ", t);
}
std::string TRTF::Super(std::string_view t) {
    return Group("{\\super\\up3 ", t);
}
std::string TRTF::SubSuper(std::string_view aTextSub, std::string_view aTextSuper) {
    return Sub(aTextSub) + Super(aTextSuper);
}
std::string TRTF::SuperSub(std::string_view aTextSuper, std::string_view aTextSub) {
    return Super(aTextSuper) + Sub(aTextSub);
}
std::string TRTF::Right(std::string_view t) {
    return Group("\\qr{", t);
}
std::string TRTF::Center(std::string_view t) {
    return Group("\\qc{", t);
}

// Entry 0 of the colour table is the empty one before the first semicolon, 1 is black and 2 the
// given colour. No group encloses the text, so "\cf1" is needed to return to black.
std::string TRTF::ColorText(std::string_view t, int r, int g, int b) {
    return "{\\colortbl;\\red0\\green0\\blue0;\\red" + std::to_string(r) + "\\green" + std::to_string(g) +
           "\\blue" + std::to_string(b) + ";}\\cf2 " + std::string(t) + "\\cf1 ";
}

}  // namespace pzw
