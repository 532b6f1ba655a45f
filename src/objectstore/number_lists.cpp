/*
 * Growable lists of integers, doubles and integer-double pairs, and tables whose rows are such
 * lists, with sorting, duplicate control and a binary form for streams and files. FItems may be
 * longer than the content: FCount or FRowCount marks the used part, and the slots behind it are
 * spare. Loading and assigning a list go through AddItem, so its sort and duplicate settings apply
 * there too. A writer puts the tag byte first, while the body readers expect it to be consumed
 * already. LoadBodyOrThrow empties its object and rethrows on damage; LoadFrom_MemoryStream turns
 * that into a reported error.
 */
#include "objectstore/number_lists.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include "objectstore/store_text.h"
#include "persist/storage_files.h"

namespace pzw {

// ---- shared helpers -----------------------------------------------------------------------

void TCustomNumberList::SetSorted(bool Value) {
    // Only the step from unsorted to sorted reorders the items. Switching the flag off leaves them
    // in the order they have, and setting it again on a sorted list costs nothing.
    if (Value && !FSorted) {
        FSorted = true;
        SortAllItems();
    }
    FSorted = Value;
}

// FDuplicates means that duplicates are allowed. Withdrawing the permission removes the surplus
// items already held; granting it only changes how later additions are treated.
void TCustomNumberList::SetDuplicates(bool Value) {
    if (!Value && FDuplicates) {
        FDuplicates = false;
        DeleteAllDuplicates();
    }
    FDuplicates = Value;
}

namespace {

// A size worked out in 64 bits, as the int the save-size chain carries; a list too large for the
// stored form's 32-bit counts is a programming error of the caller.
int CheckedSaveSize(std::int64_t aSize) {
    if (aSize > std::numeric_limits<std::int32_t>::max())
        throw std::length_error("number list too large to save: " + std::to_string(aSize) + " bytes");
    return static_cast<int>(aSize);
}

// Moves the item at Cur to New; the items between shift by one place.
template <class T>
void MoveSlot(std::vector<T>& Items, int Cur, int New) {
    // Rotates just the range between the two places, by moving elements, so it also works for the
    // table's unique pointers. With a b c d, moving 0 to 2 gives b c a d, and moving 3 to 1 gives
    // a d b c. The indexes are not checked here; both Move methods do that first.
    const auto first = Items.begin();
    if (Cur < New)
        std::rotate(first + Cur, first + Cur + 1, first + New + 1);
    else
        std::rotate(first + New, first + Cur, first + Cur + 1);
}

// Reports a storage failure the way appending does; answers false.
bool ReportStorageFailure(const std::exception& e) {
    ReportUniListError(TUniErrorKind::General, e.what());
    return false;
}

// The common steps of the list file writers: checks of the name and of a write-protected file,
// the form built in memory and written in one piece (missing folders are created).
bool SaveListFile(const std::string& FileName, const char* SaveText,
                  const std::function<void(TByteStream&)>& WriteForm) {
    if (FileName.empty()) {
        ReportUniListError(TUniErrorKind::Write,
                           "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
        return false;
    }
    if (IsReadOnlyFile(FileName)) {
        ReportUniListError(
            TUniErrorKind::Write,
            FormatText("Die Datei >%s< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.",
                       {FileName}));
        return false;
    }
    // The whole form is built in memory before the file is touched, so a list that is too large or
    // fails while being written out leaves an existing file as it was.
    try {
        TByteStream s;
        // The form marker that LoadListFile reads and skips. It precedes the tag byte, so dropping
        // it would shift everything behind it by two bytes.
        s.WriteU16(1);
        WriteForm(s);
        WriteFileReplacing(FileName, s.Bytes());  // creates the missing folders
        return true;
    } catch (const std::exception& e) {
        ReportUniListError(TUniErrorKind::Write, std::string(SaveText) + "\r\n" + e.what());
        return false;
    }
}

// The common steps of the list file readers; LoadBody reads what follows the tag byte.
bool LoadListFile(const std::string& FileName, std::uint8_t Tag, const char* InvalidText,
                  const std::function<void()>& Clear, const std::function<void(TByteStream&)>& LoadBody) {
    std::error_code ec;
    // The overload with an error code keeps a failing file system query from throwing outside the
    // try block; such a path is reported as not found.
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) {
        ReportUniListError(TUniErrorKind::Read,
                           FormatText("Die Datei >%S< wurde nicht gefunden!", {FileName}));
        return false;
    }
    try {
        // Emptied first because the body readers add to what the object already holds. From here
        // on a failure, even one to open the file, costs the old content.
        Clear();
        std::optional<TBytes> bytes = ReadFileBytes(FileName);
        if (!bytes) throw std::runtime_error("Die Datei >" + FileName + "< kann nicht geöffnet werden.");
        TByteStream s(std::move(*bytes));
        s.ReadU16();  // file form marker, not checked
        if (s.ReadU8() != Tag) throw EUniListReadError(InvalidText);
        LoadBody(s);
        return true;
    } catch (const std::exception& e) {
        ReportUniListError(
            TUniErrorKind::Read,
            FormatText("Die Daten der Datei >%s< wurden nicht ordnungsgemäß geladen.", {FileName}) + "\r\n" +
                e.what());
        return false;
    }
}

}  // namespace

// ---- one-dimensional lists ----------------------------------------------------------------

template <class Traits>
TNumberList<Traits>::TNumberList() {
    FListStatus = TUniListStatus::lsReady;
}

template <class Traits>
TNumberList<Traits>::~TNumberList() {
    // Leaves lsReady before the items go, so that any Changed reached during the teardown stays
    // silent.
    FListStatus = TUniListStatus::lsDestroying;
    Clear();
}

// Only the integer list has events; for the other item types the body compiles to nothing.
// OnChange is also held back while the status is not lsReady, which is how loading and assigning
// avoid one call per item.
template <class Traits>
void TNumberList<Traits>::Changed() {
    if constexpr (std::is_same_v<Traits, TIntegerListTraits>)
        if (OnChange && FListStatus == TUniListStatus::lsReady) OnChange(static_cast<TIntegerList&>(*this));
}

// Unlike Changed this does not look at the list status, so OnNewItem also runs for each item taken
// in while loading or assigning.
template <class Traits>
void TNumberList<Traits>::FireNewItem(int Index) {
    if constexpr (std::is_same_v<Traits, TIntegerListTraits>)
        if (OnNewItem) OnNewItem(static_cast<TIntegerList&>(*this), Index);
}

// The answer starts as true, so without a handler, and for the item types without events, nothing
// stands in the way of a deletion.
template <class Traits>
bool TNumberList<Traits>::FireDeleting(int Index) {
    bool allow = true;
    if constexpr (std::is_same_v<Traits, TIntegerListTraits>)
        if (OnDeleting) OnDeleting(static_cast<TIntegerList&>(*this), Index, allow);
    return allow;
}

// Makes sure that slot FCount exists, so callers may write to it directly afterwards. A failed
// allocation is reported and answered with false, with the items still in place, and the caller
// must then give up.
template <class Traits>
bool TNumberList<Traits>::Grow() {
    if (Capacity() > FCount) return true;
    try {
        FItems.resize(static_cast<std::size_t>(GrownCapacity(FCount)));
        return true;
    } catch (const std::exception& e) {
        return ReportStorageFailure(e);
    }
}

template <class Traits>
bool TNumberList<Traits>::AddItem(Item Value) {
    // Two items count as duplicates when their keys match, whatever else they carry. The scan runs
    // over the whole list, so each addition to a list without duplicates costs time in proportion
    // to its length.
    if (!FDuplicates && IndexOfKey(Traits::KeyOf(Value)) >= 0) return false;
    if (!Grow()) return false;
    FItems[static_cast<std::size_t>(FCount)] = Value;
    Changed();
    const int index = FCount;
    FireNewItem(index);
    ++FCount;
    // The value already sits at the end; it now moves in front of the first greater key. In 2 5 5
    // 9 a new 5 stops at the 9 and lands behind its equals, while a 4 stops at the first 5.
    // Without a greater key it stays last. This relies on the earlier items being in ascending
    // order.
    if (FSorted && FCount > 1) {
        for (int i = 0; i < FCount - 1; ++i) {
            if (Traits::KeyOf(FItems[static_cast<std::size_t>(i)]) > Traits::KeyOf(Value)) {
                for (int k = FCount - 1; k > i; --k)
                    FItems[static_cast<std::size_t>(k)] = FItems[static_cast<std::size_t>(k - 1)];
                FItems[static_cast<std::size_t>(i)] = Value;
                Changed();
                break;
            }
        }
    }
    return true;
}

// In a sorted list Index is ignored and the value goes where AddItem puts it. Otherwise Index may
// equal FCount, which appends.
template <class Traits>
bool TNumberList<Traits>::Insert(int Index, Item Value) {
    if (FSorted) return AddItem(Value);
    if (!CheckListIndex(Index, FCount)) return false;
    if (!FDuplicates && IndexOfKey(Traits::KeyOf(Value)) >= 0) return false;
    if (!Grow()) return false;
    FItems[static_cast<std::size_t>(FCount)] = Value;
    Changed();
    // Runs from the end downwards so that each item is copied before its slot is overwritten:
    // inserting at 1 into 1 2 3 first copies the 3 to slot 3, then the 2 to slot 2, and slot 1 is
    // free.
    for (int k = FCount; k > Index; --k)
        FItems[static_cast<std::size_t>(k)] = FItems[static_cast<std::size_t>(k - 1)];
    FItems[static_cast<std::size_t>(Index)] = Value;
    ++FCount;
    FireNewItem(Index);
    return true;
}

// Answers false for a bad index and for a deletion the OnDeleting handler refuses, in both cases
// with the list unchanged. The storage does not shrink: the last slot just becomes spare.
template <class Traits>
bool TNumberList<Traits>::Delete(int Index) {
    if (!CheckListIndex(Index, FCount - 1)) return false;
    if (!FireDeleting(Index)) return false;
    for (int k = Index; k < FCount - 1; ++k)
        FItems[static_cast<std::size_t>(k)] = FItems[static_cast<std::size_t>(k + 1)];
    --FCount;
    Changed();
    return true;
}

template <class Traits>
void TNumberList<Traits>::Exchange(int Index1, int Index2) {
    if (!CheckListIndex(Index1, FCount - 1) || !CheckListIndex(Index2, FCount - 1)) return;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    Changed();
}

template <class Traits>
void TNumberList<Traits>::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (!CheckListIndex(CurIndex, FCount - 1) || !CheckListIndex(NewIndex, FCount - 1)) return;
    MoveSlot(FItems, CurIndex, NewIndex);
    Changed();
}

