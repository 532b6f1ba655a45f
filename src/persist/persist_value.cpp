/*
 * Holds the working parts of the persisted value tree: node memory, metadata, number conversion,
 * and the object and array containers. Nodes outside an arena come from per-thread free lists
 * backed by locked shared lists, and operator delete puts them back by size class. An object keeps
 * its pairs in order in fMembers, and beyond cIndexFrom pairs a hash index maps keys to positions,
 * so code that shifts positions must rebuild or reset it. Single additions look for an existing
 * key first; the bulk Adopt methods settle repeated keys for a whole batch. Containers own their
 * nodes and hand out plain pointers.
 */
#include "persist/persist_value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "persist/persist.h"
#include "persist/persist_utils.h"

namespace pzw {

namespace {

// ---- node pool ----
// Blocks of 16 to 128 bytes (every node kind) in size classes of 16 bytes, carved from 64 KiB chunks.
// Each thread keeps free lists of its own; a list goes to the shared lists when its thread ends (or
// once that thread's cache is closed), and a thread whose lists run empty takes a shared list or
// carves a new chunk. Chunks stay for the life of the process and serve every later tree. Under
// the address sanitizer every node is a heap block of its own, so that misuse is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool cPoolNodes = false;
#else
constexpr bool cPoolNodes = true;
#endif

// Carved blocks start at multiples of this, so it must remain a multiple of the nodes' alignment
// and be large enough for the link of a free block.
constexpr std::size_t cGrain = 16;
// Class c holds blocks of (c + 1) * 16 bytes, so the eighth ends at 128. Larger requests bypass
// the pool, and operator new and operator delete must apply the same limit.
constexpr std::size_t cClasses = 8;
constexpr std::size_t cChunkBytes = 64 * 1024;

// Lies over the first bytes of a block while it is free, so a freed node's contents are partly
// overwritten.
struct TFreeBlock {
    TFreeBlock* Next;
};

// Lock guards each of the list heads and the links of the blocks hanging from them.
struct TSharedLists {
    std::mutex Lock;
    TFreeBlock* Free[cClasses] = {};
};

// Never destroyed: nodes may still be freed while static objects go away.
TSharedLists& Shared() {
    static TSharedLists* lists = new TSharedLists;
    return *lists;
}

// Trivially destructible, so still usable while its thread ends.
struct TThreadCache {
    TFreeBlock* Free[cClasses];
    // Once set, the thread's own lists must stay empty, because nothing would hand them over any
    // more.
    bool Closed;
};
// Zero-initialised, so a new thread starts with empty lists and an open cache.
thread_local TThreadCache tCache{};

// Hands the thread's lists over when the thread ends; later frees of that thread go straight to
// the shared lists.
struct TThreadCacheCloser {
    // The empty body is enough: using tCacheCloser at all makes the thread set it up and register
    // its destructor. Without such a use the thread's free blocks would be lost when it ends.
    void Open() {}
    ~TThreadCacheCloser() {
        TSharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.Lock);
        for (std::size_t c = 0; c < cClasses; ++c) {
            // Reads the link before the block is pushed onto the shared list, since the push
            // overwrites it.
            while (TFreeBlock* block = tCache.Free[c]) {
                tCache.Free[c] = block->Next;
                block->Next = shared.Free[c];
                shared.Free[c] = block;
            }
        }
        tCache.Closed = true;
    }
};
thread_local TThreadCacheCloser tCacheCloser;

TFreeBlock* CarveChunk(std::size_t aClass) {
    const std::size_t size = (aClass + 1) * cGrain;
    char* chunk = static_cast<char*>(::operator new(cChunkBytes));
    TFreeBlock* head = nullptr;
    // Links from the last block to the first, so the list hands out rising addresses. Class 2 has
    // 48-byte blocks: 1365 fit in 65536 bytes, the last at offset 65472, and 16 bytes stay unused.
    for (std::size_t offset = (cChunkBytes / size - 1) * size;; offset -= size) {
        auto* block = reinterpret_cast<TFreeBlock*>(chunk + offset);
        block->Next = head;
        head = block;
        // Tested before the step, because offset is unsigned and would wrap below zero.
        if (offset == 0) break;
    }
    return head;
}

// A whole list of free blocks of the class: the shared one, or a new chunk.
TFreeBlock* TakeList(std::size_t aClass) {
    TSharedLists& shared = Shared();
    {
        const std::lock_guard<std::mutex> lock(shared.Lock);
        if (TFreeBlock* list = shared.Free[aClass]) {
            // The thread takes the whole list, not one block, so that it needs the lock again only
            // when this list is used up.
            shared.Free[aClass] = nullptr;
            return list;
        }
    }
    // The lock is already released here, so other threads do not wait while a chunk is allocated
    // and linked.
    return CarveChunk(aClass);
}

// Serves a thread whose cache is closed: it keeps the first block of a list and gives the others
// back at once, as it has no list of its own to keep them on.
void* AllocateShared(std::size_t aClass) {
    TFreeBlock* list = TakeList(aClass);
    if (TFreeBlock* rest = list->Next) {
        TSharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.Lock);
        TFreeBlock* last = rest;
        while (last->Next) last = last->Next;
        // Other threads may have freed blocks since the list was taken, so the rest goes in front
        // of the present list instead of replacing it.
        last->Next = shared.Free[aClass];
        shared.Free[aClass] = rest;
    }
    return list;
}

}  // namespace

