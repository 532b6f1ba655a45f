#pragma once
// Number lists: integer, double and integer-double lists and the integer and double tables,
// each able to keep itself sorted, to refuse duplicates and to stream itself in a tagged form.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/byte_stream.h"
#include "objectstore/store_base.h"

namespace pzw {

class TCustomNumberList {
  public:
    virtual ~TCustomNumberList() = default;
    bool Sorted() const { return FSorted; }
    // Switching on sorts all items once; switching off keeps the order.
    void SetSorted(bool Value);
    bool Duplicates() const { return FDuplicates; }
    // Switching off deletes all duplicates once.
    void SetDuplicates(bool Value);
    virtual void DeleteAllDuplicates() = 0;

  protected:
    virtual void SortAllItems() = 0;
    bool FSorted = false;
    bool FDuplicates = true;
};

struct TIntDbl {
    std::int32_t IntValue = 0;
    double DblValue = 0;
};

class TIntegerList;
using TNotifyEvent = std::function<void(TIntegerList& Sender)>;
using TNewItemEvent = std::function<void(TIntegerList& Sender, int Index)>;
using TDeletingEvent = std::function<void(TIntegerList& Sender, int Index, bool& Allow)>;
using TILICustomSortProc = std::function<bool(std::int32_t Item1, std::int32_t Item2, int Param)>;

// The one-dimensional lists share this implementation; Traits gives item type, key, tag,
// stream form and message texts.
template <class Traits>
class TNumberList : public TCustomNumberList {
  public:
    using Item = typename Traits::Item;
    using Key = typename Traits::Key;

    TNumberList();
    TNumberList(const TNumberList&) = delete;
    TNumberList& operator=(const TNumberList&) = delete;
    ~TNumberList() override;

    int Count() const { return FCount; }
    int Capacity() const { return static_cast<int>(FItems.size()); }
    Item operator[](int Index) const { return Get(Index); }

    bool Insert(int Index, Item Value);
    bool Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    Item Get(int Index) const;
    void Put(int Index, Item Value);
    void Clear();
    void DeleteAllDuplicates() override;
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity();
    void Assign(const TNumberList& Source);

    void SaveTo_MemoryStream(TByteStream& mStream, bool SetStreamSizeBeforeStart) const;
    // The tag byte has already been read. A failure empties the list and is reported.
    void LoadFrom_MemoryStream(TByteStream& mStream);
    // The same body read without reporting: a failure empties the list and is thrown.
    void LoadBodyOrThrow(TByteStream& mStream);
    bool SaveTo_File(const std::string& FileName) const;
    bool LoadFrom_File(const std::string& FileName);
    int GetSaveSize() const;

  protected:
    bool AddItem(Item Value);  // NewItem of the concrete classes
    int RemoveKey(Key K);
    int IndexOfKey(Key K) const;
    bool ReplaceKey(Key Old, Key New);
    void ShellSort(const std::function<bool(const Item&, const Item&)>& Swap);
    void SortAllItems() override;
    bool Grow();
    void Changed();
    void FireNewItem(int Index);
    bool FireDeleting(int Index);
    template <class, std::uint8_t>
    friend class TNumberList2D;

    std::vector<Item> FItems;  // its size is the capacity
    int FCount = 0;

