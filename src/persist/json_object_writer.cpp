#include "persist/json_object_writer.h"

#include <algorithm>
#include <memory>

#include "persist/thread_kept_buffer.h"
#include "persist/worker_threads.h"

namespace pzw {

TJsonObjectWriter::TJsonObjectWriter(TPersist& aPersist, std::size_t aThreads)
    : TObjectWriter(aPersist), fPrinter(static_cast<const TPersistValue*>(nullptr)), fThreads(aThreads) {
    fPrinter.fWhole = true;
}

void TJsonObjectWriter::Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                               std::string& aText, std::size_t aThreads) {
    TJsonObjectWriter writer(aPersist, aThreads);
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
    if (!writer.fSplices.empty()) {
        // The threads' texts joined in.
        std::size_t size = 0;
        const std::vector<std::string_view> pieces = writer.Pieces();
        for (const std::string_view piece : pieces) size += piece.size();
        std::string joined;
        joined.reserve(size);
        for (const std::string_view piece : pieces) joined.append(piece);
        printer.fText.swap(joined);
        printer.fLength = size;
    }
    giveBack.Done = true;
}

void TJsonObjectWriter::WithText(TPersist& aPersist, TObject& aSource,
                                 const TPersistInstanceOptions& aOptions,
                                 const std::function<void(std::string_view)>& aUse, std::size_t aThreads) {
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
    Append(aPersist, aSource, aOptions, text, aThreads);
    aUse(text);
}

void TJsonObjectWriter::WithPieces(TPersist& aPersist, TObject& aSource,
                                   const TPersistInstanceOptions& aOptions,
                                   const std::function<void(std::span<const std::string_view>)>& aUse,
                                   std::size_t aThreads) {
    TThreadKeptBuffer<std::string> kept;
    TJsonObjectWriter writer(aPersist, aThreads);
    TJsonCustomPrinter& printer = writer.fPrinter;
    printer.fText.swap(kept.Get());
    printer.fLength = 0;
    struct TGiveBack {
        TJsonCustomPrinter& Printer;
        std::string& To;
        ~TGiveBack() {
            Printer.fLength = 0;
            Printer.CutToLength();
            To.swap(Printer.fText);
        }
    } giveBack{printer, kept.Get()};
    writer.WriteObject(aSource, aOptions, false);
    const std::vector<std::string_view> pieces = writer.Pieces();
    aUse(pieces);
}

std::vector<std::string_view> TJsonObjectWriter::Pieces() const {
    const std::string_view text(fPrinter.fText.data(), fPrinter.fLength);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const TSplice& splice : fSplices) {
        pieces.push_back(text.substr(from, splice.At - from));
        for (const TPiece& piece : splice.Pieces)
            pieces.push_back(std::string_view(fThreadTexts[piece.Text]).substr(piece.From, piece.Size));
        from = splice.At;
    }
    pieces.push_back(text.substr(from));
    return pieces;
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

void TJsonObjectWriter::ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                                    const TPersistInstanceOptions& aOptions) {
    // An item's text depends on the item alone: written apart and joined in order, the items make
    // the text written one after the other. The engine's own registrations are not copied.
    if (fThreads < 2 || aAccess.Count(&aList) < 2 || fPersist.HasOwnRegistrations() ||
        !ObjectItemsOnThreads(aArray, aList, aAccess, aOptions))
        TObjectWriter::ObjectItems(aArray, aList, aAccess, aOptions);
}

namespace {

// The room a thread's text of list items takes at first.
constexpr std::size_t cSlotTextCapacity = std::size_t{32} * 1024 * 1024;
// The room below which a thread goes on in a new text rather than let its text grow: a calculated
// position writes 100-400 KB, and a grown text is copied whole into fresh memory.
constexpr std::size_t cSlotTextReserve = std::size_t{4} * 1024 * 1024;

}  // namespace

bool TJsonObjectWriter::ObjectItemsOnThreads(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                                             const TPersistInstanceOptions& aOptions) {
    const std::size_t count = aAccess.Count(&aList);
    const std::size_t threads = std::min(fThreads, count);
    const bool typeAfter = aOptions.PersistInstanceTypeName == pitSaveTypeInObjectList;
    const bool commaFirst = aArray.Count > 0;
    // Each thread writes its items one after the other into a text of its own, with an engine of
    // its own (whose nodes live in its arena, as the caller's should), each item after its comma.
    std::vector<std::unique_ptr<TPersist>> engines(threads);
    // The texts of each thread, the last one written to; an item's piece names its text among its
    // thread's (itemSlots: which thread) until all are numbered together.
    std::vector<std::vector<std::string>> texts(threads);
    std::vector<std::size_t> itemSlots(count);
    TSplice splice;
    splice.Pieces.resize(count);
    try {
        ForEachIndex(count, threads, [&](std::size_t aIndex, std::size_t aSlot) {
            std::unique_ptr<TPersist>& engine = engines[aSlot];
            if (!engine) {
                engine = std::make_unique<TPersist>();
                engine->Options() = fPersist.Options();
                engine->SetNodesInArena(true);
            }
            TJsonObjectWriter writer(*engine, 1);
            TJsonCustomPrinter& printer = writer.fPrinter;
            std::vector<std::string>& own = texts[aSlot];
            if (own.empty() || own.back().capacity() - own.back().size() < cSlotTextReserve) {
                // Room for many items at once: memory is only taken as the text reaches it, and
                // the text is not moved as it grows.
                own.emplace_back().reserve(cSlotTextCapacity);
                AdviseLargePages(own.back().data(), own.back().capacity());
            }
            std::string& text = own.back();
            const std::size_t from = text.size();
            printer.fText.swap(text);
            printer.fLength = from;
            if (aIndex > 0 || commaFirst) printer.Put(',');
            // An item written as the items of a list are written one by one (see ObjectItems).
            if (TObject* item = aAccess.ObjectAt(&aList, aIndex))
                writer.WriteObject(*item, aOptions, typeAfter);
            else
                writer.NullValue();
            printer.CutToLength();
            text.swap(printer.fText);
            splice.Pieces[aIndex] = {own.size() - 1, from, text.size() - from};
            itemSlots[aIndex] = aSlot;
        });
    } catch (...) {
        return false;  // written again on this thread, which fails as it fails alone
    }
    aArray.Count += count;
    splice.At = fPrinter.fLength;
    // Where each thread's texts begin among all of them.
    std::vector<std::size_t> firstText(threads);
    for (std::size_t slot = 0, next = fThreadTexts.size(); slot < threads; ++slot) {
        firstText[slot] = next;
        next += texts[slot].size();
    }
    for (std::size_t i = 0; i < count; ++i) splice.Pieces[i].Text += firstText[itemSlots[i]];
    for (std::vector<std::string>& own : texts)
        for (std::string& text : own) fThreadTexts.push_back(std::move(text));
    fSplices.push_back(std::move(splice));
    return true;
}

}  // namespace pzw
