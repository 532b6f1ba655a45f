#pragma once
// The value tree: the neutral form of persisted data between the engine and the stored forms.
// Seven node kinds: object (ordered key/node pairs), array, string, number, boolean, null and
// binary. Containers own their children; a root node made by the engine belongs to the engine.
//
// A parsed tree lives in its engine's arena (TPersistArena): its nodes, keys, strings and member
// lists are carved from a few large blocks and given back all at once when the engine ends. Such
// nodes still belong to their containers (std::unique_ptr) and may be removed or replaced one by
// one; they must not outlive their engine.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_arena.h"

namespace pzw {

class TPersist;
struct TPersistMember;

enum class TPersistValueKind : std::uint8_t { Object, Array, String, Number, Boolean, Null, Binary };

class TPersistValue {
  public:
    // aArena: the node lives in that arena (it was made by new (aArena) ...); null for the heap.
    explicit TPersistValue(TPersist* aParentPersist, TPersistArena* aArena = nullptr)
        : fPersist(aParentPersist), fArena(aArena) {}
    virtual ~TPersistValue() = default;
    TPersistValue(const TPersistValue&) = delete;
    TPersistValue& operator=(const TPersistValue&) = delete;

    virtual TPersistValueKind Kind() const = 0;
    TPersist* ParentPersist() const { return fPersist; }
    TPersistArena* Arena() const { return fArena; }
    // Where the node keeps its keys, strings and lists: its arena, or the heap.
    std::pmr::memory_resource* Memory() const {
        return fArena ? fArena->Memory() : std::pmr::new_delete_resource();
    }

    // Nodes come from a pool of small blocks (a tree of many nodes costs few heap allocations) or
    // from an arena.
    static void* operator new(std::size_t aSize);
    static void* operator new(std::size_t aSize, TPersistArena& aArena) {
        return aArena.Allocate(aSize, cNodeAlignment);
    }
    // Frees a node of either kind (an arena node's block stays with its arena).
    static void operator delete(TPersistValue* aNode, std::destroying_delete_t);
    // For a constructor that throws.
    static void operator delete(void* aPointer, std::size_t aSize) noexcept;
    static void operator delete(void*, TPersistArena&) noexcept {}
    // Every node kind keeps to it (checked where the nodes are freed).
    static constexpr std::size_t cNodeAlignment = 8;

    // Meta information (string to string) that steers a stored form, e.g. "SortObjectKeys".
    void Meta_Add(const std::string& aKey, const std::string& aValue);
    void Meta_Assign(const TPersistValue* aSource);
    bool Meta_HasKey(const std::string& aKey) const;
    bool Meta_TryGetValue(const std::string& aKey, std::string& aValue) const;

  protected:
    // Called before a node is put below this one: an arena node that gets a child from elsewhere
    // makes its arena destroy nodes one by one.
    void Adopting(const TPersistValue& aChild) const {
        if (fArena && aChild.fArena != fArena) fArena->HoldsOuterMemory();
    }
    void HoldingOuterMemory() const {
        if (fArena) fArena->HoldsOuterMemory();
    }

  private:
    TPersist* fPersist;
    TPersistArena* fArena;
    std::unique_ptr<std::map<std::string, std::string>> fMeta;
};

using TPersistValuePtr = std::unique_ptr<TPersistValue>;

class TPersistValue_Object;
class TPersistValue_Array;

class TPersistValue_String final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::String;
    using TPersistValue::TPersistValue;
    // With its text, copied once into the node's memory.
    TPersistValue_String(TPersist* aParentPersist, TPersistArena* aArena, std::string_view aValue)
        : TPersistValue(aParentPersist, aArena), fValue(aValue, Memory()) {}
    TPersistValueKind Kind() const override { return cKind; }
    std::string_view Value() const { return fValue; }
    void SetValue(std::string_view aValue) { fValue.assign(aValue); }
    // Takes the text's memory when it comes from this node's arena (or the heap for both).
    void AdoptValue(std::pmr::string&& aValue) { fValue = std::move(aValue); }

