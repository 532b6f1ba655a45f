// The common base of every design result (one candidate stud product with its rail strings,
// utilisation and outcome) and the generic owning result list with its current result, the
// queries of the result pages and its stream form, the exchange format between the
// calculation thread and the calculation libraries.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/model/schienenstrang.h"
#include "persist/persist_lists.h"
#include "persist/storage_stream.h"
#include "units/quantities.h"

namespace pzw {

class TCustomStahlpilzResult;
namespace catalogue {
struct TAnchorEUDB;
}  // namespace catalogue

class TCustomResult : public TCustomParameter {
    PZW_PERSIST_CLASS(TCustomResult)
  public:
    TCustomResult();
    TCustomResult(const TCustomResult&) = delete;
    TCustomResult& operator=(const TCustomResult&) = delete;

    void Initialize() override;
    // Copies the rail strings (re-linked to the copy) and every value of the base.
    virtual void Assign(const TCustomResult& aSource);
    virtual void UpdateAnchorLength(double aAnchorLength);
    // Links every rail back to its string (after reading).
    virtual void UpdateAnkerschienenParentStrang();
    // Null here; the results that carry a steel-head result answer it.
    virtual TCustomStahlpilzResult* GetStahlPilzResult() const { return nullptr; }
    // Switches the result and every rail to the product; every stud's head diameter becomes dk.
    void ReplaceAnkertyp(const catalogue::TAnchorEUDB& aAnchorEUDB);

    // The rail strings; null only while a subclass constructor has not created them.
    TCustomSchienenstrangList* Stranglist() const { return FSchienenstrangList.get(); }
    bool IsCalculated() const {
        return FResultKind == rkPZWErforderlich || FResultKind == rkPZWNichtErforderlich;
    }

    TSurfaceValue FApzw;
    TLengthValue FAnkerdurchmesser;
    std::string FAnkertyp;  // the product's catalogue GUID in braced form
    std::int32_t FAnzahlStraenge = 0;
    double FAuslastung = 0.0;
    bool FAutoresult = false;
    TLengthValue Fls;
    TResultKind FResultKind = rkNichtBerechnet;
    double FSigmasd = 0.0;
    TLengthValue Fu1;
    TLengthValue Fu2;
    double FVd = 0.0;
    TVerlegeart FVerlegeart = vaStandard;
    double FBereichAussen = 0.0;
    double FBereichC = 0.0;
    double FBereichD = 0.0;
    TLengthValue FErsterAbstand;
    TLengthValue FErsterAnker;
    std::unique_ptr<TCustomSchienenstrangList> FSchienenstrangList;
};

// Options of the result-list stream: all fields, nested instances included, never create, type
// names of list items; uncompressed and compact.
const TPersistInstanceOptions& ResultStreamInstanceOptions();

// The owning list of results of class T (or derived) with its current result. Instantiated over
// TCustomResult, TCustomResultEU and TResultUS.
template <class T>
class TCustomResultList : public TObjectList<T> {
  public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    TCustomResultList() = default;
    explicit TCustomResultList(bool /*aOwnsObjects: the list always owns its results*/) {}
    TCustomResultList(const TCustomResultList&) = delete;
    TCustomResultList& operator=(const TCustomResultList&) = delete;

    virtual void Initialize() = 0;

    // Empties the stream and writes the list into it.
    void SaveToStream(TPersistMemoryStream& aStream);
    // Reads the stream from its start into this list. The stored class name of every item must
    // be one of this list's result classes, else the stream is refused with an exception of the
    // persistence and the list keeps what it held. Read items replace the held ones; the current
    // result is cleared with them.
    void Assign(TPersistStream& aStream);
    void LoadFromStream(TPersistStream& aStream) { Assign(aStream); }

    // The last item flagged Autoresult; null when none.
    T* GetAutoResult() const;
    // Over the calculated items; INT_MAX when there is none.
    int GetMinStraenge() const;
    int GetMinAnker() const;
    bool IsResult() const;
    bool IsResult(TResultKind aResultKind) const;

    T* CurrentResult() const { return FCurrentResult; }
    void SetCurrentResult(T* aResult) { FCurrentResult = aResult; }
    int IndexOf(const T* aResult) const;

  protected:
    // Takes the items (and the stored values of the list) of a freshly read list.
    virtual void TakeOver(TCustomResultList& aRead);

    T* FCurrentResult = nullptr;
};

}  // namespace pzw
