#include "persist/json_object_writer.h"

#include "persist/thread_kept_buffer.h"

namespace pzw {

TJsonObjectWriter::TJsonObjectWriter(TPersist& aPersist)
    : TObjectWriter(aPersist), fPrinter(static_cast<const TPersistValue*>(nullptr)) {
    fPrinter.fWhole = true;
}

void TJsonObjectWriter::Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                               std::string& aText) {
    TJsonObjectWriter writer(aPersist);
    TJsonCustomPrinter& printer = writer.fPrinter;
    const std::size_t start = aText.size();
    printer.fText.swap(aText);
    printer.fLength = start;
    // The text goes back to aText, cut back to what was there when the walk fails.
    struct TGiveBack {
        TJsonCustomPrinter& Printer;
        std::string& To;
        std::size_t Start;
        bool Done = false;
        ~TGiveBack() {
            if (!Done) Printer.fLength = Start;
            Printer.CutToLength();
            To.swap(Printer.fText);
        }
    } giveBack{printer, aText, start};
    writer.WriteObject(aSource, aOptions, false);
    giveBack.Done = true;
}

void TJsonObjectWriter::WithText(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions,
                                 const std::function<void(std::string_view)>& aUse) {
    TThreadKeptBuffer<std::string> kept;
    std::string& text = kept.Get();
    text.clear();
    // A buffer new to the thread gets the most room a kept buffer has at once: memory is only
    // taken as the text reaches it, and the text is not moved as it grows.
    if (text.capacity() < cKeptTextCapacity) {
        std::string room;
        room.reserve(cKeptTextCapacity);
        AdviseLargePages(room.data(), room.capacity());
        text.swap(room);
    }
    Append(aPersist, aSource, aOptions, text);
    aUse(text);
}

TObjectWriter::TOpen TJsonObjectWriter::BeginObject() {
    fPrinter.Put('{');
    return {};
}

void TJsonObjectWriter::EndObject(const TOpen&) {
    fPrinter.Put('}');
}

TObjectWriter::TOpen TJsonObjectWriter::BeginArray() {
    fPrinter.Put('[');
    return {};
}

void TJsonObjectWriter::EndArray(const TOpen&) {
    fPrinter.Put(']');
}

void TJsonObjectWriter::Key(TOpen& aObject, std::string_view aKey) {
    Element(aObject);
    fPrinter.WriteString(aKey);
    fPrinter.Put(':');
}

void TJsonObjectWriter::Element(TOpen& aArray) {
    if (aArray.Count++ > 0) fPrinter.Put(',');
}

void TJsonObjectWriter::Value(const TPersistValue& aValue) {
    fPrinter.WriteValue(aValue, false);
}

}  // namespace pzw