  public:
    // Events; only TIntegerList fires them.
    TUniListStatus FListStatus = TUniListStatus::lsCreating;
    TNotifyEvent OnChange;
    TNewItemEvent OnNewItem;
    TDeletingEvent OnDeleting;
};

// Traits of the lists of plain numbers: the number is its own key.
template <class T, std::uint8_t TagByte>
struct TScalarListTraits {
    using Item = T;
    using Key = T;
    static constexpr std::uint8_t Tag = TagByte;
    static constexpr int SaveItemSize = sizeof(T);
    static constexpr int StreamItemSize = sizeof(T);
    static constexpr bool ClearReleasesAll = false;
    static Key KeyOf(Item v) { return v; }
    static void SetKey(Item& v, Key k) { v = k; }
    static bool Same(Item a, Item b) { return a == b; }
    static void WriteItem(TByteStream& s, Item v) { s.Write(v); }
    static Item ReadItem(TByteStream& s) { return s.Read<T>(); }
};

struct TIntegerListTraits : TScalarListTraits<std::int32_t, 0x15> {
    static constexpr const char* LoadText =
        "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.";
    static constexpr const char* SaveText =
        "Die Daten der IntegerList wurden nicht ordnungsgemäß gespeichert.";
    static constexpr const char* InvalidText = "Diese Datei ist keine gültige Integerlist!";
};

struct TDoubleListTraits : TScalarListTraits<double, 0x18> {
    static constexpr const char* LoadText =
        "Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten.";
    static constexpr const char* SaveText =
        "Die Daten der DoubleList wurden nicht ordnungsgemäß gespeichert.";
    static constexpr const char* InvalidText = "Diese Datei ist keine gültige Doublelist!";
};

struct TIntegerDoubleListTraits {
    using Item = TIntDbl;
    using Key = std::int32_t;
    static constexpr std::uint8_t Tag = 0x17;
    static constexpr int SaveItemSize = 12;
    static constexpr int StreamItemSize = 16;
    static constexpr bool ClearReleasesAll = true;
    static constexpr const char* LoadText =
        "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten.";
    static constexpr const char* SaveText =
        "Die Daten der IntegerDoubleList wurden nicht ordnungsgemäß gespeichert.";
    static constexpr const char* InvalidText = "Diese Datei ist keine gültige IntegerDoubleList!";
    static Key KeyOf(const Item& v) { return v.IntValue; }
    static void SetKey(Item& v, Key k) { v.IntValue = k; }
    static bool Same(const Item& a, const Item& b) {
        return a.IntValue == b.IntValue && a.DblValue == b.DblValue;
    }
    static void WriteItem(TByteStream& s, const Item& v) {
        s.WriteI32(v.IntValue);
        s.WriteI32(0);
        s.WriteF64(v.DblValue);
    }
    static Item ReadItem(TByteStream& s) {
        Item v;
        v.IntValue = s.ReadI32();
        s.ReadI32();
        v.DblValue = s.ReadF64();
        return v;
    }
};

class TIntegerList : public TNumberList<TIntegerListTraits> {
  public:
    bool NewItem(std::int32_t Value) { return AddItem(Value); }
    int Remove(std::int32_t Value) { return RemoveKey(Value); }
    int IndexOfNumber(std::int32_t Value) const { return IndexOfKey(Value); }
    bool SearchAndReplace(std::int32_t NumberToReplace, std::int32_t NewNumber) {
        return ReplaceKey(NumberToReplace, NewNumber);
    }
    TUniListStatus ListStatus() const { return FListStatus; }
    void CustomSort(const TILICustomSortProc& Proc, int Param);
    bool CompareList(const TIntegerList& ListToCompare) const;
};

class TDoubleList : public TNumberList<TDoubleListTraits> {
  public:
    bool NewItem(double Value) { return AddItem(Value); }
    int Remove(double Value) { return RemoveKey(Value); }
    int IndexOfNumber(double Value) const { return IndexOfKey(Value); }
    bool SearchAndReplace(double NumberToReplace, double NewNumber) {
        return ReplaceKey(NumberToReplace, NewNumber);
    }
};

class TIntegerDoubleList : public TNumberList<TIntegerDoubleListTraits> {
  public:
    bool NewItem(std::int32_t IntValue, double DblValue) { return AddItem(TIntDbl{IntValue, DblValue}); }
    bool Insert(int Index, std::int32_t IntValue, double DblValue) {
        return TNumberList::Insert(Index, TIntDbl{IntValue, DblValue});
    }
    int RemoveByIntValue(std::int32_t IntValue) { return RemoveKey(IntValue); }
    int IndexOfIntValue(std::int32_t IntValue) const { return IndexOfKey(IntValue); }
    bool SearchAndReplaceIntValue(std::int32_t IntValueToReplace, std::int32_t NewIntValue) {
        return ReplaceKey(IntValueToReplace, NewIntValue);
    }
    bool EditDblValue(std::int32_t IntValue, double NewDblValue);
    void SortByIntegerValues(bool SortDirection_Forward);
    void SortByDoubleValues(bool SortDirection_Forward);
};

// Tables of rows of equal length; each row is a plain TIntegerList or TDoubleList owned by the
// table. Searches take 32-bit integers in both tables.
template <class RowList, std::uint8_t TableTag>
class TNumberList2D : public TCustomNumberList {
  public:
    using Number = typename RowList::Item;