// An index out of range yields a default item, so for numbers a returned 0 can also mean that
// there was nothing at that place.
template <class Traits>
typename TNumberList<Traits>::Item TNumberList<Traits>::Get(int Index) const {
    if (!CheckListIndex(Index, FCount - 1)) return Item{};
    return FItems[static_cast<std::size_t>(Index)];
}

template <class Traits>
void TNumberList<Traits>::Put(int Index, Item Value) {
    if (!CheckListIndex(Index, FCount - 1)) return;
    Item& slot = FItems[static_cast<std::size_t>(Index)];
    // Compared before the slot is overwritten, since afterwards the old value is gone. Writing an
    // equal value therefore raises no OnChange.
    bool differs = !Traits::Same(slot, Value);
    slot = Value;
    if (differs) Changed();
}

template <class Traits>
void TNumberList<Traits>::Clear() {
    for (int i = 0; i < FCount; ++i) FireDeleting(i);  // a veto does not hold here
    // The count drops only after the handlers have run, so each of them still finds the full list.
    FCount = 0;
    if (Traits::ClearReleasesAll) {
        FItems.clear();
    } else {
        // Lists that do not release everything keep up to four slots for the next additions: a
        // capacity of 20 shrinks to 4 and one of 3 to 2. The outer limit catches an empty store,
        // where capacity minus one would be -1.
        int keep = std::max(0, std::min(Capacity() - 1, 4));
        FItems.resize(static_cast<std::size_t>(keep));
    }
    FItems.shrink_to_fit();
}