void* TPersistValue::operator new(std::size_t aSize) {
    if (!cPoolNodes || aSize > cGrain * cClasses) return ::operator new(aSize);
    // 16 bytes give class 0, 17 give class 1 and 128 give class 7. operator delete computes the
    // same from the node's size.
    const std::size_t cls = (aSize - 1) / cGrain;
    TFreeBlock*& head = tCache.Free[cls];
    if (!head) {
        // Asked only when the list is empty, which is enough: closing empties the lists, and a
        // closed cache is not filled again.
        if (tCache.Closed) return AllocateShared(cls);
        tCacheCloser.Open();  // the thread's lists are handed over when it ends
        head = TakeList(cls);
    }
    TFreeBlock* block = head;
    head = block->Next;
    return block;
}

namespace {

// Pool blocks are aligned to cGrain and no further, so a member with a stricter alignment must not
// slip into a node unnoticed.
static_assert(alignof(TPersistValue_Object) <= TPersistValue::cNodeAlignment &&
              alignof(TPersistValue_Array) <= TPersistValue::cNodeAlignment &&
              alignof(TPersistValue_String) <= TPersistValue::cNodeAlignment &&
              alignof(TPersistValue_Number) <= TPersistValue::cNodeAlignment &&
              alignof(TPersistValue_Binary) <= TPersistValue::cNodeAlignment);

// The size of a node of the kind (every node class is final).
std::size_t NodeSize(TPersistValueKind aKind) {
    // A new kind needs its case here: operator delete picks the list from this size, and a wrong
    // one would later hand out a block that is too small.
    switch (aKind) {
        case TPersistValueKind::Object:
            return sizeof(TPersistValue_Object);
        case TPersistValueKind::Array:
            return sizeof(TPersistValue_Array);
        case TPersistValueKind::String:
            return sizeof(TPersistValue_String);
        case TPersistValueKind::Number:
            return sizeof(TPersistValue_Number);
        case TPersistValueKind::Boolean:
            return sizeof(TPersistValue_Boolean);
        case TPersistValueKind::Null:
            return sizeof(TPersistValue_Null);
        case TPersistValueKind::Binary:
            return sizeof(TPersistValue_Binary);
    }
    return 0;
}

}  // namespace

// As a destroying delete this runs before the destructor, so the node can still be asked for its
// arena and kind. A node in an arena gives no memory back by itself; its destructor runs only if
// the arena asks for it.
void TPersistValue::operator delete(TPersistValue* aNode, std::destroying_delete_t) {
    if (TPersistArena* arena = aNode->fArena) {
        // Nothing below the node holds memory of its own while its arena says so.
        if (arena->MustDestroyNodes()) aNode->~TPersistValue();
        return;
    }
    // Must come before the destructor call, after which the node's kind may no longer be read.
    const std::size_t size = NodeSize(aNode->Kind());
    aNode->~TPersistValue();
    operator delete(static_cast<void*>(aNode), size);
}

void TPersistValue::operator delete(void* aPointer, std::size_t aSize) noexcept {
    if (!aPointer) return;
    if (!cPoolNodes || aSize > cGrain * cClasses) {
        ::operator delete(aPointer);
        return;
    }
    const std::size_t cls = (aSize - 1) / cGrain;
    auto* block = static_cast<TFreeBlock*>(aPointer);
    if (tCache.Closed) {
        TSharedLists& shared = Shared();
        const std::lock_guard<std::mutex> lock(shared.Lock);
        block->Next = shared.Free[cls];
        shared.Free[cls] = block;
        return;
    }
    // A thread may free nodes that another thread made without ever allocating one, so the closer
    // has to be set up here too. A list that already holds blocks shows that this was done.
    if (!tCache.Free[cls]) tCacheCloser.Open();
    block->Next = tCache.Free[cls];
    tCache.Free[cls] = block;
}

namespace {

// Nodes made by a container without an engine fall back to a private engine for their options.
TPersist& EngineOf(TPersist* aPersist) {
    if (aPersist) return *aPersist;
    // One engine per thread, made at the first need and kept until the thread ends, so threads do
    // not share its state.
    thread_local TPersist fallback;
    return fallback;
}

// A node to add below a node of aPersist: made by that engine (its arena while it builds there).
template <class T>
std::unique_ptr<T> NewChild(TPersist* aPersist) {
    // Without an engine the child gets a null engine as well, and its own children then fall back
    // in the same way.
    return aPersist ? aPersist->MakeNode<T>() : std::make_unique<T>(nullptr);
}

std::unique_ptr<TPersistValue_Binary> MakeBinary(TPersist* aPersist, std::vector<std::uint8_t> aBytes) {
    // make_unique goes through the class's operator new, so this node is made outside the arena
    // even while the engine builds in one; adding it to a container reports it through Adopting.
    auto node = std::make_unique<TPersistValue_Binary>(aPersist);
    node->SetValue(std::move(aBytes));
    return node;
}

}  // namespace

