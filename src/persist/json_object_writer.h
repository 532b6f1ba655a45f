#pragma once
// Writes the compact JSON text of an object straight from its members (TObjectWriter): the text
// the compact printer prints of the tree the engine makes of the object.

#include <functional>
#include <string>
#include <string_view>

#include "persist/json_form.h"
#include "persist/object_writer.h"

namespace pzw {

class TJsonObjectWriter final : public TObjectWriter {
  public:
    // Appends the compact text of aSource to aText. aPersist does the walk; its nodes should live
    // in its arena (TPersist::SetNodesInArena).
    static void Append(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                       std::string& aText);
    // Calls aUse with the compact text of aSource, written in a buffer the thread keeps for the
    // next save (a save within this one makes its own): a text of tens of megabytes costs less to
    // write than to grow, and to touch, in fresh memory.
    static void WithText(TPersist& aPersist, TObject& aSource, const TPersistInstanceOptions& aOptions,
                         const std::function<void(std::string_view)>& aUse);

  private:
    explicit TJsonObjectWriter(TPersist& aPersist);

    TOpen BeginObject() override;
    void EndObject(const TOpen& aObject) override;
    TOpen BeginArray() override;
    void EndArray(const TOpen& aArray) override;
    void Key(TOpen& aObject, std::string_view aKey) override;
    void Element(TOpen& aArray) override;
    void Value(const TPersistValue& aValue) override;

    // Prints the values; its text is the text being written.
    TJsonCompactPrinter fPrinter;
};

}  // namespace pzw