template <class Traits>
void TNumberList<Traits>::DeleteAllDuplicates() {
    // Walks backwards so that a deletion moves only items already examined, and the first of
    // several equals survives: 5 3 5 3 loses index 3, then index 2, and leaves 5 3.
    for (int i = FCount - 1; i > 0; --i) {
        for (int k = 0; k < i; ++k) {
            if (Traits::KeyOf(FItems[static_cast<std::size_t>(k)]) ==
                Traits::KeyOf(FItems[static_cast<std::size_t>(i)])) {
                Delete(i);
                break;
            }
        }
    }
}

// N counts free slots wanted beyond the present items, not the total. With 3 items and 5 slots,
// asking for 2 changes nothing and asking for 4 resizes to 7. Zero or a negative N is answered
// with false.
template <class Traits>
bool TNumberList<Traits>::ReserveCapacity(int N) {
    if (N <= 0) return false;
    if (Capacity() - FCount >= N) return true;
    try {
        FItems.resize(static_cast<std::size_t>(FCount) + static_cast<std::size_t>(N));
        return true;
    } catch (const std::exception& e) {
        return ReportStorageFailure(e);
    }
}

// Gives back all spare slots, so the next addition has to allocate again. FCount and the items
// stay as they are.
template <class Traits>
void TNumberList<Traits>::ResetAllCapacity() {
    if (Capacity() > FCount) {
        FItems.resize(static_cast<std::size_t>(FCount));
        FItems.shrink_to_fit();
    }
}

template <class Traits>
void TNumberList<Traits>::Assign(const TNumberList& Source) {
    // Without this test Clear would empty the source before it is copied.
    if (&Source == this) return;
    Clear();
    if (Source.FCount <= 0) return;
    const TUniListStatus old = FListStatus;
    FListStatus = TUniListStatus::lsLoading;
    if (Capacity() - FCount < Source.FCount) ReserveCapacity(Source.FCount);
    // Items pass through AddItem, so this list's own settings decide and those of Source are not
    // taken over: 3 1 3 assigned to a sorted list without duplicates becomes 1 3.
    for (int i = 0; i < Source.FCount; ++i) AddItem(Source.FItems[static_cast<std::size_t>(i)]);
    FListStatus = old;
}