    explicit TNumberList2D(int CountOfCol);
    TNumberList2D(const TNumberList2D&) = delete;
    TNumberList2D& operator=(const TNumberList2D&) = delete;
    ~TNumberList2D() override = default;

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int RowCapacity() const { return static_cast<int>(FItems.size()); }

    RowList* NewItem();
    RowList* NewItem(const RowList& Item);
    RowList* Insert(int Index);
    RowList* Insert(int Index, const RowList& Item);
    // Without DoFree the row is given up to the caller, who holds it.
    bool Delete(int Index, bool DoFree);
    void Exchange(int Index1, int Index2);
    void Move(int CurRowIndex, int NewRowIndex);
    int IndexOfNumber(std::int32_t Number, int ColIndex) const;
    bool RemoveByNumber(std::int32_t Number, int ColIndex);
    int IndexOfRow(const RowList* RowToSearch) const;
    int IndexOf_AllColValuesInOneRow(const RowList& Values) const;
    bool SearchAndReplace(std::int32_t NumberToReplace, std::int32_t NewNumber, int ColIndex);
    void DoSortAllItems(int ColIndex);
    Number Get(int RowIndex, int ColIndex) const;
    void Put(int RowIndex, int ColIndex, Number Item);
    RowList* GetRow(int RowIndex) const;
    // The table owns Item from then on and gives up the row that stood there without freeing it
    // (the caller holds it); a row the table holds at another position is refused.
    bool PutRow(int RowIndex, RowList* Item);
    void Clear();
    void DeleteAllDuplicates() override;
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void Assign(const TNumberList2D& Source);

    // The most columns a stored table may name: one row of them still fits the 32-bit sizes of
    // the stored form (tag and count, then the cells).
    static constexpr std::int32_t kMaxColumns =
        static_cast<std::int32_t>((std::numeric_limits<std::int32_t>::max() - 5) / sizeof(Number));

    void SaveTo_MemoryStream(TByteStream& mStream, bool SetStreamSizeBeforeStart) const;
    void LoadFrom_MemoryStream(TByteStream& mStream);
    void LoadBodyOrThrow(TByteStream& mStream);
    bool SaveTo_File(const std::string& FileName) const;
    bool LoadFrom_File(const std::string& FileName);
    int GetSaveSize() const;

  protected:
    void SortAllItems() override { DoSortAllItems(0); }
    bool HasRightLength(const RowList& Item) const;
    bool RowsEqual(const RowList& A, const RowList& B) const;
    RowList* AppendZeroRow();
    static const char* LoadText();
    static const char* SaveText();
    static const char* InvalidText();

    RowList* RowAt(int Index) const { return FItems[static_cast<std::size_t>(Index)].get(); }

    int FColCount = 0;
    int FRowCount = 0;
    std::vector<std::unique_ptr<RowList>> FItems;  // its size is the row capacity
};

using TIntegerList2D = TNumberList2D<TIntegerList, 0x16>;
using TDoubleList2D = TNumberList2D<TDoubleList, 0x19>;

extern template class TNumberList<TIntegerListTraits>;
extern template class TNumberList<TDoubleListTraits>;
extern template class TNumberList<TIntegerDoubleListTraits>;
extern template class TNumberList2D<TIntegerList, 0x16>;
extern template class TNumberList2D<TDoubleList, 0x19>;

// Comparators of integer-double pairs: true when the first must come after the second.
bool CompareIntDoubleByInteger(const TIntDbl& A, const TIntDbl& B);
bool CompareIntDoubleByIntegerDesc(const TIntDbl& A, const TIntDbl& B);
bool CompareIntDoubleByDouble(const TIntDbl& A, const TIntDbl& B);
bool CompareIntDoubleByDoubleDesc(const TIntDbl& A, const TIntDbl& B);

}  // namespace pzw