  private:
    std::pmr::string fValue{Memory()};
};

class TPersistValue_Number final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Number;
    using TPersistValue::TPersistValue;
    TPersistValueKind Kind() const override { return cKind; }
    double Value() const { return fValue; }
    void SetValue(double aValue) { fValue = aValue; }
    // Truncated toward zero; the 32-bit form keeps the low 32 bits.
    std::int64_t AsInt64() const;
    std::int32_t AsInteger() const;

  private:
    double fValue = 0;
};

class TPersistValue_Boolean final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Boolean;
    using TPersistValue::TPersistValue;
    TPersistValueKind Kind() const override { return cKind; }
    bool Value() const { return fValue; }
    void SetValue(bool aValue) { fValue = aValue; }

  private:
    bool fValue = false;
};

class TPersistValue_Null final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Null;
    using TPersistValue::TPersistValue;
    TPersistValueKind Kind() const override { return cKind; }
};

class TPersistValue_Binary final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Binary;
    using TPersistValue::TPersistValue;
    TPersistValueKind Kind() const override { return cKind; }
    // A copy of the bytes.
    std::vector<std::uint8_t> Value() const { return fValue; }
    // Replaces the bytes (the stream is cut to their count).
    void SetValue(std::vector<std::uint8_t> aValue) { fValue = std::move(aValue); }
    std::vector<std::uint8_t>& Stream() { return fValue; }
    const std::vector<std::uint8_t>& Stream() const { return fValue; }

  private:
    std::vector<std::uint8_t> fValue;
};

// Kind test: aValue is non-null and of kind T (T = TPersistValue accepts every node).
template <class T>
T* PersistValueAs(TPersistValue* aValue) {
    if constexpr (std::is_same_v<T, TPersistValue>) {
        return aValue;
    } else {
        return (aValue && aValue->Kind() == T::cKind) ? static_cast<T*>(aValue) : nullptr;
    }
}
template <class T>
const T* PersistValueAs(const TPersistValue* aValue) {
    return PersistValueAs<T>(const_cast<TPersistValue*>(aValue));
}

struct TPersistValuePair {
    std::string Key;
    TPersistValue* Value = nullptr;
};

// One pair as an object node holds it: the key once (in the object's memory), next to the node
// it owns.
struct TPersistValueMember {
    TPersistValueMember() = default;
    TPersistValueMember(std::pmr::string&& aKey, TPersistValuePtr aValue)
        : Key(std::move(aKey)), Value(std::move(aValue)) {}
    // The key made in place from its text, in aMemory.
    TPersistValueMember(std::string_view aKey, std::pmr::memory_resource* aMemory, TPersistValuePtr aValue)
        : Key(aKey, aMemory), Value(std::move(aValue)) {}

    std::pmr::string Key;
    TPersistValuePtr Value;
};
using TPersistValueMembers = std::pmr::vector<TPersistValueMember>;

// A quick hash of a pair's key, as object nodes index their keys.
std::size_t PersistKeyHash(std::string_view aKey);

// Whether two keys (or other short texts, such as enumeration names) are alike: the usual ones
// of up to 16 bytes without a call.
inline bool SamePersistKey(std::string_view aLeft, std::string_view aRight) {
    const std::size_t n = aLeft.size();
    if (n != aRight.size()) return false;
    const char* a = aLeft.data();
    const char* b = aRight.data();
    if (n >= 8 && n <= 16) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n >= 4 && n < 8) {
        std::uint32_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&a1, a + n - 4, 4);
        std::memcpy(&b1, b + n - 4, 4);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    return std::memcmp(a, b, n) == 0;
}