// Goes for the first item with the key only, and answers the index at which it was found or -1.
template <class Traits>
int TNumberList<Traits>::RemoveKey(Key K) {
    int i = IndexOfKey(K);
    if (i >= 0) Delete(i);
    return i;
}

template <class Traits>
int TNumberList<Traits>::IndexOfKey(Key K) const {
    for (int i = 0; i < FCount; ++i)
        if (Traits::KeyOf(FItems[static_cast<std::size_t>(i)]) == K) return i;
    return -1;
}

template <class Traits>
bool TNumberList<Traits>::ReplaceKey(Key Old, Key New) {
    // Equal keys would change nothing, so they end here before the loop could raise Changed for
    // every match.
    if (Old == New) return false;
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        if (Traits::KeyOf(FItems[static_cast<std::size_t>(i)]) == Old) {
            Traits::SetKey(FItems[static_cast<std::size_t>(i)], New);
            any = true;
            Changed();
        }
    }
    return any;
}

// Swap answers true when its first argument belongs behind its second. The sort is limited to the
// first FCount slots, which keeps leftover values in the spare ones from entering the list.
template <class Traits>
void TNumberList<Traits>::ShellSort(const std::function<bool(const Item&, const Item&)>& Swap) {
    ShellSortItems(FItems, FCount, Swap);
}

template <class Traits>
void TNumberList<Traits>::SortAllItems() {
    ShellSort([](const Item& a, const Item& b) { return Traits::KeyOf(a) > Traits::KeyOf(b); });
}

template <class Traits>
void TNumberList<Traits>::SaveTo_MemoryStream(TByteStream& mStream, bool SetStreamSizeBeforeStart) const {
    // Reserving counts from the present size, since the list may be written behind other data. A
    // table passes false for its rows because it has made room for its whole form already.
    if (SetStreamSizeBeforeStart) mStream.Reserve(mStream.Size() + static_cast<std::size_t>(GetSaveSize()));
    mStream.WriteU8(Traits::Tag);
    mStream.WriteI32(FCount);
    for (int i = 0; i < FCount; ++i) Traits::WriteItem(mStream, FItems[static_cast<std::size_t>(i)]);
}

// Reads the count and the items; the tag byte must be behind the stream's position. A count of
// zero or less adds nothing.
template <class Traits>
void TNumberList<Traits>::LoadBodyOrThrow(TByteStream& mStream) {
    const TUniListStatus old = FListStatus;
    FListStatus = TUniListStatus::lsLoading;
    try {
        std::int32_t n = mStream.ReadI32();
        if (n > 0) {
            // Tests the count against the bytes really left before any memory is reserved, so a
            // damaged count cannot ask for gigabytes. Dividing avoids the overflow a
            // multiplication could have: with items of 4 bytes, 10 remaining bytes allow a count
            // of 2 at most.
            if (static_cast<std::size_t>(n) > mStream.Remaining() / Traits::StreamItemSize)
                throw EStreamReadError();
            ReserveCapacity(n);
            for (std::int32_t i = 0; i < n; ++i) AddItem(Traits::ReadItem(mStream));
        }
        FListStatus = old;
    } catch (...) {
        // A half-read list is not kept: it is emptied and made ready again, and the caller learns
        // of the damage from the exception.
        FListStatus = TUniListStatus::lsReady;
        Clear();
        throw;
    }
}

template <class Traits>
void TNumberList<Traits>::LoadFrom_MemoryStream(TByteStream& mStream) {
    try {
        LoadBodyOrThrow(mStream);
    } catch (const std::exception&) {
        ReportCurrentReadFailure(Traits::LoadText);
    }
}

template <class Traits>
bool TNumberList<Traits>::SaveTo_File(const std::string& FileName) const {
    return SaveListFile(FileName, Traits::SaveText, [this](TByteStream& s) { SaveTo_MemoryStream(s, true); });
}

// LoadListFile consumes the marker and the tag before the lambda runs, which leaves the stream
// where LoadFrom_MemoryStream has to start.
template <class Traits>
bool TNumberList<Traits>::LoadFrom_File(const std::string& FileName) {
    return LoadListFile(
        FileName, Traits::Tag, Traits::InvalidText, [this] { Clear(); },
        [this](TByteStream& s) { LoadFrom_MemoryStream(s); });
}

template <class Traits>
int TNumberList<Traits>::GetSaveSize() const {
    // The 5 bytes are the tag and the 32-bit count that precede the items; with items of 4 bytes,
    // three of them make 17. The product is formed in 64 bits so that an excessive size reaches
    // the check instead of wrapping.
    return CheckedSaveSize(5 + std::int64_t{Traits::SaveItemSize} * FCount);
}

