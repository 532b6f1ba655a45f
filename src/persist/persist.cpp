#include "persist/persist.h"

#include <cmath>

namespace pzw {

TPersist::TPersist() { fOptions.Assign(&GlobalPersistOptions()); }

TPersist::~TPersist() = default;

TPersistValue_Object* TPersist::CreateRootObject() {
  auto node = std::make_unique<TPersistValue_Object>(this);
  auto* raw = node.get();
  fOwnedItems.push_back(std::move(node));
  return raw;
}

TPersistValue_Array* TPersist::CreateRootArray() {
  auto node = std::make_unique<TPersistValue_Array>(this);
  auto* raw = node.get();
  fOwnedItems.push_back(std::move(node));
  return raw;
}

void TPersist::ClearCache() { fOwnedItems.clear(); }

std::string TPersist::GetConvertedName(std::string_view aName) const {
  return GetConvertedName(aName, fOptions.NameConversion);
}

std::string TPersist::GetConvertedName(std::string_view aName, TPersistNameConversion aNameConversion) {
  std::string r(aName);
  if (aNameConversion == pncPascalCase_CamelCase && !r.empty() && r[0] >= 'A' && r[0] <= 'Z')
    r[0] = static_cast<char>(r[0] + ('a' - 'A'));
  return r;
}

TPersistValuePtr TPersist::FromNull() { return std::make_unique<TPersistValue_Null>(this); }

TPersistValuePtr TPersist::FromBoolean(bool aValue) {
  auto node = std::make_unique<TPersistValue_Boolean>(this);
  node->SetValue(aValue);
  return node;
}

TPersistValuePtr TPersist::FromString(const std::string& aValue) {
  auto node = std::make_unique<TPersistValue_String>(this);
  node->SetValue(aValue);
  return node;
}

TPersistValuePtr TPersist::FromInt64(std::int64_t aValue) {
  auto node = std::make_unique<TPersistValue_Number>(this);
  node->SetValue(static_cast<double>(aValue));
  return node;
}

TPersistValuePtr TPersist::FromDouble(double aValue) {
  if (std::isnan(aValue)) return fOptions.PersistNanAsString ? FromString("NaN") : FromNull();
  if (std::isinf(aValue)) {
    if (!fOptions.PersistInfinityAsString) return FromNull();
    return FromString(aValue > 0 ? "Infinity" : "-Infinity");
  }
  auto node = std::make_unique<TPersistValue_Number>(this);
  node->SetValue(aValue);
  return node;
}

TPersistValuePtr TPersist::FromBytes(const std::vector<std::uint8_t>& aBytes) {
  auto node = std::make_unique<TPersistValue_Binary>(this);
  node->SetValue(aBytes);
  return node;
}

}  // namespace pzw
