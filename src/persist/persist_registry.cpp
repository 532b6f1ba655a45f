/*
 * Holds four maps behind one shared mutex and counts their changes. Put, Erase and AddClass change
 * a map under the exclusive lock and raise the counter before letting go; Find and FindClass read
 * under the shared lock. The maps are made at the first call of Registries, so static initialisers
 * elsewhere can register in whatever order they run. Classes are held by pointer and owned by
 * whoever described them.
 */
#include "persist/persist_registry.h"

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "persist/persist_attributes.h"
#include "persist/persist_exceptions.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_rtti.h"

namespace pzw::persist_registry {

namespace {

struct TRegistries {
    std::shared_mutex Lock;
    // The transparent comparator lets FindClass search with a string_view without building a
    // std::string.
    std::map<std::string, const TClassInfo*, std::less<>> Classes;
    std::map<std::string, std::string> TypeMap;
    std::map<std::string, TRecordInterceptorClass> RecordInterceptors;
    std::map<std::string, TInstanceInterceptorClass> InstanceInterceptors;
};

std::atomic<std::uint64_t> gGeneration{1};

TRegistries& Registries() {
    static TRegistries r;
    // The built-in interceptors: GUIDs as text, graphics and pictures as image data.
    [[maybe_unused]] static const bool builtins = [] {
        // Written straight into the maps: Put would call Registries again while this static is
        // still being initialised.
        r.RecordInterceptors["System.TGUID"] = RecordInterceptorClass<TGuidInterceptor>();
        r.InstanceInterceptors["Graphics.TGraphic"] = InstanceInterceptorClass<TImageInterceptor>();
        r.InstanceInterceptors["Graphics.TPicture"] = InstanceInterceptorClass<TImageInterceptor>();
        return true;
    }();
    return r;
}

template <class M, class V>
void Put(M& aMap, const std::string& aKey, V aValue) {
    auto& r = Registries();
    std::unique_lock lock(r.Lock);
    aMap[aKey] = aValue;
    gGeneration.fetch_add(1, std::memory_order_release);
}

template <class M>
void Erase(M& aMap, const std::string& aKey) {
    auto& r = Registries();
    std::unique_lock lock(r.Lock);
    aMap.erase(aKey);
    gGeneration.fetch_add(1, std::memory_order_release);
}

// The result is copied before the lock is released, so a later Put or Erase cannot change it under
// the caller. A missing key gives a default value.
template <class M>
typename M::mapped_type Find(const M& aMap, const std::string& aKey) {
    auto& r = Registries();
    std::shared_lock lock(r.Lock);
    const auto it = aMap.find(aKey);
    return it == aMap.end() ? typename M::mapped_type{} : it->second;
}

}  // namespace

// The first description of a name stays; adding the same object again is accepted, another object
// under that name throws.
void AddClass(const TClassInfo& aClass) {
    auto& r = Registries();
    std::unique_lock lock(r.Lock);
    const auto [it, added] = r.Classes.emplace(aClass.QualifiedName(), &aClass);
    gGeneration.fetch_add(1, std::memory_order_release);
    if (!added && it->second != &aClass)
        throw EPersistRegistration("Persisted class registered twice: " + aClass.QualifiedName());
}

const TClassInfo* FindClass(std::string_view aQualifiedName) {
    auto& r = Registries();
    std::shared_lock lock(r.Lock);
    const auto it = r.Classes.find(aQualifiedName);
    return it == r.Classes.end() ? nullptr : it->second;
}

void AddTypeMapping(const std::string& aOld, const std::string& aNew) {
    if (aOld.empty() || SameQualifiedClassName(aOld, aNew)) return;
    Put(Registries().TypeMap, aOld, aNew);
}

void RemoveTypeMapping(const std::string& aOld) {
    Erase(Registries().TypeMap, aOld);
}

// Follows one step only: with A mapped to B and B to C, asking for A gives B. The key must match
// exactly, case included.
std::string FindTypeMapping(const std::string& aOld) {
    return Find(Registries().TypeMap, aOld);
}

void AddRecordInterceptor(const std::string& aQualifiedName, TRecordInterceptorClass aClass) {
    if (aClass) Put(Registries().RecordInterceptors, aQualifiedName, aClass);
}

void RemoveRecordInterceptor(const std::string& aQualifiedName) {
    Erase(Registries().RecordInterceptors, aQualifiedName);
}

TRecordInterceptorClass FindRecordInterceptor(const std::string& aQualifiedName) {
    return Find(Registries().RecordInterceptors, aQualifiedName);
}

void AddInstanceInterceptor(const std::string& aQualifiedName, TInstanceInterceptorClass aClass) {
    if (aClass) Put(Registries().InstanceInterceptors, aQualifiedName, aClass);
}

void RemoveInstanceInterceptor(const std::string& aQualifiedName) {
    Erase(Registries().InstanceInterceptors, aQualifiedName);
}

TInstanceInterceptorClass FindInstanceInterceptor(const std::string& aQualifiedName) {
    return Find(Registries().InstanceInterceptors, aQualifiedName);
}

// Read this before looking something up to cache it. Read afterwards, it could already count a
// change the lookup missed, and the stale result would pass for current.
std::uint64_t Generation() {
    return gGeneration.load(std::memory_order_acquire);
}

}  // namespace pzw::persist_registry