// The method bodies are in this source file, so other units can link only the item types
// instantiated here. A new traits class needs its own line.
template class TNumberList<TIntegerListTraits>;
template class TNumberList<TDoubleListTraits>;
template class TNumberList<TIntegerDoubleListTraits>;

// Proc takes the role of the swap test: true means that the first value belongs behind the second.
// Param is handed through to it untouched, and an empty Proc leaves the order alone.
void TIntegerList::CustomSort(const TILICustomSortProc& Proc, int Param) {
    if (!Proc) return;
    ShellSort([&](const std::int32_t& a, const std::int32_t& b) { return Proc(a, b, Param); });
}

// Position matters: 1 2 and 2 1 differ. Sort and duplicate settings and spare slots play no part.
bool TIntegerList::CompareList(const TIntegerList& Other) const {
    if (FCount != Other.FCount) return false;
    for (int i = 0; i < FCount; ++i)
        if (FItems[static_cast<std::size_t>(i)] != Other.FItems[static_cast<std::size_t>(i)]) return false;
    return true;
}

// Changes the first pair with this integer and answers false if there is none. Changed is not
// called, as it does nothing for this list type.
bool TIntegerDoubleList::EditDblValue(std::int32_t IntValue, double NewDblValue) {
    int i = IndexOfIntValue(IntValue);
    if (i < 0) return false;
    FItems[static_cast<std::size_t>(i)].DblValue = NewDblValue;
    return true;
}

void TIntegerDoubleList::SortByIntegerValues(bool Forward) {
    ShellSort(Forward ? CompareIntDoubleByInteger : CompareIntDoubleByIntegerDesc);
}

void TIntegerDoubleList::SortByDoubleValues(bool Forward) {
    ShellSort(Forward ? CompareIntDoubleByDouble : CompareIntDoubleByDoubleDesc);
}

bool CompareIntDoubleByInteger(const TIntDbl& A, const TIntDbl& B) {
    return A.IntValue > B.IntValue;
}
// A swap test for ShellSortItems, not an ordering for std::sort: it answers true for equal values
// as well, such as 5 against 5.
bool CompareIntDoubleByIntegerDesc(const TIntDbl& A, const TIntDbl& B) {
    return !(A.IntValue > B.IntValue);
}
bool CompareIntDoubleByDouble(const TIntDbl& A, const TIntDbl& B) {
    return A.DblValue > B.DblValue;
}
bool CompareIntDoubleByDoubleDesc(const TIntDbl& A, const TIntDbl& B) {
    return !(A.DblValue > B.DblValue);
}

// ---- tables -------------------------------------------------------------------------------

template <class RowList, std::uint8_t TableTag>
TNumberList2D<RowList, TableTag>::TNumberList2D(int CountOfCol) : FColCount(std::max(0, CountOfCol)) {}

// Every tag but 0x16 gets the text of the double table. A third kind of table would need its own
// case here and in the two functions below.
template <class RowList, std::uint8_t TableTag>
const char* TNumberList2D<RowList, TableTag>::LoadText() {
    return TableTag == 0x16 ? "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten."
                            : "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten.";
}
template <class RowList, std::uint8_t TableTag>
const char* TNumberList2D<RowList, TableTag>::SaveText() {
    return TableTag == 0x16 ? "Die Daten der IntegerList2D wurden nicht ordnungsgemäß gespeichert."
                            : "Die Daten der DoubleList2D wurden nicht ordnungsgemäß gespeichert.";
}
template <class RowList, std::uint8_t TableTag>
const char* TNumberList2D<RowList, TableTag>::InvalidText() {
    return TableTag == 0x16 ? "Diese Datei ist keine gültige Integerlist2D!"
                            : "Diese Datei ist keine gültige Doublelist2D!";
}

// The column loops index the cells of a foreign row up to FColCount without further checks, so a
// row has to pass here first. The message depends on the user settings; the answer does not.
template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::HasRightLength(const RowList& Item) const {
    if (Item.Count() == FColCount) return true;
    if (UniListSettings().ShowUserMessages)
        ShowUniListMessage(
            FormatText(
                "Das gegebene Listenelement hat nicht die richtige Länge! ( %d Spalten sind erforderlich)",
                {std::to_string(FColCount)}),
            mtError, mbOK);
    return false;
}

// Cells are compared exactly, without a tolerance for doubles, so a row containing NaN is not even
// equal to itself.
template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::RowsEqual(const RowList& A, const RowList& B) const {
    if (A.Count() != B.Count()) return false;
    for (int c = 0; c < A.Count(); ++c)
        if (A.FItems[static_cast<std::size_t>(c)] != B.FItems[static_cast<std::size_t>(c)]) return false;
    return true;
}