// What a reader learns of the keys of one list of pairs while it makes them: each key marks one
// of 128 bits, picked by its length and three of its bytes. Equal keys mark the same bit, so while
// no bit is marked twice no key occurs twice; a bit marked twice only says that one may.
class TPersistKeyFilter {
  public:
    void Add(std::string_view aKey) {
        const std::size_t n = aKey.size();
        std::uint64_t mix = n;
        if (n > 0) mix |= (Byte(aKey, 0) << 32) | (Byte(aKey, n / 2) << 40) | (Byte(aKey, n - 1) << 48);
        const auto bit = static_cast<unsigned>((mix * 0x9E3779B97F4A7C15ull) >> 57);
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        const std::uint64_t low = (bit & 64) != 0 ? 0 : mask;
        const std::uint64_t high = mask ^ low;
        fMayRepeat |= ((fLow & low) | (fHigh & high)) != 0;
        fLow |= low;
        fHigh |= high;
    }
    // False when no key added occurs twice.
    bool MayRepeat() const { return fMayRepeat; }

  private:
    static std::uint64_t Byte(std::string_view aKey, std::size_t aAt) {
        return static_cast<unsigned char>(aKey[aAt]);
    }

    std::uint64_t fLow = 0;
    std::uint64_t fHigh = 0;
    bool fMayRepeat = false;
};

// Natural order of pair keys (CompareLogical); the engine owns one.
class TPersistValue_Pair_Comparer {
  public:
    int Compare(const TPersistValuePair& aLeft, const TPersistValuePair& aRight) const;
};

