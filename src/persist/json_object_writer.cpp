#include "persist/json_object_writer.h"

namespace pzw {

namespace {

// The largest text buffer a thread keeps for its next save.
constexpr std::size_t cKeptTextCapacity = std::size_t{64} * 1024 * 1024;

}  // namespace

TJsonObjectWriter::TJsonObjectWriter(TPersist& aPersist)
    : TObjectWriter(aPersist), fPrinter(static_cast<const TPersistValue*>(nullptr)) {
    fPrinter.fWhole = true;
}

void TJsonObjectWriter::Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                               std::string& aText) {
    TJsonObjectWriter writer(aPersist);
    std::string& text = writer.fPrinter.fText;
    const std::size_t start = aText.size();
    text.swap(aText);
    // The text goes back to aText, cut back to what was there when the walk fails.
    struct TGiveBack {
        std::string& From;
        std::string& To;
        std::size_t Start;
        bool Done = false;
        ~TGiveBack() {
            if (!Done) From.resize(Start);
            To.swap(From);
        }
    } giveBack{text, aText, start};
    writer.WriteObject(aSource, aOptions, false);
    giveBack.Done = true;
}

void TJsonObjectWriter::WithText(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions,
                                 const std::function<void(std::string_view)>& aUse) {
    thread_local std::string tKept;
    std::string text = std::move(tKept);
    text.clear();
    struct TKeep {
        std::string& Text;
        ~TKeep() {
            if (Text.capacity() <= cKeptTextCapacity) tKept = std::move(Text);
        }
    } keep{text};
    Append(aPersist, aSource, aOptions, text);
    aUse(text);
}

TObjectWriter::TOpen TJsonObjectWriter::BeginObject() {
    fPrinter.fText += '{';
    return {};
}

void TJsonObjectWriter::EndObject(const TOpen&) {
    fPrinter.fText += '}';
}

TObjectWriter::TOpen TJsonObjectWriter::BeginArray() {
    fPrinter.fText += '[';
    return {};
}

void TJsonObjectWriter::EndArray(const TOpen&) {
    fPrinter.fText += ']';
}

void TJsonObjectWriter::Key(TOpen& aObject, std::string_view aKey) {
    Element(aObject);
    fPrinter.WriteString(aKey);
    fPrinter.fText += ':';
}

void TJsonObjectWriter::Element(TOpen& aArray) {
    if (aArray.Count++ > 0) fPrinter.fText += ',';
}

void TJsonObjectWriter::Value(const TPersistValue& aValue) {
    fPrinter.WriteValue(aValue, false);
}

}  // namespace pzw