// Builds the row completely before it is stored and counted, so an exception on the way leaves the
// row count as it was. The table owns the row; the returned pointer is only for filling or reading
// it.
template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::AppendZeroRow() {
    try {
        if (RowCapacity() <= FRowCount) FItems.resize(static_cast<std::size_t>(GrownCapacity(FRowCount)));
        auto row = std::make_unique<RowList>();
        for (int c = 0; c < FColCount; ++c) row->NewItem(0);
        FItems[static_cast<std::size_t>(FRowCount++)] = std::move(row);
        return RowAt(FRowCount - 1);
    } catch (const std::exception& e) {
        ReportStorageFailure(e);
        return nullptr;
    }
}

template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::NewItem() {
    return AppendZeroRow();
}

template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::NewItem(const RowList& Item) {
    if (!HasRightLength(Item)) return nullptr;
    if (!FDuplicates && IndexOf_AllColValuesInOneRow(Item) >= 0) return nullptr;
    RowList* row = AppendZeroRow();
    if (!row) return nullptr;
    for (int c = 0; c < FColCount; ++c)
        row->FItems[static_cast<std::size_t>(c)] = Item.FItems[static_cast<std::size_t>(c)];
    // Sorted tables order new rows by their first column. With 2 5 9 there and a new row starting
    // with 7, the scan stops at index 2 and the row moves from 3 to 2. The pointer stays valid,
    // because Move shifts the owning pointers and not the rows themselves.
    if (FSorted && FRowCount > 1) {
        for (int i = 0; i < FRowCount - 1; ++i) {
            if (FColCount > 0 && FItems[static_cast<std::size_t>(i)]->FItems[0] > row->FItems[0]) {
                Move(FRowCount - 1, i);
                break;
            }
        }
    }
    return row;
}

template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::Insert(int Index) {
    if (!CheckListIndex(Index, FRowCount)) return nullptr;
    RowList* row = AppendZeroRow();
    // The new row is last at this point. If Index was the former row count, both places are the
    // same and Move does nothing.
    if (row) Move(FRowCount - 1, Index);
    return row;
}