class TPersistValue_Object final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Object;
    explicit TPersistValue_Object(TPersist* aParentPersist, TPersistArena* aArena = nullptr)
        : TPersistValue(aParentPersist, aArena) {}
    TPersistValueKind Kind() const override { return cKind; }

    // Adds aValue under aKey (an existing key is replaced and moves to the end); a null aValue
    // removes the key. Returns the added node.
    TPersistValue* Add_PersistValue(const std::string& aKey, TPersistValuePtr aValue);
    TPersistValue* Add_PersistValue(std::string&& aKey, TPersistValuePtr aValue);
    template <class T>
    T* Add_PersistValue(const std::string& aKey, std::unique_ptr<T> aValue) {
        return static_cast<T*>(Add_PersistValue(aKey, TPersistValuePtr(std::move(aValue))));
    }
    TPersistValue_Object* Add_Object(const std::string& aKey);
    TPersistValue_Array* Add_Array(const std::string& aKey);
    // These ask the owning engine for the node, so non-finite numbers follow its options.
    TPersistValue* Add_String(const std::string& aKey, const std::string& aValue);
    TPersistValue* Add_Number(const std::string& aKey, double aValue);
    TPersistValue* Add_Boolean(const std::string& aKey, bool aValue);
    TPersistValue* Add_Null(const std::string& aKey);
    TPersistValue_Binary* Add_Binary(const std::string& aKey, const std::vector<std::uint8_t>& aBytes);
    TPersistValue_Binary* Add_Binary(const std::string& aKey, const std::uint8_t* aData, std::size_t aSize);
    TPersistValue_Binary* Add_Binary_Base64(const std::string& aKey, std::string_view aBase64);

    // Conversions of C++ values through the owning engine (defined in persist/persist.h).
    // AddValue adds nothing and returns null when the value has no persisted form.
    template <class T>
    TPersistValue* AddValue(const std::string& aKey, const T& aValue,
                            const TPersistMember* aMember = nullptr);
    // True when aKey exists, whatever the conversion gives (aValue is T{} when it fails).
    template <class T>
    bool GetValue(const std::string& aKey, T& aValue) const;
    template <class T>
    T GetValueOrDefault(const std::string& aKey, const T& aDefault = T{}) const;
    // Every value that converts to T, in key order (optionally sorted).
    template <class T>
    std::vector<T> GetAllValues(bool aSortByKey = false) const;

    TPersistValue* GetValueByKey(const std::string& aKey) const;
    // The same for keys asked in about the stored order: the pair at aNext is tried first, and
    // aNext moves behind the pair found.
    TPersistValue* GetValueByKey(std::string_view aKey, std::size_t& aNext) const {
        if (aNext < fMembers.size() && SamePersistKey(fMembers[aNext].Key, aKey))
            return fMembers[aNext++].Value.get();
        return GetValueByKeyElsewhere(aKey, aNext);
    }
    TPersistValue* GetValueByIndex(int aIndex) const;
    TPersistValuePair GetPairByKey(const std::string& aKey) const;
    TPersistValuePair GetPairByIndex(int aIndex) const;
    bool HasKey(const std::string& aKey) const { return Find(aKey) >= 0; }
    int Count() const { return static_cast<int>(fMembers.size()); }
    std::vector<std::string> Keys() const;
    std::vector<TPersistValue*> Values() const;
    std::vector<TPersistValuePair> Pairs() const;

    template <class T = TPersistValue>
    T* Get(const std::string& aKey) const {
        return PersistValueAs<T>(GetValueByKey(aKey));
    }
    TPersistValue* Get_Value(const std::string& aKey) const { return Get<TPersistValue>(aKey); }
    TPersistValue_Object* Get_Object(const std::string& aKey) const {
        return Get<TPersistValue_Object>(aKey);
    }
    TPersistValue_Array* Get_Array(const std::string& aKey) const;
    TPersistValue_String* Get_String(const std::string& aKey) const {
        return Get<TPersistValue_String>(aKey);
    }
    TPersistValue_Number* Get_Number(const std::string& aKey) const {
        return Get<TPersistValue_Number>(aKey);
    }
    TPersistValue_Boolean* Get_Boolean(const std::string& aKey) const {
        return Get<TPersistValue_Boolean>(aKey);
    }
    TPersistValue_Null* Get_Null(const std::string& aKey) const { return Get<TPersistValue_Null>(aKey); }
    TPersistValue_Binary* Get_Binary(const std::string& aKey) const {
        return Get<TPersistValue_Binary>(aKey);
    }

    // Pairs in key order; with aSortByKey sorted by the owning engine's comparer (natural order).
    std::vector<TPersistValuePair> GetAllPairs_Value(bool aSortByKey = false) const;
    std::vector<TPersistValue*> GetAll_Value(bool aSortByKey = false) const;
    template <class T>
    std::vector<std::pair<std::string, T*>> GetAllPairs(bool aSortByKey = false) const {
        std::vector<std::pair<std::string, T*>> r;
        for (const auto& p : GetAllPairs_Value(aSortByKey))
            if (T* v = PersistValueAs<T>(p.Value)) r.emplace_back(p.Key, v);
        return r;
    }
    template <class T>
    std::vector<T*> GetAll(bool aSortByKey = false) const {
        std::vector<T*> r;
        for (const auto& p : GetAllPairs_Value(aSortByKey))
            if (T* v = PersistValueAs<T>(p.Value)) r.push_back(v);
        return r;
    }

    void Remove(const std::string& aKey);
    void Clear();

    // Enumerator over the key/node pairs in key order.
    class TEnumerator {
      public:
        explicit TEnumerator(const TPersistValue_Object* aParent)
            : fParent(aParent), fKeys(aParent->Keys()) {}
        bool MoveNext();
        TPersistValuePair Current() const;

      private:
        const TPersistValue_Object* fParent;
        std::vector<std::string> fKeys;
        int fIndex = -1;
    };
    TEnumerator GetEnumerator() const { return TEnumerator(this); }

    // Keys excluded from the unused-data check when reading.
    void ExcludeKeyFromValidation(const std::string& aKey);
    const std::set<std::string>* KeysNoValidation() const { return fKeysNoValidation.get(); }

    // The pairs in key order, walked in place (no copies of the keys).
    const TPersistValueMembers& Members() const { return fMembers; }

    // Used by the readers of the stored forms: adds a pair whose key is new or, when aKeepPosition,
    // replaces the value of an existing key in its place (otherwise as Add_PersistValue).
    void AddMember(std::pmr::string&& aKey, TPersistValuePtr aValue, bool aKeepPosition);
    // Used by the readers: room for aCount pairs; and the pairs aStack[aFrom..] moved to the end,
    // aStack cut back to aFrom. A key that repeats (among them or with this object's) ends as
    // AddMember with aKeepPosition would leave it, one pair after the other.
    void Reserve(std::size_t aCount) { fMembers.reserve(aCount); }
    void AdoptMembers(TPersistValueMembers& aStack, std::size_t aFrom, bool aKeepPosition);
    // The same for a whole list of pairs, which this object takes as it is (no pair moves) when
    // it has none yet and the list and its keys are in its memory. aPairs ends empty.
    void AdoptMembers(TPersistValueMembers&& aPairs, bool aKeepPosition);
    // The same for a reader that made the pairs for this object: the list and every key in this
    // object's memory, every node in this object's arena (on the heap when it has none), and
    // every key added to aKeys, which spares comparing keys that cannot repeat.
    void AdoptOwnMembers(TPersistValueMembers&& aPairs, bool aKeepPosition, const TPersistKeyFilter& aKeys) {
        // The usual small object whose keys cannot repeat without a call.
        if (fMembers.empty() && aPairs.size() <= cIndexFrom && !aKeys.MayRepeat() &&
            aPairs.get_allocator().resource() == Memory()) {
            fMembers = std::move(aPairs);
            aPairs.clear();
        } else {
            AdoptOwnMembersChecked(std::move(aPairs), aKeepPosition, aKeys);
        }
    }
    // Moves every pair of aSource to this object (as Add_PersistValue would add them one by one);
    // aSource ends empty.
    void TakeMembers(TPersistValue_Object& aSource);

  private:
    // Objects up to this many pairs find a key by comparing it with each; larger ones keep an index.
    static constexpr std::size_t cIndexFrom = 12;

    // Open addressing from the hash of a key to its position + 1 (0: free); a quarter or more free.
    // Empty while the object has no index.
    class TKeyIndex {
      public:
        explicit TKeyIndex(std::pmr::memory_resource* aMemory) : fSlots(aMemory) {}
        bool Active() const { return !fSlots.empty(); }
        void Reset() { fSlots.clear(); }
        void Rebuild(const TPersistValueMembers& aMembers);
        // Rebuild that stops with false at the first key met twice (the index is then unusable).
        bool RebuildUnique(const TPersistValueMembers& aMembers);
        // Adds the last member; grows when needed.
        void AddLast(const TPersistValueMembers& aMembers);
        int Find(std::string_view aKey, const TPersistValueMembers& aMembers) const;

      private:
        void Insert(std::string_view aKey, std::uint32_t aPosition);
        void Allocate(std::size_t aMembers, std::size_t aCapacity);
        std::pmr::vector<std::uint32_t> fSlots;
    };

    // AdoptOwnMembers beyond its usual case.
    void AdoptOwnMembersChecked(TPersistValueMembers&& aPairs, bool aKeepPosition,
                                const TPersistKeyFilter& aKeys);
    // Position of aKey, or -1.
    int Find(std::string_view aKey) const;
    // GetValueByKey with a position when the pair at aNext has another key.
    TPersistValue* GetValueByKeyElsewhere(std::string_view aKey, std::size_t& aNext) const;
    void EraseAt(std::size_t aPosition);
    // aKey moves in when it lives in this object's memory, else it is copied there.
    void Append(std::pmr::string&& aKey, TPersistValuePtr aValue);
    // The same without the index: the pair is made in its place in the list.
    void PushMember(std::pmr::string&& aKey, TPersistValuePtr aValue);

    TPersistValueMembers fMembers{Memory()};
    TKeyIndex fIndex{Memory()};
    std::unique_ptr<std::set<std::string>> fKeysNoValidation;
};