void TPersistValue::Meta_Add(const std::string& aKey, const std::string& aValue) {
    // The map lives on the heap. An arena that did not know of it would skip the node's destructor
    // and leak the map.
    HoldingOuterMemory();
    if (!fMeta) fMeta = std::make_unique<std::map<std::string, std::string>>();
    (*fMeta)[aKey] = aValue;
}

void TPersistValue::Meta_Assign(const TPersistValue* aSource) {
    if (aSource && aSource->fMeta) {
        // Assigning a node to itself changes nothing, so the copy is spared.
        if (aSource == this) return;
        HoldingOuterMemory();
        fMeta = std::make_unique<std::map<std::string, std::string>>(*aSource->fMeta);
    } else if (fMeta) {
        // A null source, or one that has no map, leaves this node without entries but keeps the
        // empty map for reuse.
        fMeta->clear();
    }
}

bool TPersistValue::Meta_HasKey(const std::string& aKey) const {
    return fMeta && fMeta->count(aKey) != 0;
}

bool TPersistValue::Meta_TryGetValue(const std::string& aKey, std::string& aValue) const {
    if (fMeta) {
        const auto it = fMeta->find(aKey);
        if (it != fMeta->end()) {
            aValue = it->second;
            return true;
        }
    }
    // A miss clears aValue, so an empty string may be either a miss or a stored empty value; the
    // result tells which.
    aValue.clear();
    return false;
}