// A sorted table ignores Index and places the row itself. All checks come before the zero row is
// appended, so a refused row leaves the table untouched.
template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::Insert(int Index, const RowList& Item) {
    if (FSorted) return NewItem(Item);
    if (!HasRightLength(Item)) return nullptr;
    if (!FDuplicates && IndexOf_AllColValuesInOneRow(Item) >= 0) return nullptr;
    if (!CheckListIndex(Index, FRowCount)) return nullptr;
    RowList* row = AppendZeroRow();
    if (!row) return nullptr;
    for (int c = 0; c < FColCount; ++c)
        row->FItems[static_cast<std::size_t>(c)] = Item.FItems[static_cast<std::size_t>(c)];
    Move(FRowCount - 1, Index);
    return row;
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::Delete(int Index, bool DoFree) {
    if (!CheckListIndex(Index, FRowCount - 1)) return false;
    std::unique_ptr<RowList> row = std::move(FItems[static_cast<std::size_t>(Index)]);
    for (int k = Index; k < FRowCount - 1; ++k)
        FItems[static_cast<std::size_t>(k)] = std::move(FItems[static_cast<std::size_t>(k + 1)]);
    --FRowCount;
    // Without DoFree the row lives on and belongs to the caller. Its pointer is not handed back,
    // so it must be fetched with GetRow beforehand.
    if (!DoFree) (void)row.release();
    return true;
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::Exchange(int Index1, int Index2) {
    if (!CheckListIndex(Index1, FRowCount - 1) || !CheckListIndex(Index2, FRowCount - 1)) return;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::Move(int Cur, int New) {
    if (Cur == New) return;
    if (!CheckListIndex(Cur, FRowCount - 1) || !CheckListIndex(New, FRowCount - 1)) return;
    MoveSlot(FItems, Cur, New);
}

template <class RowList, std::uint8_t TableTag>
int TNumberList2D<RowList, TableTag>::IndexOfNumber(std::int32_t Value, int ColIndex) const {
    if (ColIndex < 0 || ColIndex >= FColCount) return -1;
    for (int r = 0; r < FRowCount; ++r)
        if (FItems[static_cast<std::size_t>(r)]->FItems[static_cast<std::size_t>(ColIndex)] ==
            static_cast<Number>(Value))
            return r;
    return -1;
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::RemoveByNumber(std::int32_t Value, int ColIndex) {
    int r = IndexOfNumber(Value, ColIndex);
    return r >= 0 && Delete(r, true);
}

// Looks for the very same object, not for equal content. PutRow uses it to see whether the table
// already owns a row.
template <class RowList, std::uint8_t TableTag>
int TNumberList2D<RowList, TableTag>::IndexOfRow(const RowList* RowToSearch) const {
    for (int r = 0; r < FRowCount; ++r)
        if (RowAt(r) == RowToSearch) return r;
    return -1;
}

template <class RowList, std::uint8_t TableTag>
int TNumberList2D<RowList, TableTag>::IndexOf_AllColValuesInOneRow(const RowList& Values) const {
    // An empty table answers before the length test, so no message appears then. Otherwise -1
    // stands both for a row of the wrong length and for one that is not present.
    if (FRowCount == 0 || !HasRightLength(Values)) return -1;
    for (int r = 0; r < FRowCount; ++r) {
        const RowList& row = *FItems[static_cast<std::size_t>(r)];
        if (FColCount > 0 && row.FItems[0] != Values.FItems[0]) continue;  // quick filter
        if (RowsEqual(row, Values)) return r;
    }
    return -1;
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::SearchAndReplace(std::int32_t Old, std::int32_t New, int ColIndex) {
    if (Old == New || ColIndex < 0 || ColIndex >= FColCount) return false;
    bool any = false;
    for (int r = 0; r < FRowCount; ++r) {
        // Writes straight into the cell and not through the row's Put, so the OnChange event of an
        // integer row is not raised.
        Number& cell = FItems[static_cast<std::size_t>(r)]->FItems[static_cast<std::size_t>(ColIndex)];
        if (cell == static_cast<Number>(Old)) {
            cell = static_cast<Number>(New);
            any = true;
        }
    }
    return any;
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::DoSortAllItems(int ColIndex) {
    if (ColIndex < 0 || ColIndex >= FColCount) return;
    const auto col = static_cast<std::size_t>(ColIndex);
    // Only the owning pointers change places, so pointers to rows stay valid. Limiting the sort to
    // FRowCount is essential, since the spare slots hold null pointers that the comparison would
    // dereference.
    ShellSortItems(FItems, FRowCount,
                   [col](const std::unique_ptr<RowList>& A, const std::unique_ptr<RowList>& B) {
                       return A->FItems[col] > B->FItems[col];
                   });
}

template <class RowList, std::uint8_t TableTag>
typename TNumberList2D<RowList, TableTag>::Number TNumberList2D<RowList, TableTag>::Get(int RowIndex,
                                                                                        int ColIndex) const {
    if (!CheckListIndex(ColIndex, FColCount - 1) || !CheckListIndex(RowIndex, FRowCount - 1)) return Number{};
    return FItems[static_cast<std::size_t>(RowIndex)]->Get(ColIndex);
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::Put(int RowIndex, int ColIndex, Number Item) {
    if (!CheckListIndex(ColIndex, FColCount - 1) || !CheckListIndex(RowIndex, FRowCount - 1)) return;
    // Goes through the row's own Put, so an integer row raises its OnChange if the value differs.
    FItems[static_cast<std::size_t>(RowIndex)]->Put(ColIndex, Item);
}

template <class RowList, std::uint8_t TableTag>
RowList* TNumberList2D<RowList, TableTag>::GetRow(int RowIndex) const {
    if (!CheckListIndex(RowIndex, FRowCount - 1)) return nullptr;
    return RowAt(RowIndex);
}

// On success the table owns Item; after false it stays with the caller, unless the table already
// holds it in another place. The row replaced is let go without being deleted, so whoever wants to
// free it has to fetch it with GetRow first.
template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::PutRow(int RowIndex, RowList* Item) {
    if (!Item || !CheckListIndex(RowIndex, FRowCount - 1) || !HasRightLength(*Item)) return false;
    // A row the table already holds elsewhere would be owned twice.
    const int present = IndexOfRow(Item);
    if (present >= 0) return present == RowIndex;
    auto& slot = FItems[static_cast<std::size_t>(RowIndex)];
    (void)slot.release();
    slot.reset(Item);
    return true;
}

// Frees all rows and the whole store. The column count and the sort and duplicate settings remain,
// so the table can be filled again at once.
template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::Clear() {
    FItems.clear();
    FItems.shrink_to_fit();
    FRowCount = 0;
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::DeleteAllDuplicates() {
    // Backwards as in the lists, so the first of several equal rows survives and rows not yet
    // examined keep their index.
    for (int i = FRowCount - 1; i > 0; --i)
        for (int k = 0; k < i; ++k)
            if (RowsEqual(*FItems[static_cast<std::size_t>(k)], *FItems[static_cast<std::size_t>(i)])) {
                Delete(i, true);
                break;
            }
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::ReserveCapacity(int N) {
    if (N <= 0) return false;
    if (RowCapacity() - FRowCount >= N) return true;
    try {
        FItems.resize(static_cast<std::size_t>(FRowCount) + static_cast<std::size_t>(N));
        return true;
    } catch (const std::exception& e) {
        return ReportStorageFailure(e);
    }
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::Assign(const TNumberList2D& Source) {
    if (&Source == this) return;
    Clear();
    // Must precede the copying, because NewItem refuses rows whose length differs from FColCount.
    // The sort and duplicate settings of this table stay and apply to the copied rows.
    FColCount = Source.FColCount;
    if (Source.FRowCount <= 0) return;
    ReserveCapacity(Source.FRowCount);
    for (int r = 0; r < Source.FRowCount; ++r) NewItem(*Source.FItems[static_cast<std::size_t>(r)]);
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::SaveTo_MemoryStream(TByteStream& mStream,
                                                           bool SetStreamSizeBeforeStart) const {
    if (SetStreamSizeBeforeStart) mStream.Reserve(mStream.Size() + static_cast<std::size_t>(GetSaveSize()));
    mStream.WriteU8(TableTag);
    mStream.WriteI32(FColCount);
    mStream.WriteU8(FSorted ? 1 : 0);
    mStream.WriteU8(FDuplicates ? 1 : 0);
    mStream.WriteI32(FRowCount);
    // Each row is stored as a complete list with its own tag and count, although the column count
    // is already known from the header.
    for (int r = 0; r < FRowCount; ++r)
        FItems[static_cast<std::size_t>(r)]->SaveTo_MemoryStream(mStream, false);
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::LoadBodyOrThrow(TByteStream& mStream) {
    try {
        std::int32_t cols = mStream.ReadI32();
        // The settings are assigned directly and not through their setters, so nothing is sorted
        // or removed: the rows are taken over in the order in which they were stored.
        FSorted = mStream.ReadU8() != 0;
        FDuplicates = mStream.ReadU8() != 0;
        std::int32_t rows = mStream.ReadI32();
        // A row of more columns than one stored row can hold (its size in the 32-bit counts of
        // the stored form) is damage, even in a table without rows.
        if (cols > kMaxColumns) throw EStreamReadError();
        FColCount = std::max(0, cols);
        if (rows <= 0) return;
        // Even a row without cells takes 5 bytes, its tag and its count, so 12 remaining bytes can
        // hold 2 rows at most. A larger count is rejected before memory is reserved for it.
        if (static_cast<std::size_t>(rows) > mStream.Remaining() / 5) throw EStreamReadError();
        ReserveCapacity(rows);
        for (std::int32_t r = 0; r < rows; ++r) {
            mStream.ReadU8();  // the row's tag, not checked
            auto row = std::make_unique<RowList>();
            // The throwing reader is needed here: LoadFrom_MemoryStream would report the damage
            // itself and let the table carry on with an emptied row.
            row->LoadBodyOrThrow(mStream);
            // The table reads its cells by column without asking the row: a row of another length
            // makes the body damaged.
            if (row->Count() != FColCount) throw EStreamReadError();
            // Covers the case that the reservation above failed. Here an allocation error is not
            // swallowed but reaches the handler below, which empties the table.
            if (RowCapacity() <= FRowCount) FItems.resize(static_cast<std::size_t>(GrownCapacity(FRowCount)));
            FItems[static_cast<std::size_t>(FRowCount++)] = std::move(row);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

template <class RowList, std::uint8_t TableTag>
void TNumberList2D<RowList, TableTag>::LoadFrom_MemoryStream(TByteStream& mStream) {
    try {
        LoadBodyOrThrow(mStream);
    } catch (const std::exception&) {
        ReportCurrentReadFailure(LoadText());
    }
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::SaveTo_File(const std::string& FileName) const {
    return SaveListFile(FileName, SaveText(), [this](TByteStream& s) { SaveTo_MemoryStream(s, true); });
}

template <class RowList, std::uint8_t TableTag>
bool TNumberList2D<RowList, TableTag>::LoadFrom_File(const std::string& FileName) {
    return LoadListFile(
        FileName, TableTag, InvalidText(), [this] { Clear(); },
        [this](TByteStream& s) { LoadFrom_MemoryStream(s); });
}

template <class RowList, std::uint8_t TableTag>
int TNumberList2D<RowList, TableTag>::GetSaveSize() const {
    // The stored size of one row: 5 bytes for tag and count plus its cells, so three integer
    // columns take 17 bytes.
    const std::int64_t row = 5 + std::int64_t{sizeof(Number)} * FColCount;
    return CheckedSaveSize(8 + std::int64_t{FRowCount} * row);
}

// The tag given here is written at the start of the table and demanded by LoadFrom_File, so
// changing it makes existing files unreadable.
template class TNumberList2D<TIntegerList, 0x16>;
template class TNumberList2D<TDoubleList, 0x19>;

}  // namespace pzw