class TPersistValue_Array final : public TPersistValue {
  public:
    static constexpr TPersistValueKind cKind = TPersistValueKind::Array;
    explicit TPersistValue_Array(TPersist* aParentPersist, TPersistArena* aArena = nullptr)
        : TPersistValue(aParentPersist, aArena) {}
    TPersistValueKind Kind() const override { return cKind; }

    // Appends aValue when it is not null; returns it.
    TPersistValue* Add_PersistValue(TPersistValuePtr aValue);
    // Used by the readers: room for aCount elements; and the nodes aStack[aFrom..] (none null)
    // moved to the end, aStack cut back to aFrom.
    void Reserve(std::size_t aCount) { fList.reserve(aCount); }
    void AdoptElements(std::vector<TPersistValuePtr>& aStack, std::size_t aFrom);
    // The same for a whole list of nodes (none null), taken as it is when this array has none yet
    // and the list is in its memory. aElements ends empty.
    void AdoptElements(std::pmr::vector<TPersistValuePtr>&& aElements);
    template <class T>
    T* Add_PersistValue(std::unique_ptr<T> aValue) {
        return static_cast<T*>(Add_PersistValue(TPersistValuePtr(std::move(aValue))));
    }
    TPersistValue_Object* Add_Object();
    TPersistValue_Array* Add_Array();
    TPersistValue* Add_String(const std::string& aValue);
    TPersistValue* Add_Number(double aValue);
    TPersistValue* Add_Boolean(bool aValue);
    TPersistValue* Add_Null();
    TPersistValue_Binary* Add_Binary(const std::vector<std::uint8_t>& aBytes);
    TPersistValue_Binary* Add_Binary(const std::uint8_t* aData, std::size_t aSize);
    TPersistValue_Binary* Add_Binary_Base64(std::string_view aBase64);

