#include "persist/persist_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "persist/persist.h"
#include "persist/persist_utils.h"

namespace pzw {

namespace {

// Nodes made by a container without an engine fall back to a private engine for their options.
TPersist& EngineOf(TPersist* aPersist) {
    if (aPersist) return *aPersist;
    thread_local TPersist fallback;
    return fallback;
}

std::unique_ptr<TPersistValue_Binary> MakeBinary(TPersist* aPersist, std::vector<std::uint8_t> aBytes) {
    auto node = std::make_unique<TPersistValue_Binary>(aPersist);
    node->SetValue(std::move(aBytes));
    return node;
}

}  // namespace

void TPersistValue::Meta_Add(const std::string& aKey, const std::string& aValue) {
    if (!fMeta) fMeta = std::make_unique<std::map<std::string, std::string>>();
    (*fMeta)[aKey] = aValue;
}

void TPersistValue::Meta_Assign(const TPersistValue* aSource) {
    if (aSource && aSource->fMeta) {
        if (aSource == this) return;
        fMeta = std::make_unique<std::map<std::string, std::string>>(*aSource->fMeta);
    } else if (fMeta) {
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
    aValue.clear();
    return false;
}

std::int64_t TPersistValue_Number::AsInt64() const {
    const double t = std::trunc(fValue);
    // Out-of-range values (and NaN) give the 64-bit "integer indefinite" instead of undefined
    // behaviour.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
}

std::int32_t TPersistValue_Number::AsInteger() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(AsInt64())));
}

int TPersistValue_Pair_Comparer::Compare(const TPersistValuePair& aLeft,
                                         const TPersistValuePair& aRight) const {
    return CompareLogical(aLeft.Key, aRight.Key);
}

// ---- object node ----

TPersistValue* TPersistValue_Object::Add_PersistValue(const std::string& aKey, TPersistValuePtr aValue) {
    if (fDictionary.erase(aKey) != 0) {
        const auto it = std::find(fKeys.begin(), fKeys.end(), aKey);
        if (it != fKeys.end()) fKeys.erase(it);
    }
    if (!aValue) return nullptr;
    TPersistValue* raw = aValue.get();
    fDictionary.emplace(aKey, std::move(aValue));
    fKeys.push_back(aKey);
    return raw;
}

TPersistValue_Object* TPersistValue_Object::Add_Object(const std::string& aKey) {
    return Add_PersistValue(aKey, std::make_unique<TPersistValue_Object>(ParentPersist()));
}

TPersistValue_Array* TPersistValue_Object::Add_Array(const std::string& aKey) {
    return Add_PersistValue(aKey, std::make_unique<TPersistValue_Array>(ParentPersist()));
}

TPersistValue* TPersistValue_Object::Add_String(const std::string& aKey, const std::string& aValue) {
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
    return Add_PersistValue(
        aKey, MakeBinary(ParentPersist(), aData ? std::vector<std::uint8_t>(aData, aData + aSize)
                                                : std::vector<std::uint8_t>()));
}

TPersistValue_Binary* TPersistValue_Object::Add_Binary_Base64(const std::string& aKey,
                                                              std::string_view aBase64) {
    return Add_PersistValue(aKey, MakeBinary(ParentPersist(), DecodeBase64(aBase64)));
}

TPersistValue* TPersistValue_Object::GetValueByKey(const std::string& aKey) const {
    const auto it = fDictionary.find(aKey);
    return it == fDictionary.end() ? nullptr : it->second.get();
}

TPersistValue* TPersistValue_Object::GetValueByIndex(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(fKeys.size())) return nullptr;
    return GetValueByKey(fKeys[static_cast<std::size_t>(aIndex)]);
}

TPersistValuePair TPersistValue_Object::GetPairByKey(const std::string& aKey) const {
    TPersistValue* v = GetValueByKey(aKey);
    return v ? TPersistValuePair{aKey, v} : TPersistValuePair{};
}

TPersistValuePair TPersistValue_Object::GetPairByIndex(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(fKeys.size())) return {};
    return GetPairByKey(fKeys[static_cast<std::size_t>(aIndex)]);
}

std::vector<TPersistValue*> TPersistValue_Object::Values() const {
    return GetAll_Value(false);
}

std::vector<TPersistValuePair> TPersistValue_Object::Pairs() const {
    return GetAllPairs_Value(false);
}

std::vector<TPersistValuePair> TPersistValue_Object::GetAllPairs_Value(bool aSortByKey) const {
    std::vector<TPersistValuePair> pairs;
    pairs.reserve(fKeys.size());
    for (const auto& k : fKeys) pairs.push_back({k, GetValueByKey(k)});
    if (aSortByKey) {
        const TPersistValue_Pair_Comparer& cmp = EngineOf(ParentPersist()).PairComparer();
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

void TPersistValue_Object::Remove(const std::string& aKey) {
    if (!HasKey(aKey)) return;
    Add_PersistValue(aKey, nullptr);
}

void TPersistValue_Object::Clear() {
    fDictionary.clear();
    fKeys.clear();
    if (fKeysNoValidation) fKeysNoValidation->clear();
}

bool TPersistValue_Object::TEnumerator::MoveNext() {
    const int n = static_cast<int>(fKeys.size());
    if (fIndex >= n) return false;
    ++fIndex;
    return fIndex < n;
}

TPersistValuePair TPersistValue_Object::TEnumerator::Current() const {
    if (fIndex < 0 || fIndex >= static_cast<int>(fKeys.size())) return {};
    return fParent->GetPairByKey(fKeys[static_cast<std::size_t>(fIndex)]);
}

void TPersistValue_Object::ExcludeKeyFromValidation(const std::string& aKey) {
    if (!fKeysNoValidation) fKeysNoValidation = std::make_unique<std::set<std::string>>();
    fKeysNoValidation->insert(aKey);
}

// ---- array node ----

TPersistValue* TPersistValue_Array::Add_PersistValue(TPersistValuePtr aValue) {
    if (!aValue) return nullptr;
    fList.push_back(std::move(aValue));
    return fList.back().get();
}

TPersistValue_Object* TPersistValue_Array::Add_Object() {
    return Add_PersistValue(std::make_unique<TPersistValue_Object>(ParentPersist()));
}

TPersistValue_Array* TPersistValue_Array::Add_Array() {
    return Add_PersistValue(std::make_unique<TPersistValue_Array>(ParentPersist()));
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
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
    return fList[static_cast<std::size_t>(aIndex)].get();
}

void TPersistValue_Array::Delete(int aIndex) {
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
    fList.erase(fList.begin() + aIndex);
}

void TPersistValue_Array::Remove(const TPersistValue* aValue) {
    const auto it =
        std::find_if(fList.begin(), fList.end(), [aValue](const auto& p) { return p.get() == aValue; });
    if (it != fList.end()) fList.erase(it);
}

}  // namespace pzw