std::int64_t TPersistValue_Number::AsInt64() const {
    // Rounds towards zero, so -2.7 gives -2.
    const double t = std::trunc(fValue);
    // Out-of-range values (and NaN) give the 64-bit "integer indefinite" instead of undefined
    // behaviour.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}

std::int32_t TPersistValue_Number::AsInteger() const {
    // Keeps the low 32 bits instead of clamping: 4294967297 gives 1 and 2147483648 gives
    // -2147483648. Values outside the 64-bit range come out as 0, the low half of the minimum.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(AsInt64())));
}

int TPersistValue_Pair_Comparer::Compare(const TPersistValuePair& aLeft,
                                         const TPersistValuePair& aRight) const {
    // Zero means equal in natural order, not the same key: "Item01" and "item1" can both be in one
    // object.
    return CompareLogical(aLeft.Key, aRight.Key);
}

// ---- object node ----

namespace {

// memcpy allows reads at any address. The word follows the machine's byte order, so hashes differ
// between platforms and must not be stored.
std::uint64_t Load64(const char* aAt) {
    std::uint64_t word;
    std::memcpy(&word, aAt, 8);
    return word;
}

std::uint64_t Load32(const char* aAt) {
    std::uint32_t word;
    std::memcpy(&word, aAt, 4);
    return word;
}

// The bytes of a key of up to 16 bytes as two words (overlapping for 9 to 15 bytes): with its
// length they tell the key.
[[gnu::always_inline]] inline void KeyWords(const char* aAt, std::size_t aSize, std::uint64_t& aFirst,
                                            std::uint64_t& aLast) {
    if (aSize >= 8) {
        // For 11 bytes the words cover bytes 0 to 7 and 3 to 10, so nothing past the key is read.
        aFirst = Load64(aAt);
        aLast = Load64(aAt + aSize - 8);
    } else if (aSize >= 4) {
        aFirst = Load32(aAt);
        aLast = Load32(aAt + aSize - 4);
    } else if (aSize > 0) {
        // Takes the first, middle and last byte: indexes 0, 0, 0 for one byte, 0, 1, 1 for two and
        // 0, 1, 2 for three.
        aFirst = static_cast<unsigned char>(aAt[0]) |
                 (static_cast<std::uint64_t>(static_cast<unsigned char>(aAt[aSize / 2])) << 8);
        aLast = static_cast<unsigned char>(aAt[aSize - 1]);
    } else {
        // An empty view may have a null pointer, so nothing is read.
        aFirst = aLast = 0;
    }
}

}  // namespace

// Member names of a few to a few dozen bytes: up to 16 bytes in two words, longer ones eight
// bytes per step; every bit of the key reaches the low bits that pick a slot.
std::size_t PersistKeyHash(std::string_view aKey) {
    constexpr std::uint64_t cMul = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t cMul2 = 0xC2B2AE3D27D4EB4Full;
    const char* p = aKey.data();
    std::size_t n = aKey.size();
    std::uint64_t h;
    if (n <= 16) {
        std::uint64_t first, last;
        KeyWords(p, n, first, last);
        // The length has to go in: "a" and "aa" both give the words 0x6161 and 0x61, and only n
        // tells them apart.
        h = (first * cMul) ^ ((last + n) * cMul2);
    } else {
        h = n * cMul;
        for (; n >= 8; p += 8, n -= 8) {
            h = (h ^ Load64(p)) * cMul;
            h ^= h >> 29;
        }
        // Reads the last eight bytes, overlapping the step before. A 20-byte key is read at 0, 8
        // and 12; the key has more than 16 bytes here, so this stays inside it.
        if (n > 0) h = (h ^ Load64(aKey.data() + aKey.size() - 8)) * cMul2;
    }
    // The finish of MurmurHash3.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

void TPersistValue_Object::TKeyIndex::Insert(std::string_view aKey, std::uint32_t aPosition) {
    // Allocate must have run before: the table size is a power of two, so the mask replaces a
    // division, and an empty table would give a useless mask.
    const std::size_t mask = fSlots.size() - 1;
    std::size_t slot = PersistKeyHash(aKey) & mask;
    while (fSlots[slot] != 0) slot = (slot + 1) & mask;
    // Positions are stored plus one, because zero marks a free slot. The key is not checked
    // against those already present.
    fSlots[slot] = aPosition + 1;
}

void TPersistValue_Object::TKeyIndex::Allocate(std::size_t aMembers, std::size_t aCapacity) {
    // Room for every pair the object has made room for, so that adding them rebuilds nothing.
    std::size_t size = 16;
    while (size < std::max(aMembers, aCapacity) * 2) size *= 2;
    // At least twice the room of the members, as a power of two: 20 members with capacity 32 get
    // 64 slots. Old entries are wiped.
    fSlots.assign(size, 0);
}

void TPersistValue_Object::TKeyIndex::Rebuild(const TPersistValueMembers& aMembers) {
    // Expects keys that are already unique; a repeated one would take a second slot without
    // notice.
    Allocate(aMembers.size(), aMembers.capacity());
    for (std::size_t i = 0; i < aMembers.size(); ++i) Insert(aMembers[i].Key, static_cast<std::uint32_t>(i));
}

// Fills the index and looks for repeated keys in one pass. On false the index is left half filled,
// so the caller must settle the pairs and then rebuild or reset it.
bool TPersistValue_Object::TKeyIndex::RebuildUnique(const TPersistValueMembers& aMembers) {
    Allocate(aMembers.size(), aMembers.capacity());
    const std::size_t mask = fSlots.size() - 1;
    for (std::size_t i = 0; i < aMembers.size(); ++i) {
        const std::string_view key = aMembers[i].Key;
        std::size_t slot = PersistKeyHash(key) & mask;
        for (; fSlots[slot] != 0; slot = (slot + 1) & mask)
            if (SamePersistKey(aMembers[fSlots[slot] - 1].Key, key)) return false;
        fSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
    return true;
}

void TPersistValue_Object::TKeyIndex::AddLast(const TPersistValueMembers& aMembers) {
    // Called after the pair has been pushed, so a rebuild covers it too. With 64 slots the 49th
    // pair triggers it (196 > 192); the slots left free are what ends a probe.
    if (aMembers.size() * 4 > fSlots.size() * 3) {
        Rebuild(aMembers);
    } else {
        Insert(aMembers.back().Key, static_cast<std::uint32_t>(aMembers.size() - 1));
    }
}

int TPersistValue_Object::TKeyIndex::Find(std::string_view aKey, const TPersistValueMembers& aMembers) const {
    const std::size_t mask = fSlots.size() - 1;
    // Linear probing: a free slot proves the key absent. That holds because entries are not taken
    // out singly; an erase rebuilds the whole table.
    for (std::size_t slot = PersistKeyHash(aKey) & mask; fSlots[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t position = fSlots[slot] - 1;
        if (SamePersistKey(aMembers[position].Key, aKey)) return static_cast<int>(position);
    }
    return -1;
}

int TPersistValue_Object::Find(std::string_view aKey) const {
    if (fIndex.Active()) return fIndex.Find(aKey, fMembers);
    // Small objects have no index and are scanned in order.
    for (std::size_t i = 0; i < fMembers.size(); ++i)
        if (SamePersistKey(fMembers[i].Key, aKey)) return static_cast<int>(i);
    return -1;
}

void TPersistValue_Object::EraseAt(std::size_t aPosition) {
    // Later pairs move down by one, so the positions in the index become wrong and it is rebuilt,
    // at a cost linear in the number of pairs.
    fMembers.erase(fMembers.begin() + static_cast<std::ptrdiff_t>(aPosition));
    // The index is built above cIndexFrom pairs but dropped only below it, so removing and adding
    // at the limit does not build it again each time.
    if (fMembers.size() < cIndexFrom)
        fIndex.Reset();
    else if (fIndex.Active())
        fIndex.Rebuild(fMembers);
}

void TPersistValue_Object::PushMember(std::pmr::string&& aKey, TPersistValuePtr aValue) {
    std::pmr::memory_resource* memory = Memory();
    // A key already in this object's memory is moved; one from elsewhere is copied, so that stored
    // keys do not depend on memory that may go away earlier.
    if (aKey.get_allocator().resource() == memory)
        fMembers.emplace_back(std::move(aKey), std::move(aValue));
    else
        fMembers.emplace_back(std::string_view(aKey), memory, std::move(aValue));
}

// The key must not be present yet, since no lookup is made here. The value must not be null, and
// Adopting sees it before ownership moves.
void TPersistValue_Object::Append(std::pmr::string&& aKey, TPersistValuePtr aValue) {
    Adopting(*aValue);
    PushMember(std::move(aKey), std::move(aValue));
    if (fIndex.Active()) {
        // Needs the pair to be in fMembers already, as it reads the last one.
        fIndex.AddLast(fMembers);
    } else if (fMembers.size() > cIndexFrom) {
        fIndex.Rebuild(fMembers);
    }
}

TPersistValue* TPersistValue_Object::Add_PersistValue(const std::string& aKey, TPersistValuePtr aValue) {
    if (!aValue) {
        // A null value means removal, so afterwards the key is absent in either case.
        Remove(aKey);
        return nullptr;
    }
    // Taken before the move empties aValue. The object owns the node; the pointer is good until
    // the pair is removed or replaced.
    TPersistValue* raw = aValue.get();
    AddMember(std::pmr::string(aKey, Memory()), std::move(aValue), false);
    return raw;
}

TPersistValue* TPersistValue_Object::Add_PersistValue(std::string&& aKey, TPersistValuePtr aValue) {
    // The text is copied into the object's own memory either way, so a temporary key saves
    // nothing.
    return Add_PersistValue(static_cast<const std::string&>(aKey), std::move(aValue));
}

void TPersistValue_Object::AddMember(std::pmr::string&& aKey, TPersistValuePtr aValue, bool aKeepPosition) {
    const int existing = Find(aKey);
    if (existing >= 0) {
        if (aKeepPosition) {
            Adopting(*aValue);
            // Key and position stay the same, so the index remains valid; the old node is
            // destroyed by the assignment.
            fMembers[static_cast<std::size_t>(existing)].Value = std::move(aValue);
            return;
        }
        // The new pair goes to the end: adding b to a, b, c gives a, c, b.
        EraseAt(static_cast<std::size_t>(existing));
    }
    Append(std::move(aKey), std::move(aValue));
}

namespace {

// Objects up to this many pairs are checked for repeated keys pair by pair (larger ones have an
// index, which finds them on its way).
constexpr std::size_t cPairwiseCheck = 12;

bool HasRepeatedKeys(const TPersistValueMembers& aPairs, std::size_t aFrom) {
    const std::size_t count = aPairs.size() - aFrom;
    if (count < 2) return false;
    // Twelve pairs need at most 66 comparisons, with no hashing and no table.
    if (count <= cPairwiseCheck) {
        for (std::size_t i = aFrom + 1; i < aPairs.size(); ++i)
            for (std::size_t j = aFrom; j < i; ++j)
                if (SamePersistKey(aPairs[i].Key, aPairs[j].Key)) return true;
        return false;
    }
    // Keeps its storage between calls on the thread, so repeated checks seldom allocate. It works
    // like TKeyIndex, with positions counted from aFrom.
    thread_local std::vector<std::uint32_t> slots;
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = aFrom; i < aPairs.size(); ++i) {
        std::size_t slot = PersistKeyHash(aPairs[i].Key) & mask;
        for (; slots[slot] != 0; slot = (slot + 1) & mask)
            if (SamePersistKey(aPairs[aFrom + slots[slot] - 1].Key, aPairs[i].Key)) return true;
        slots[slot] = static_cast<std::uint32_t>(i - aFrom + 1);
    }
    return false;
}

// Leaves one pair of each key among aPairs[aFrom..], as adding them one by one would: the later
// value at the later position, or with aKeepPosition at the position of the first occurrence.
void SettleRepeatedKeys(TPersistValueMembers& aPairs, std::size_t aFrom, bool aKeepPosition) {
    std::unordered_map<std::string_view, std::size_t> kept;  // key -> its pair among aPairs
    std::vector<char> removed(aPairs.size() - aFrom, 0);
    for (std::size_t i = aFrom; i < aPairs.size(); ++i) {
        // The map's keys are views into aPairs. They stay valid because this loop moves values
        // only; pairs are moved after it, when the map is no longer used.
        const auto [it, added] = kept.try_emplace(aPairs[i].Key, i);
        if (added) continue;
        if (aKeepPosition) {
            // For a=1, b=2, a=3 this leaves a=3, b=2; the other branch leaves b=2, a=3.
            aPairs[it->second].Value = std::move(aPairs[i].Value);
            removed[i - aFrom] = 1;
        } else {
            removed[it->second - aFrom] = 1;
            // A third occurrence must remove the second one, not the first again.
            it->second = i;
        }
    }
    // Closes the gaps in order. The write position never passes the read position, so no pair is
    // overwritten before it has been moved.
    std::size_t to = aFrom;
    for (std::size_t i = aFrom; i < aPairs.size(); ++i) {
        if (removed[i - aFrom]) continue;
        if (to != i) aPairs[to] = std::move(aPairs[i]);
        ++to;
    }
    aPairs.resize(to);
}

}  // namespace

// Takes the pairs from aFrom up and cuts them off the stack; those below are left untouched.
// Values must not be null.
void TPersistValue_Object::AdoptMembers(TPersistValueMembers& aStack, std::size_t aFrom, bool aKeepPosition) {
    if (!fMembers.empty()) {
        // Pairs already in the object may share keys with the new ones, so each goes through the
        // lookup of AddMember.
        for (std::size_t i = aFrom; i < aStack.size(); ++i)
            AddMember(std::move(aStack[i].Key), std::move(aStack[i].Value), aKeepPosition);
        aStack.resize(aFrom);
        return;
    }
    // Settled first, so that the pairs below can be pushed without a lookup.
    if (HasRepeatedKeys(aStack, aFrom)) SettleRepeatedKeys(aStack, aFrom, aKeepPosition);
    fMembers.reserve(aStack.size() - aFrom);
    for (std::size_t i = aFrom; i < aStack.size(); ++i) {
        Adopting(*aStack[i].Value);
        PushMember(std::move(aStack[i].Key), std::move(aStack[i].Value));
    }
    aStack.resize(aFrom);
    // The index once for all the pairs.
    if (fMembers.size() > cIndexFrom) fIndex.Rebuild(fMembers);
}

void TPersistValue_Object::AdoptMembers(TPersistValueMembers&& aPairs, bool aKeepPosition) {
    std::pmr::memory_resource* memory = Memory();
    // Taken without a branch per pair: whether a key lives elsewhere, whether a node does.
    bool foreign = !fMembers.empty() || aPairs.get_allocator().resource() != memory;
    bool outer = false;
    for (const TPersistValueMember& pair : aPairs) {
        // Keys are tested one by one, because the vector can use this object's memory while a key
        // in it does not.
        foreign |= pair.Key.get_allocator().resource() != memory;
        outer |= pair.Value->Arena() != Arena();
    }
    // One call for the whole batch takes the place of Adopting for each node.
    if (outer) HoldingOuterMemory();
    if (foreign) {
        AdoptMembers(aPairs, 0, aKeepPosition);
        return;
    }
    // With the same memory resource the move takes over the buffer without touching the pairs;
    // with another one it would have to move each pair.
    fMembers = std::move(aPairs);
    aPairs.clear();
    // The index finds a repeated key on its way; smaller objects compare their keys.
    if (fMembers.size() > cIndexFrom) {
        // True leaves a complete index over unique keys, so nothing more is needed.
        if (fIndex.RebuildUnique(fMembers)) return;
        SettleRepeatedKeys(fMembers, 0, aKeepPosition);
    } else {
        if (!HasRepeatedKeys(fMembers, 0)) return;
        SettleRepeatedKeys(fMembers, 0, aKeepPosition);
    }
    // Asked again because settling may have brought the count down to the limit; either branch
    // also replaces the half-filled index.
    if (fMembers.size() > cIndexFrom)
        fIndex.Rebuild(fMembers);
    else
        fIndex.Reset();
}

// A shorter way for pairs whose keys and nodes already live in this object's memory. Only the
// vector's own memory is tested; for the keys and nodes the caller must guarantee it, as neither
// Adopting nor HoldingOuterMemory is called on this path.
void TPersistValue_Object::AdoptOwnMembersChecked(TPersistValueMembers&& aPairs, bool aKeepPosition,
                                                  const TPersistKeyFilter& aKeys) {
    if (!fMembers.empty() || aPairs.get_allocator().resource() != Memory()) {
        AdoptMembers(std::move(aPairs), aKeepPosition);
        return;
    }
    fMembers = std::move(aPairs);
    aPairs.clear();
    if (fMembers.size() > cIndexFrom) {
        // Larger objects need the index anyway, so the filter is not asked. For small ones a "no"
        // from MayRepeat spares the comparison, while a "yes" is still checked.
        if (fIndex.RebuildUnique(fMembers)) return;
    } else if (!aKeys.MayRepeat() || !HasRepeatedKeys(fMembers, 0)) {
        return;
    }
    SettleRepeatedKeys(fMembers, 0, aKeepPosition);
    if (fMembers.size() > cIndexFrom)
        fIndex.Rebuild(fMembers);
    else
        fIndex.Reset();
}

void TPersistValue_Object::TakeMembers(TPersistValue_Object& aSource) {
    if (fMembers.empty() && Memory() == aSource.Memory()) {
        // Reported while the source still holds the nodes, before the swap.
        for (const TPersistValueMember& member : aSource.fMembers) Adopting(*member.Value);
        fMembers.swap(aSource.fMembers);
        // Positions do not change in a swap of the whole list, so the index goes along without a
        // rebuild. The equal memory tested above matters: swapping pmr vectors with different
        // resources is undefined.
        std::swap(fIndex, aSource.fIndex);
    } else if (fMembers.empty()) {
        AdoptMembers(aSource.fMembers, 0, false);
    } else {
        // Merging lets the source win: an existing key gets the new value and moves to the end.
        for (TPersistValueMember& member : aSource.fMembers)
            AddMember(std::move(member.Key), std::move(member.Value), false);
    }
    // Drops the emptied pairs left behind and the index, and also the source's keys excluded from
    // validation, which are not carried over.
    aSource.Clear();
}

TPersistValue_Object* TPersistValue_Object::Add_Object(const std::string& aKey) {
    // An earlier value under the key is destroyed and the new empty object goes to the end.
    return Add_PersistValue(aKey, NewChild<TPersistValue_Object>(ParentPersist()));
}

TPersistValue_Array* TPersistValue_Object::Add_Array(const std::string& aKey) {
    return Add_PersistValue(aKey, NewChild<TPersistValue_Array>(ParentPersist()));
}

TPersistValue* TPersistValue_Object::Add_String(const std::string& aKey, const std::string& aValue) {
    // Text, numbers, booleans and nulls are made by an engine, so an object without one uses the
    // thread's fallback.
    return Add_PersistValue(aKey, EngineOf(ParentPersist()).FromString(aValue));
}

TPersistValue* TPersistValue_Object::Add_Number(const std::string& aKey, double aValue) {
    return Add_PersistValue(aKey, EngineOf(ParentPersist()).FromDouble(aValue));
}

TPersistValue* TPersistValue_Object::Add_Boolean(const std::string& aKey, bool aValue) {
    return Add_PersistValue(aKey, EngineOf(ParentPersist()).FromBoolean(aValue));
}

TPersistValue* TPersistValue_Object::Add_Null(const std::string& aKey) {
    return Add_PersistValue(aKey, EngineOf(ParentPersist()).FromNull());
}

TPersistValue_Binary* TPersistValue_Object::Add_Binary(const std::string& aKey,
                                                       const std::vector<std::uint8_t>& aBytes) {
    return Add_PersistValue(aKey, MakeBinary(ParentPersist(), aBytes));
}

TPersistValue_Binary* TPersistValue_Object::Add_Binary(const std::string& aKey, const std::uint8_t* aData,
                                                       std::size_t aSize) {
    // A null aData gives an empty binary, whatever aSize says.
    return Add_PersistValue(
        aKey, MakeBinary(ParentPersist(), aData ? std::vector<std::uint8_t>(aData, aData + aSize)
                                                : std::vector<std::uint8_t>()));
}

TPersistValue_Binary* TPersistValue_Object::Add_Binary_Base64(const std::string& aKey,
                                                              std::string_view aBase64) {
    return Add_PersistValue(aKey, MakeBinary(ParentPersist(), DecodeBase64(aBase64)));
}

TPersistValue* TPersistValue_Object::GetValueByKey(const std::string& aKey) const {
    const int position = Find(aKey);
    // Null means that the key is missing; a stored null is a node of its own.
    return position < 0 ? nullptr : fMembers[static_cast<std::size_t>(position)].Value.get();
}

TPersistValue* TPersistValue_Object::GetValueByKeyElsewhere(std::string_view aKey, std::size_t& aNext) const {
    const int position = Find(aKey);
    if (position < 0) return nullptr;
    // On a hit aNext becomes the position after it, where the next key in stored order would be; a
    // miss leaves it unchanged.
    aNext = static_cast<std::size_t>(position) + 1;
    return fMembers[static_cast<std::size_t>(position)].Value.get();
}

TPersistValue* TPersistValue_Object::GetValueByIndex(int aIndex) const {
    // An index out of range gives null here, while the array raises an exception.
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return fMembers[static_cast<std::size_t>(aIndex)].Value.get();
}

TPersistValuePair TPersistValue_Object::GetPairByKey(const std::string& aKey) const {
    TPersistValue* v = GetValueByKey(aKey);
    return v ? TPersistValuePair{aKey, v} : TPersistValuePair{};
}

TPersistValuePair TPersistValue_Object::GetPairByIndex(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return {};
    const TPersistValueMember& member = fMembers[static_cast<std::size_t>(aIndex)];
    return {std::string(member.Key), member.Value.get()};
}

std::vector<std::string> TPersistValue_Object::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(fMembers.size());
    for (const TPersistValueMember& member : fMembers) keys.emplace_back(member.Key);
    return keys;
}

std::vector<TPersistValue*> TPersistValue_Object::Values() const {
    // Unsorted, so the values come in the order of the pairs.
    return GetAll_Value(false);
}

std::vector<TPersistValuePair> TPersistValue_Object::Pairs() const {
    return GetAllPairs_Value(false);
}

std::vector<TPersistValuePair> TPersistValue_Object::GetAllPairs_Value(bool aSortByKey) const {
    std::vector<TPersistValuePair> pairs;
    pairs.reserve(fMembers.size());
    for (const TPersistValueMember& member : fMembers)
        pairs.push_back({std::string(member.Key), member.Value.get()});
    if (aSortByKey) {
        const TPersistValue_Pair_Comparer& cmp = EngineOf(ParentPersist()).PairComparer();
        // std::sort is not stable, so keys that compare equal may come out in either order.
        std::sort(pairs.begin(), pairs.end(), [&cmp](const TPersistValuePair& a, const TPersistValuePair& b) {
            return cmp.Compare(a, b) < 0;
        });
    }
    return pairs;
}

std::vector<TPersistValue*> TPersistValue_Object::GetAll_Value(bool aSortByKey) const {
    std::vector<TPersistValue*> r;
    for (const auto& p : GetAllPairs_Value(aSortByKey)) r.push_back(p.Value);
    return r;
}

// A missing key is ignored.
void TPersistValue_Object::Remove(const std::string& aKey) {
    const int position = Find(aKey);
    if (position >= 0) EraseAt(static_cast<std::size_t>(position));
}

void TPersistValue_Object::Clear() {
    fMembers.clear();
    // Its positions would point at pairs that are gone.
    fIndex.Reset();
    if (fKeysNoValidation) fKeysNoValidation->clear();
}

bool TPersistValue_Object::TEnumerator::MoveNext() {
    const int n = static_cast<int>(fKeys.size());
    // fIndex stops at n, so calls past the end go on returning false and Current gives an empty
    // pair.
    if (fIndex >= n) return false;
    ++fIndex;
    return fIndex < n;
}

TPersistValuePair TPersistValue_Object::TEnumerator::Current() const {
    if (fIndex < 0 || fIndex >= static_cast<int>(fKeys.size())) return {};
    // Looked up afresh by key at each call: a pair removed meanwhile gives an empty pair, a
    // replaced value the new node.
    return fParent->GetPairByKey(fKeys[static_cast<std::size_t>(fIndex)]);
}

void TPersistValue_Object::ExcludeKeyFromValidation(const std::string& aKey) {
    HoldingOuterMemory();
    if (!fKeysNoValidation) fKeysNoValidation = std::make_unique<std::set<std::string>>();
    fKeysNoValidation->insert(aKey);
}

// ---- array node ----

TPersistValue* TPersistValue_Array::Add_PersistValue(TPersistValuePtr aValue) {
    // Null is ignored and adds no element, so the list holds no null pointers for later code to
    // trip over.
    if (!aValue) return nullptr;
    Adopting(*aValue);
    fList.push_back(std::move(aValue));
    return fList.back().get();
}

void TPersistValue_Array::AdoptElements(std::vector<TPersistValuePtr>& aStack, std::size_t aFrom) {
    // One growth for the whole batch; aFrom must not exceed the size of the stack.
    fList.reserve(fList.size() + aStack.size() - aFrom);
    for (std::size_t i = aFrom; i < aStack.size(); ++i) {
        Adopting(*aStack[i]);
        fList.push_back(std::move(aStack[i]));
    }
    aStack.resize(aFrom);
}

void TPersistValue_Array::AdoptElements(std::pmr::vector<TPersistValuePtr>&& aElements) {
    // The buffer can be taken over whole only if it would replace an empty list and uses the same
    // memory; otherwise the elements are moved one by one.
    if (!fList.empty() || aElements.get_allocator().resource() != Memory()) {
        fList.reserve(fList.size() + aElements.size());
        for (TPersistValuePtr& element : aElements) {
            Adopting(*element);
            fList.push_back(std::move(element));
        }
    } else {
        // Must come before the move, which empties aElements.
        for (const TPersistValuePtr& element : aElements) Adopting(*element);
        fList = std::move(aElements);
    }
    aElements.clear();
}

TPersistValue_Object* TPersistValue_Array::Add_Object() {
    return Add_PersistValue(NewChild<TPersistValue_Object>(ParentPersist()));
}

TPersistValue_Array* TPersistValue_Array::Add_Array() {
    return Add_PersistValue(NewChild<TPersistValue_Array>(ParentPersist()));
}

TPersistValue* TPersistValue_Array::Add_String(const std::string& aValue) {
    return Add_PersistValue(EngineOf(ParentPersist()).FromString(aValue));
}

TPersistValue* TPersistValue_Array::Add_Number(double aValue) {
    return Add_PersistValue(EngineOf(ParentPersist()).FromDouble(aValue));
}

TPersistValue* TPersistValue_Array::Add_Boolean(bool aValue) {
    return Add_PersistValue(EngineOf(ParentPersist()).FromBoolean(aValue));
}

TPersistValue* TPersistValue_Array::Add_Null() {
    return Add_PersistValue(EngineOf(ParentPersist()).FromNull());
}

TPersistValue_Binary* TPersistValue_Array::Add_Binary(const std::vector<std::uint8_t>& aBytes) {
    return Add_PersistValue(MakeBinary(ParentPersist(), aBytes));
}

TPersistValue_Binary* TPersistValue_Array::Add_Binary(const std::uint8_t* aData, std::size_t aSize) {
    return Add_PersistValue(MakeBinary(ParentPersist(), aData
                                                            ? std::vector<std::uint8_t>(aData, aData + aSize)
                                                            : std::vector<std::uint8_t>()));
}

TPersistValue_Binary* TPersistValue_Array::Add_Binary_Base64(std::string_view aBase64) {
    return Add_PersistValue(MakeBinary(ParentPersist(), DecodeBase64(aBase64)));
}

TPersistValue* TPersistValue_Array::GetValueByIndex(int aIndex) const {
    // Tested before the cast, as a negative index would turn into a huge unsigned one.
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
    return fList[static_cast<std::size_t>(aIndex)].get();
}

void TPersistValue_Array::Delete(int aIndex) {
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
    // Destroys the node and moves later elements down by one, so indexes kept by a caller shift.
    fList.erase(fList.begin() + aIndex);
}

void TPersistValue_Array::Remove(const TPersistValue* aValue) {
    // Compares addresses, not contents, so an equal but different node is not found.
    const auto it =
        std::find_if(fList.begin(), fList.end(), [aValue](const auto& p) { return p.get() == aValue; });
    // The node is destroyed here, so aValue must not be used after a hit.
    if (it != fList.end()) fList.erase(it);
}

}  // namespace pzw
