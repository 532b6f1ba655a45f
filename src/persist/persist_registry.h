#pragma once
// Process-wide registries of the persistence engine: persisted classes by stored name, the
// type mapping of former class names, and the global record and instance interceptors.
// They are filled during start-up; reads take a shared lock, so the calculation thread can
// save and load while the main thread does the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "persist/persist_attributes.h"

namespace pzw {

class TClassInfo;

namespace persist_registry {

void AddClass(const TClassInfo& aClass);
const TClassInfo* FindClass(std::string_view aQualifiedName);

// Ignored when the old name is empty or equal to the new one ignoring case.
void AddTypeMapping(const std::string& aOld, const std::string& aNew);
void RemoveTypeMapping(const std::string& aOld);
// The mapped name, or empty when there is none.
std::string FindTypeMapping(const std::string& aOld);

void AddRecordInterceptor(const std::string& aQualifiedName, TRecordInterceptorClass aClass);
void RemoveRecordInterceptor(const std::string& aQualifiedName);
TRecordInterceptorClass FindRecordInterceptor(const std::string& aQualifiedName);

void AddInstanceInterceptor(const std::string& aQualifiedName, TInstanceInterceptorClass aClass);
void RemoveInstanceInterceptor(const std::string& aQualifiedName);
TInstanceInterceptorClass FindInstanceInterceptor(const std::string& aQualifiedName);

// Counts every change of the registries, so that what an engine found in them can be kept until
// the next change.
std::uint64_t Generation();

}  // namespace persist_registry
}  // namespace pzw
