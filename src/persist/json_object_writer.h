#pragma once
// Writes the compact JSON text of an object straight from its members (TObjectWriter): the text
// the compact printer prints of the tree the engine makes of the object.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persist/json_form.h"
#include "persist/object_writer.h"

namespace pzw {

class TJsonObjectWriter final : public TObjectWriter {
  public:
    // Appends the compact text of aSource to aText. aPersist does the walk; its nodes should live
    // in its arena (TPersist::SetNodesInArena). With aThreads above 1 the items of an object list
    // of several items are written on up to that many threads, each with an engine of its own
    // with aPersist's options (unless aPersist has registrations of its own): the text is the
    // same, and when one of them fails the list is written again on the calling thread alone,
    // which then fails as it fails without threads.
    static void Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                       std::string& aText, std::size_t aThreads = 1);
    // Calls aUse with the compact text of aSource, written in a buffer the thread keeps for the
    // next save (a save within this one makes its own): a text of tens of megabytes costs less to
    // write than to grow, and to touch, in fresh memory.
    static void WithText(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                         const std::function<void(std::string_view)>& aUse, std::size_t aThreads = 1);
    // Calls aUse with the same text in pieces, in order, as the threads wrote it (never joined).
    static void WithPieces(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                           const std::function<void(std::span<const std::string_view>)>& aUse,
                           std::size_t aThreads);

  private:
    TJsonObjectWriter(TPersist& aPersist, std::size_t aThreads);

    TOpen BeginObject() override;
    void EndObject(const TOpen& aObject) override;
    TOpen BeginArray() override;
    void EndArray(const TOpen& aArray) override;
    void Key(TOpen& aObject, std::string_view aKey) override;
    void Element(TOpen& aArray) override;
    void Value(const TPersistValue& aValue) override;
    void ObjectItems(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                     const TPersistInstanceOptions& aOptions) override;
    // The items on fThreads threads; false (nothing written) when one of them failed.
    bool ObjectItemsOnThreads(TOpen& aArray, TObject& aList, const TListAccess& aAccess,
                              const TPersistInstanceOptions& aOptions);
    // The whole text in order: the printer's, with the threads' texts where they go.
    std::vector<std::string_view> Pieces() const;

    // Prints the values; its text is the text being written.
    TJsonCompactPrinter fPrinter;
    // The threads an object list's items may be written on (1: the calling thread alone).
    std::size_t fThreads = 1;
    // Texts written on threads, and where they go into the printer's text: before its byte At,
    // the pieces (of fThreadTexts) in order.
    struct TPiece {
        std::size_t Text = 0;
        std::size_t From = 0;
        std::size_t Size = 0;
    };
    struct TSplice {
        std::size_t At = 0;
        std::vector<TPiece> Pieces;
    };
    std::vector<std::string> fThreadTexts;
    std::vector<TSplice> fSplices;
};

}  // namespace pzw
