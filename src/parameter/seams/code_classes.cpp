#include "parameter/seams/code_classes.h"

#include <array>
#include <atomic>

#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

namespace {

// One slot per code; atomic, so a late registration is no data race with a reader.
template <typename F>
using TTable = std::array<std::atomic<F>, EnumCount<TBemessungsvorschriftPZW>()>;

TTable<TEinflussflaecheFactory>& EinflussflaecheTable() {
    static TTable<TEinflussflaecheFactory> table{};
    return table;
}

TTable<TRundschnittFactory>& RundschnittTable() {
    static TTable<TRundschnittFactory> table{};
    return table;
}

TTable<TSchnitteBuilder>& SchnitteBuilderTable() {
    static TTable<TSchnitteBuilder> table{};
    return table;
}

std::atomic<TKrFunction> gKr{nullptr};

template <typename F>
std::atomic<F>* Slot(TTable<F>& aTable, TBemessungsvorschriftPZW aCode) {
    const auto i = static_cast<std::size_t>(EnumOrdinal(aCode));
    return i < aTable.size() ? &aTable[i] : nullptr;
}

}  // namespace

void TCodeClasses::RegisterEinflussflaeche(TBemessungsvorschriftPZW aCode, TEinflussflaecheFactory aFactory) {
    if (auto* slot = Slot(EinflussflaecheTable(), aCode)) slot->store(aFactory);
}

void TCodeClasses::RegisterRundschnitt(TBemessungsvorschriftPZW aCode, TRundschnittFactory aFactory) {
    if (auto* slot = Slot(RundschnittTable(), aCode)) slot->store(aFactory);
}

void TCodeClasses::RegisterSchnitteBuilder(TBemessungsvorschriftPZW aCode, TSchnitteBuilder aBuilder) {
    if (auto* slot = Slot(SchnitteBuilderTable(), aCode)) slot->store(aBuilder);
}

std::unique_ptr<TCustomEinflussflaeche> TCodeClasses::MakeEinflussflaeche(TBemessungsvorschriftPZW aCode) {
    const auto* slot = Slot(EinflussflaecheTable(), aCode);
    if (const TEinflussflaecheFactory f = slot ? slot->load() : nullptr) return f();
    return std::make_unique<TCustomEinflussflaeche>();
}

std::unique_ptr<TCustomRundschnitt> TCodeClasses::MakeRundschnitt(TBemessungsvorschriftPZW aCode) {
    const auto* slot = Slot(RundschnittTable(), aCode);
    if (const TRundschnittFactory f = slot ? slot->load() : nullptr) return f();
    return nullptr;
}

TSchnitteBuilder TCodeClasses::SchnitteBuilder(TBemessungsvorschriftPZW aCode) {
    const auto* slot = Slot(SchnitteBuilderTable(), aCode);
    return slot ? slot->load() : nullptr;
}

void TCodeClasses::RegisterKr(TKrFunction aFunction) {
    gKr.store(aFunction);
}

TKrFunction TCodeClasses::Kr() {
    return gKr.load();
}

}  // namespace pzw
