#pragma once
// The persistence engine: turns runtime values and registered objects into a value tree and
// back. Each save or load makes its own engine; engines share only the read-only registries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_options.h"
#include "persist/persist_value.h"

namespace pzw {

class TPersist {
public:
  using TOptions = TPersistOptions;

  // Options start as a copy of the global options.
  TPersist();
  ~TPersist();
  TPersist(const TPersist&) = delete;
  TPersist& operator=(const TPersist&) = delete;

  TOptions& Options() { return fOptions; }
  const TOptions& Options() const { return fOptions; }
  const TPersistValue_Pair_Comparer& PairComparer() const { return fPairComparer; }

  // Root nodes owned by this engine, freed with it.
  TPersistValue_Object* CreateRootObject();
  TPersistValue_Array* CreateRootArray();
  // Frees every root node this engine made.
  void ClearCache();

  // Key of a member name under this engine's (or the given) name conversion.
  std::string GetConvertedName(std::string_view aName) const;
  static std::string GetConvertedName(std::string_view aName, TPersistNameConversion aNameConversion);

  // Conversions into new nodes owned by the caller.
  TPersistValuePtr FromNull();
  TPersistValuePtr FromBoolean(bool aValue);
  TPersistValuePtr FromString(const std::string& aValue);
  TPersistValuePtr FromInt64(std::int64_t aValue);
  // A number node for finite values; "NaN", "Infinity", "-Infinity" or null as the options say.
  TPersistValuePtr FromDouble(double aValue);
  TPersistValuePtr FromBytes(const std::vector<std::uint8_t>& aBytes);

private:
  TOptions fOptions;
  TPersistValue_Pair_Comparer fPairComparer;
  std::vector<TPersistValuePtr> fOwnedItems;
};

}  // namespace pzw
