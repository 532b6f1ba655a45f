/*
 * Holds one table of function pointers per kind of per-code object, with a slot for each design
 * code, plus a single k_r pointer shared by all codes. The Register functions store through Slot,
 * while the Make functions and SchnitteBuilder fetch through Registered. The two sides treat a
 * value outside the codes differently: storing for it does nothing, asking for it throws. Kr never
 * throws and may return null, so its caller has to test the pointer before calling it.
 */
#include "parameter/seams/code_classes.h"

#include <array>
#include <atomic>
#include <string>

#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/custom_rundschnitt.h"

namespace pzw {

namespace {

// One slot per code; atomic, so a late registration is no data race with a reader.
template <typename F>
using TTable = std::array<std::atomic<F>, EnumCount<TBemessungsvorschriftPZW>()>;

// A function-local static is built on the first call, so a registration made during static
// initialisation of another source file still finds a constructed table. Its slots start as null,
// which Registered treats as nothing registered.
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
    // A negative ordinal would turn into a huge unsigned index, so the one comparison with the
    // table size rejects values at both ends.
    const auto i = static_cast<std::size_t>(EnumOrdinal(aCode));
    return i < aTable.size() ? &aTable[i] : nullptr;
}

// The entry registered for aCode; raises when there is none.
template <typename F>
F Registered(TTable<F>& aTable, TBemessungsvorschriftPZW aCode) {
    const auto* slot = Slot(aTable, aCode);
    // Loaded once into a local, so the pointer tested is the pointer returned even if another
    // thread replaces the entry in between.
    const F f = slot ? slot->load() : nullptr;
    if (!f) throw ENoDesignClasses(aCode);
    return f;
}

std::string CodeText(TBemessungsvorschriftPZW aCode) {
    // The exception must also be able to name a value that is no code: without an enum name the
    // text falls back to the number, for example "ordinal 99".
    const auto ordinal = EnumFromOrdinal<TBemessungsvorschriftPZW>(EnumOrdinal(aCode));
    return ordinal ? std::string(EnumName(*ordinal)) : "ordinal " + std::to_string(EnumOrdinal(aCode));
}

std::unique_ptr<TCustomEinflussflaeche> NewBaseEinflussflaeche() {
    return std::make_unique<TCustomEinflussflaeche>();
}

std::unique_ptr<TCustomRundschnitt> NewBaseRundschnitt() {
    return std::make_unique<TCustomRundschnitt>();
}

// A real function that does nothing, because a null entry would make Registered throw.
void BuildNoSchnitte(TPZWPosition&, const TStahlpilzInfo&) {}

}  // namespace

ENoDesignClasses::ENoDesignClasses(TBemessungsvorschriftPZW aCode)
    : std::logic_error("No design classes are registered for the design code " + CodeText(aCode) +
                       " (RegisterDesignClasses was not called)") {}

void TCodeClasses::RegisterBaseClasses() {
    // Relies on the code ordinals running from 0 without gaps. Entries registered earlier are
    // overwritten for every code, so a program that needs design classes must register them after
    // this call.
    for (std::size_t i = 0; i < EnumCount<TBemessungsvorschriftPZW>(); ++i) {
        const auto code = static_cast<TBemessungsvorschriftPZW>(i);
        RegisterEinflussflaeche(code, &NewBaseEinflussflaeche);
        RegisterRundschnitt(code, &NewBaseRundschnitt);
        RegisterSchnitteBuilder(code, &BuildNoSchnitte);
    }
}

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
    return Registered(EinflussflaecheTable(), aCode)();
}

std::unique_ptr<TCustomRundschnitt> TCodeClasses::MakeRundschnitt(TBemessungsvorschriftPZW aCode) {
    return Registered(RundschnittTable(), aCode)();
}

TSchnitteBuilder TCodeClasses::SchnitteBuilder(TBemessungsvorschriftPZW aCode) {
    return Registered(SchnitteBuilderTable(), aCode);
}

void TCodeClasses::RegisterKr(TKrFunction aFunction) {
    gKr.store(aFunction);
}

TKrFunction TCodeClasses::Kr() {
    return gKr.load();
}

}  // namespace pzw