    template <class T>
    TPersistValue* AddValue(const T& aValue, const TPersistMember* aMember = nullptr);
    template <class T>
    bool GetValue(int aIndex, T& aValue) const;
    template <class T>
    T GetValueOrDefault(int aIndex, const T& aDefault = T{}) const;

    int Count() const { return static_cast<int>(fList.size()); }
    // Throws std::out_of_range outside 0 .. Count-1.
    TPersistValue* GetValueByIndex(int aIndex) const;
    TPersistValue* ValueByIndex(int aIndex) const { return GetValueByIndex(aIndex); }

    // The node when aIndex is in range and of kind T, else null (no error).
    template <class T = TPersistValue>
    T* Get(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) return nullptr;
        return PersistValueAs<T>(fList[static_cast<std::size_t>(aIndex)].get());
    }
    TPersistValue* Get_Value(int aIndex) const { return Get<TPersistValue>(aIndex); }
    TPersistValue_Object* Get_Object(int aIndex) const { return Get<TPersistValue_Object>(aIndex); }
    TPersistValue_Array* Get_Array(int aIndex) const { return Get<TPersistValue_Array>(aIndex); }
    TPersistValue_String* Get_String(int aIndex) const { return Get<TPersistValue_String>(aIndex); }
    TPersistValue_Number* Get_Number(int aIndex) const { return Get<TPersistValue_Number>(aIndex); }
    TPersistValue_Boolean* Get_Boolean(int aIndex) const { return Get<TPersistValue_Boolean>(aIndex); }
    TPersistValue_Null* Get_Null(int aIndex) const { return Get<TPersistValue_Null>(aIndex); }
    TPersistValue_Binary* Get_Binary(int aIndex) const { return Get<TPersistValue_Binary>(aIndex); }

    template <class T = TPersistValue>
    std::vector<T*> GetAll() const {
        std::vector<T*> r;
        for (const auto& v : fList)
            if (T* t = PersistValueAs<T>(v.get())) r.push_back(t);
        return r;
    }
    std::vector<TPersistValue*> GetAll_Value() const { return GetAll<TPersistValue>(); }

    // Removes and frees the node at aIndex (std::out_of_range outside the list).
    void Delete(int aIndex);
    // Removes and frees that very node; absent does nothing.
    void Remove(const TPersistValue* aValue);
    void Clear() { fList.clear(); }

    auto begin() const { return fList.begin(); }
    auto end() const { return fList.end(); }

  private:
    std::pmr::vector<TPersistValuePtr> fList{Memory()};
};

inline TPersistValue_Array* TPersistValue_Object::Get_Array(const std::string& aKey) const {
    return Get<TPersistValue_Array>(aKey);
}

}  // namespace pzw

// The conversion templates above need the engine.
#include "persist/persist.h"
