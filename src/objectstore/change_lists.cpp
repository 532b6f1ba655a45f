/*
 * Collects the changed objects of a working list into a save list and later carries the server's
 * answer back into the working objects. Each save copy keeps a pointer to its source, and the
 * answer is walked in step with the save list, so the pairs are formed by position alone. New IDs
 * and deletions are kept as records, from which other lists are then brought from the old IDs to
 * the new ones; this has to happen after the answer and before the next one empties the records.
 * The cleaning methods take out entries that still carry or refer to negative IDs.
 */
#include "objectstore/change_lists.h"

#include "objectstore/choice_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/table_kinds.h"

#include <algorithm>

namespace pzw {

namespace {
const char* const kWrongLength =
    "Die vom Server aktualisierte Liste hat nicht die gleiche Länge wie die abgeschickte Liste. Damit ist "
    "die "
    "bearbeitete Liste nicht mehr aktuell. Bitte aktualisieren Sie die Liste manuell oder starten das "
    "Programm "
    "neu!";

// The answers that share the general error event. An existing name and a newer object are refusals
// too, but they are left out here because the callers give them events or branches of their own.
bool IsErrorAnswer(TServerInfo I) {
    return I == TServerInfo::siFalseSaveOrder || I == TServerInfo::siObjectNotExists ||
           I == TServerInfo::siAccessDenied || I == TServerInfo::siError;
}

template <class Rec>
Rec RecordAt(const std::vector<Rec>& Records, int Index) {
    // An index outside the records yields a default-built record instead of an access beyond the
    // vector; for an empty vector the highest valid index passed on is -1.
    return CheckListIndex(Index, static_cast<int>(Records.size()) - 1)
               ? Records[static_cast<std::size_t>(Index)]
               : Rec{};
}

// Calls Replace again as long as it reports a replacement (bounded by the tree's size, each call
// changing at least one object).
template <class Replace>
void Repeat(const TUniversalList& L, Replace R) {
    // The work happens in the condition, so the body stays empty. A tree of 3 objects allows 4
    // calls: up to three that replace something and one that finds nothing left.
    for (int n = L.CountOfAllObjects() + 1; n > 0 && R(); --n) {
    }
}
}  // namespace

// ---- filling --------------------------------------------------------------------------------

void TUniversalSaveList::ClearMemory() {
    // Empties the records only; the objects and properties they point to are not touched.
    FSavedNewObjects.clear();
    FSavedNewProps.clear();
    FDeletedObjects.clear();
    FDeletedProps.clear();
    FSavedNewTableCols.clear();
    FSavedNewTableRows.clear();
    FDeletedTableRows.clear();
}

// Adds a copy of the item under this list's own parent IDs and links it to its source. The link is
// what the answer step later follows, so the source must stay alive until then; a copy without it
// is passed over there. Gives null when there is no item or when Add returns none.
TUniversalSaveObject* TUniversalSaveList::CopySaveItem(TUniversalObject* ItemToCopy, bool CopyProperties,
                                                       bool CopyChildLists) {
    if (!ItemToCopy) return nullptr;
    auto* item = static_cast<TUniversalSaveObject*>(
        Add(std::make_unique<TUniversalSaveObject>(ItemToCopy->ID(), ItemToCopy->ID2(), ItemToCopy->TypID(),
                                                   GetParentID(), GetParentID2(), "", this),
            false));
    if (!item) return nullptr;
    item->Assign(*ItemToCopy, CopyProperties, CopyChildLists, 0);
    item->SetSourceObject(ItemToCopy);
    return item;
}

// The new IDs are read from O itself, so O must already have taken them over, while the caller has
// to keep the old ones from before. A null object leaves no record.
void TUniversalSaveList::AddNewSavedObject(std::int32_t OldID_, std::uint8_t OldID2_, std::int32_t OldTypID_,
                                           TUniversalObject* O) {
    if (!O) return;
    FSavedNewObjects.push_back({OldID_, OldID2_, O->ID(), O->ID2(), OldTypID_, O->TypID(), O});
}

// Walks the tree depth first, each object ahead of its children, and puts every copy at the top
// level of Destination, whose former content is dropped. Copies are made without properties and
// children; the changed properties are then added one list at a time. The result tells whether
// anything was copied.
bool TUniversalList::GetList_With_Changes(TUniversalSaveList& Destination, TSearchTyp SearchTyp,
                                          int MaxSearchItemCount) {
    Destination.Clear();
    // Zero or a negative maximum means no limit. The limit also caps the reservation: 500 expected
    // changes with a maximum of 100 reserve room for 100.
    const int limit = MaxSearchItemCount > 0 ? MaxSearchItemCount : INT32_MAX;
    const int expected = CalcListWithChanges(SearchTyp);
    if (expected > 0) Destination.ReserveCapacity(std::min(limit, expected));
    // The lambda receives itself as an argument because it cannot name itself for the recursion.
    // It returns false once the limit is reached, and each outer level passes that on, so the
    // whole walk stops.
    auto walk = [&](auto& self, TUniversalList& L) -> bool {
        for (int i = 0; i < L.Count(); ++i) {
            if (Destination.Count() >= limit) return false;
            TUniversalObject& o = *L.Get(i);
            if (o.HasObjectChanges(SearchTyp, false, false)) {
                TUniversalSaveObject* copy = Destination.CopySaveItem(&o, false, false);
                if (copy) {
                    if (o.Props()) {
                        o.Props()->GetListWithChanges(*copy->PreparePropertyList(), SearchTyp);
                        copy->Props()->Delete_AllErrors();
                    }
                    if (o.ShortProps())
                        o.ShortProps()->GetListWithChanges(*copy->PreparePropertyListShort(), SearchTyp);
                    if (o.Refs()) o.Refs()->ResetStatus();  // the copy took the whole list
                    // The mark for overwriting a newer version is the one server info that stays
                    // on the copy; every other value is reset to siNone.
                    if (copy->ServerInfo() != TServerInfo::siOverWriteNewerVersion)
                        copy->SetServerInfo(TServerInfo::siNone);
                }
            }
            // The children are looked at even when the object itself was not copied, so a changed
            // child under an unchanged parent is still found.
            if (o.ChildList() && o.ChildList()->HasListChanges(SearchTyp, true) &&
                !self(self, *o.ChildList()))
                return false;
        }
        return true;
    };
    walk(walk, *this);
    return Destination.Count() > 0;
}

// ---- the server's answer --------------------------------------------------------------------

int TUniversalSaveList::Update_SavedListFromServer(TUniversalList& R, bool DeleteValuesDirectly,
                                                   bool UpdateChildParentIDs, bool UpdateParentObjectStatus) {
    // Returns the number of refused answers, counting objects, properties, table columns, rows and
    // cells. An empty save list gives 0, and so does an answer of the wrong length, which is
    // reported through ReportUniListError instead.
    if (Count() == 0) return 0;
    // Sent and answered objects are paired by position, so with different totals no pair could be
    // relied on. Nothing has been changed at this point, and the records of the previous answer
    // are still there because they are emptied only afterwards.
    if (R.CountOfAllObjects() != CountOfAllObjects()) {
        ReportUniListError(TUniErrorKind::General, kWrongLength);
        return 0;
    }
    ClearMemory();
    int errors = 0;
    std::vector<TUniversalObject*> toDelete;  // freed after the walk, children before parents
    InitializeSearchNext(TSearchTyp::stAll, TOrderKind::orNormal);
    R.InitializeSearchNext(TSearchTyp::stAll, TOrderKind::orNormal);
    for (;;) {
        // Both walks advance before anything is checked. A pair that is skipped below therefore
        // does not shift the pairs that follow.
        auto* s = dynamic_cast<TUniversalSaveObject*>(GetNextObject());
        TUniversalObject* r = R.GetNextObject();
        if (!r) break;
        if (!s || !s->SourceObject()) continue;
        TUniversalObject& w = *s->SourceObject();
        const TServerInfo answer = r->ServerInfo();
        bool properties = true;
        switch (answer) {
            case TServerInfo::siPrivateNew: {
                // The old IDs are kept before they are overwritten, because the record made
                // further down needs old and new side by side.
                const std::int32_t oldID = w.ID(), oldTypID = w.TypID();
                const std::uint8_t oldID2 = w.ID2();
                w.SetID(r->ID());
                w.SetID2(r->ID2());
                w.SetParentID(r->ParentID());
                w.SetParentID2(r->ParentID2());
                w.SetTypID(r->TypID());
                w.SetSecurityValue(r->SecurityValue());
                w.SetLastUpdate(r->LastUpdate());
                w.SetUpdateNr(r->UpdateNr());
                w.SetZuordnungNr(r->ZuordnungNr());
                w.SetServerInfo(TServerInfo::siNone);
                if (UpdateParentObjectStatus) w.MarkParentObject();
                w.ResetStatus(false);
                // The direct children take over the new ID and ID2 as their parent. When an object
                // with ID -5 is saved as 120, its children then name 120 as parent instead of an
                // ID that no longer exists.
                if (TUniversalList* children = w.ChildList()) {
                    for (int i = 0; i < children->Count(); ++i) {
                        TUniversalObject* c = children->Get(i);
                        if (UpdateChildParentIDs && c->ParentID() == oldID) c->SetParentID(w.ID());
                        c->SetParentID(w.ID());
                        c->SetParentID2(w.ID2());
                    }
                }
                if (SaveNewValues) AddNewSavedObject(oldID, oldID2, oldTypID, &w);
                break;
            }
            // A changed object keeps its IDs and takes only the security value and the update
            // stamps from the server, so no record is needed.
            case TServerInfo::siPrivateChanged:
                w.SetSecurityValue(r->SecurityValue());
                w.SetLastUpdate(r->LastUpdate());
                w.SetUpdateNr(r->UpdateNr());
                w.SetServerInfo(TServerInfo::siNone);
                if (UpdateParentObjectStatus) w.MarkParentObject();
                w.ResetStatus(false);
                break;
            case TServerInfo::siPrivateDeleted:
                if (SaveDeletedValues) FDeletedObjects.push_back({w.ID(), w.ID2(), w.TypID(), &w});
                // Freeing has to wait until the walk is over, since the working object may still
                // be reached through other entries. Without direct deletion the object stays in
                // its list and is only marked as deleted.
                if (DeleteValuesDirectly)
                    toDelete.push_back(&w);
                else
                    w.SetServerInfo(TServerInfo::siDeletedSuccess);
                s->SetServerInfo(TServerInfo::siDeletedSuccess);
                // The properties go with the object, so their answers are not looked at.
                properties = false;
                break;
            case TServerInfo::siNameAlreadyExists:
            case TServerInfo::siNewerObjectExists:
            case TServerInfo::siFalseSaveOrder:
            case TServerInfo::siObjectNotExists:
            case TServerInfo::siAccessDenied:
            case TServerInfo::siError: {
                // A refusal changes nothing in the working object here; what happens to it is up
                // to the event handler. It counts as an error even when no handler is set.
                const TUOCheckEvent& e =
                    answer == TServerInfo::siNameAlreadyExists   ? OnUONameAlreadyExistsCheck
                    : answer == TServerInfo::siNewerObjectExists ? OnUONewObjectExistsCheck
                                                                 : OnUOErrorCheck;
                if (e) e(*this, w, *r);
                ++errors;
                properties = false;
                break;
            }
            default:
                break;
        }
        // Also reached when the object itself has an answer that is not handled above, because a
        // property can have been saved or refused on its own.
        if (properties) ApplyPropertyAnswers(*s, w, *r, DeleteValuesDirectly, errors);
    }
    DeInitializeSearchNext();
    R.DeInitializeSearchNext();
    // The filling puts parents ahead of their children, so the list is run backwards. Freeing a
    // parent first would leave the entries of its children pointing to objects that went with it.
    for (auto it = toDelete.rbegin(); it != toDelete.rend(); ++it) (*it)->Delete();
    return errors;
}

// Picks the event that fits a refusal and returns true only for a refusal. The callers use the
// result to leave the columns or rows of a refused property alone. The error is counted whether or
// not a handler is set.
bool TUniversalSaveList::CheckPropAnswer(TCustomPropertyObject& P, TCustomPropertyObject& Q,
                                         TPropertySource Src, int& Errors) {
    const TServerInfo a = Q.PropServerInfo();
    const TPropCheckEvent* e = a == TServerInfo::siNameAlreadyExists   ? &OnPropNameAlreadyExistsCheck
                               : a == TServerInfo::siNewerObjectExists ? &OnPropNewObjectExistsCheck
                               : IsErrorAnswer(a)                      ? &OnPropErrorCheck
                                                                       : nullptr;
    if (!e) return false;
    if (*e) (*e)(*this, P, Q, Src);
    ++Errors;
    return true;
}

// Carries the answers for the columns of a table definition into the working table, pairing them
// by position up to the shorter of the two. It does nothing unless both the answer and the working
// property are tables; the sent table is needed only for marking deleted columns.
void TUniversalSaveList::ApplyColumnAnswers(TPropertyObject& SP, const TPropertyObject& Q, TPropertyObject& P,
                                            const TUniversalObject& W, bool DeleteValuesDirectly,
                                            int& Errors) {
    auto* rt = dynamic_cast<const TPr_Table*>(&Q);
    auto* wt = dynamic_cast<TPr_Table*>(&P);
    auto* st = dynamic_cast<TPr_Table*>(&SP);
    if (!rt || !wt) return;
    // Deleted columns are freed after the walk, so that the pairs stay those the server answered.
    std::vector<TPropertyObject*> columnsToFree;
    for (int c = 0; c < rt->ColCount() && c < wt->ColCount(); ++c) {
        TPropertyObject* wc = wt->GetCol(c);
        TPropertyObject* rc = rt->GetCol(c);
        const TServerInfo answer = rc->PropServerInfo();
        if (answer == TServerInfo::siPrivateNew || answer == TServerInfo::siPrivateChanged) {
            if (answer == TServerInfo::siPrivateNew) {
                const std::int32_t oldID = wc->ID();
                wc->SetID(rc->ID());
                // The object and the table property already carry their final IDs here, because
                // the callers set those first. Only the column is therefore recorded with an old
                // and a new ID.
                if (SaveNewTableCols)
                    FSavedNewTableCols.push_back({W.ID(), W.TypID(), P.ID(), oldID, rc->ID(), wc});
            }
            wc->SetLastUpdate(rc->LastUpdate());
            wc->SetUpdateNr(rc->UpdateNr());
            wc->SetPropSecurityValue(rc->PropSecurityValue());
            wc->SetPropServerInfo(TServerInfo::siNone);
            wc->ResetStatus(false, false);
        } else if (answer == TServerInfo::siPrivateDeleted) {
            if (st && c < st->ColCount()) st->GetCol(c)->SetPropServerInfo(TServerInfo::siDeletedSuccess);
            if (DeleteValuesDirectly)
                columnsToFree.push_back(wc);
            else
                wc->SetPropServerInfo(TServerInfo::siDeletedSuccess);
        } else {
            // Any other answer ends up here; one that is not a refusal leaves the column as it is.
            CheckPropAnswer(*wc, *rc, TPropertySource::psTableProperty, Errors);
        }
    }
    for (TPropertyObject* wc : columnsToFree) wt->HeaderRow().Remove_ByProperty(wc);
}

// Takes the answers for the properties of one object, first the definitions with their columns,
// then the short properties with their rows. Answer i belongs to sent property i, and the working
// property is found through the source pointer of the sent one, not by its position in W, which
// may hold unchanged properties as well.
void TUniversalSaveList::ApplyPropertyAnswers(TUniversalSaveObject& S, TUniversalObject& W,
                                              const TUniversalObject& R, bool DeleteValuesDirectly,
                                              int& Errors) {
    auto check = [&](TCustomPropertyObject& P, TCustomPropertyObject& Q, TPropertySource Src) {
        return CheckPropAnswer(P, Q, Src, Errors);
    };
    // Takes the server's stamps and clears the change marks, so that the property no longer counts
    // as waiting to be saved. The definitions use it for new and changed answers, the short
    // properties likewise.
    auto confirm = [](TCustomPropertyObject& P, const TCustomPropertyObject& Q) {
        P.SetLastUpdate(Q.LastUpdate());
        P.SetUpdateNr(Q.UpdateNr());
        P.SetPropServerInfo(TServerInfo::siNone);
        P.ResetStatus(true, false);
    };
    if (R.Props() && S.Props()) {
        for (int i = 0; i < R.Props()->Count() && i < S.Props()->Count(); ++i) {
            TPropertyObject* q = R.Props()->Get(i);
            auto* p = dynamic_cast<TPropertyObject*>(S.Props()->Get(i)->SourceProperty());
            // Error entries in the answer and sent properties that have lost their source are
            // skipped; the index still moves on in both lists.
            if (q->PropertyKind() == TPropertyKind::pkError || !p) continue;
            bool columns = true;
            switch (q->PropServerInfo()) {
                case TServerInfo::siPrivateNew: {
                    // Read before SetID, since the record pairs this ID with the one the server
                    // assigned.
                    const std::int32_t oldID = p->ID();
                    p->SetID(q->ID());
                    p->SetPropSecurityValue(q->PropSecurityValue());
                    confirm(*p, *q);
                    if (SaveNewValues)
                        FSavedNewProps.push_back({W.ID(), W.ID2(), W.TypID(), oldID, q->ID(), p});
                    break;
                }
                case TServerInfo::siPrivateChanged:
                    p->SetPropSecurityValue(q->PropSecurityValue());
                    confirm(*p, *q);
                    break;
                case TServerInfo::siPrivateDeleted:
                    if (SaveDeletedValues) FDeletedProps.push_back({W.ID(), W.ID2(), W.TypID(), p->ID(), p});
                    S.Props()->Get(i)->SetPropServerInfo(TServerInfo::siDeletedSuccess);
                    // The link is cut before the working property is removed, so the sent copy
                    // does not keep a pointer to a freed property.
                    S.Props()->Get(i)->SetSourceProperty(nullptr);
                    if (DeleteValuesDirectly && W.Props())
                        W.Props()->Remove_ByProperty(p);
                    else
                        p->SetPropServerInfo(TServerInfo::siDeletedSuccess);
                    // The columns belong to the deleted property, which may be gone by now, so p
                    // must not be used any more.
                    columns = false;
                    break;
                default:
                    // Without a refusal the columns are still processed: a table can come back
                    // with no answer of its own while single columns were saved.
                    columns = !check(*p, *q, TPropertySource::psProperty);
                    break;
            }
            if (columns) ApplyColumnAnswers(*S.Props()->Get(i), *q, *p, W, DeleteValuesDirectly, Errors);
        }
    }
    if (R.ShortProps() && S.ShortProps()) {
        for (int i = 0; i < R.ShortProps()->Count() && i < S.ShortProps()->Count(); ++i) {
            TPropertyObject_Short* q = R.ShortProps()->Get(i);
            TCustomPropertyObject* p = S.ShortProps()->Get(i)->SourceProperty();
            auto* ps = dynamic_cast<TPropertyObject_Short*>(p);
            if (!ps) continue;
            bool rows = true;
            // A short property takes no ID from the server, so new and changed are confirmed in
            // the same way and no record is made.
            switch (q->PropServerInfo()) {
                case TServerInfo::siPrivateNew:
                case TServerInfo::siPrivateChanged:
                    confirm(*ps, *q);
                    break;
                case TServerInfo::siPrivateDeleted:
                    S.ShortProps()->Get(i)->SetPropServerInfo(TServerInfo::siDeletedSuccess);
                    S.ShortProps()->Get(i)->SetSourceProperty(nullptr);
                    if (DeleteValuesDirectly && W.ShortProps())
                        W.ShortProps()->Remove_ByProperty(ps);
                    else
                        ps->SetPropServerInfo(TServerInfo::siDeletedSuccess);
                    // ps may have been removed just above, so its rows must not be reached.
                    rows = false;
                    break;
                default:
                    rows = !check(*ps, *q, TPropertySource::psShortProperty);
                    break;
            }
            if (rows) ApplyRowAnswers(*S.ShortProps()->Get(i), *q, *ps, DeleteValuesDirectly, Errors);
        }
    }
}

// Carries the answers for the rows and cells of a short table into the working table. Sent,
// returned and working table are paired by position, and all three must be tables, otherwise
// nothing happens. Deletions are collected first and carried out at the end.
void TUniversalSaveList::ApplyRowAnswers(TPropertyObject_Short& TSent, const TPropertyObject_Short& TReturned,
                                         TPropertyObject_Short& TWork, bool DeleteValuesDirectly,
                                         int& Errors) {
    auto* t = dynamic_cast<TPr_Table_Short*>(&TSent);
    auto* t2 = dynamic_cast<const TPr_Table_Short*>(&TReturned);
    auto* wt = dynamic_cast<TPr_Table_Short*>(&TWork);
    if (!t || !t2 || !wt) return;
    // The working table may have no owner; the records then carry 0 for the object's IDs and type.
    const TUniversalObject* owner = wt->ParentObject();
    std::vector<TRowPropertyList_Short*> rowsToFree;
    std::vector<std::pair<TRowPropertyList_Short*, TPropertyObject_Short*>> cellsToFree;
    auto confirm = [](TStatusMarks& M, const TStatusMarks& From) {
        M.SetLastUpdate(From.LastUpdate());
        M.SetUpdateNr(From.UpdateNr());
        M.SetPropServerInfo(TServerInfo::siNone);
    };
    // Gives the working row the server's ID, records old and new, and clears the row's marks. The
    // old ID is passed in by the caller, which takes it from the sent row.
    auto takeNewID = [&](TRowPropertyList_Short& WR, const TRowPropertyList_Short& RR,
                         std::int32_t OldRowID) {
        WR.SetRowID(RR.RowID());
        if (SaveNewTableRows)
            FSavedNewTableRows.push_back({owner ? owner->ID() : 0, owner ? owner->ID2() : std::uint8_t(0),
                                          owner ? owner->TypID() : 0, wt->ID(), OldRowID, RR.RowID(), &WR});
        confirm(WR, RR);
        WR.ResetStatus();
    };
    // Once a row has been answered as new by itself, the first-cell rule below is off for the rows
    // after it. Until then a row with ID -3 whose first cell comes back as siPrivateNew also takes
    // its new ID.
    bool rowsAnsweredNew = false;
    // The smallest of the three counts bounds the loop, so the index is valid in each table.
    const int rows = std::min({t->RowCount(), t2->RowCount(), wt->RowCount()});
    for (int r = 0; r < rows; ++r) {
        TRowPropertyList_Short& sent = *t->GetRow(r);
        TRowPropertyList_Short& rr = *t2->GetRow(r);
        TRowPropertyList_Short& wr = *wt->GetRow(r);
        switch (rr.PropServerInfo()) {
            case TServerInfo::siPrivateNew:
                takeNewID(wr, rr, sent.RowID());
                rowsAnsweredNew = true;
                break;
            case TServerInfo::siPrivateChanged:
                confirm(wr, rr);
                wr.ResetStatus();
                break;
            case TServerInfo::siPrivateDeleted:
                sent.SetPropServerInfo(TServerInfo::siDeletedSuccess);
                if (SaveDeletedTableRows)
                    FDeletedTableRows.push_back(
                        {owner ? owner->ID() : 0, owner ? owner->TypID() : 0, wt->ID(), sent.RowID(), &wr});
                if (DeleteValuesDirectly)
                    rowsToFree.push_back(&wr);
                else
                    wr.SetPropServerInfo(TServerInfo::siDeletedSuccess);
                // Skips the cells: those of a deleted row need no answer. The refused rows below
                // leave the loop in the same way.
                continue;
            case TServerInfo::siNewerObjectExists:
                if (OnTableRowNewObjectExistsCheck) OnTableRowNewObjectExistsCheck(*this, wr, rr, *t);
                ++Errors;
                continue;
            default:
                if (IsErrorAnswer(rr.PropServerInfo())) {
                    if (OnTableRowErrorCheck) OnTableRowErrorCheck(*this, wr, rr, *t);
                    ++Errors;
                    continue;
                }
                break;
        }
        // a server that answers new rows only through their first cell
        if (!rowsAnsweredNew && rr.Count() > 0 && rr.Get(0)->PropServerInfo() == TServerInfo::siPrivateNew &&
            wr.RowID() < 0)
            takeNewID(wr, rr, sent.RowID());
        // Cells are paired by position like the rows, up to the shortest of the three. A cell can
        // be confirmed, deleted or refused on its own even when its row has no answer.
        for (int k = 0; k < wr.Count() && k < rr.Count() && k < sent.Count(); ++k) {
            TPropertyObject_Short& wk = *wr.Get(k);
            TPropertyObject_Short& rk = *rr.Get(k);
            const TServerInfo a = rk.PropServerInfo();
            if (a == TServerInfo::siPrivateNew || a == TServerInfo::siPrivateChanged) {
                confirm(wk, rk);
                wk.ResetStatus(false, false);
            } else if (a == TServerInfo::siPrivateDeleted) {
                sent.Get(k)->SetPropServerInfo(TServerInfo::siDeletedSuccess);
                if (DeleteValuesDirectly)
                    cellsToFree.push_back({&wr, &wk});
                else
                    wk.SetPropServerInfo(TServerInfo::siDeletedSuccess);
            } else {
                CheckPropAnswer(wk, rk, TPropertySource::psTableShortProperty, Errors);
            }
        }
    }
    // Removed only now, so that the positions of the rows and cells still pair while answering.
    for (auto it = cellsToFree.rbegin(); it != cellsToFree.rend(); ++it)
        it->first->Remove_ByProperty(it->second);
    // The rows go after the cells, because a collected cell is removed through its row, which must
    // still exist at that time.
    for (auto it = rowsToFree.rbegin(); it != rowsToFree.rend(); ++it) wt->RemoveRow(*it, true);
}

// ---- memory ---------------------------------------------------------------------------------

RcSavedNewObjectMemory TUniversalSaveList::GetSNewObject(int Index) const {
    return RecordAt(FSavedNewObjects, Index);
}
RcSavedNewPropMemory TUniversalSaveList::GetSNewProp(int Index) const {
    return RecordAt(FSavedNewProps, Index);
}
RcSavedNewTableColMemory TUniversalSaveList::GetSNewTableCol(int Index) const {
    return RecordAt(FSavedNewTableCols, Index);
}
RcSavedNewTableRowMemory TUniversalSaveList::GetSNewTableRow(int Index) const {
    return RecordAt(FSavedNewTableRows, Index);
}
RcDeletedTableRowMemory TUniversalSaveList::GetDeletedTableRow(int Index) const {
    return RecordAt(FDeletedTableRows, Index);
}
RcDeletedObjectMemory TUniversalSaveList::GetDeletedObject(int Index) const {
    return RecordAt(FDeletedObjects, Index);
}
RcDeletedPropMemory TUniversalSaveList::GetDeletedProp(int Index) const {
    return RecordAt(FDeletedProps, Index);
}

// ---- rewriting references -------------------------------------------------------------------

void TUniversalSaveList::Update_SavedTypIDDefinition(TUniversalList* L) const {
    // Takes the saved objects one record after the other and repeats each replacement until no
    // object with the old type ID is reported. A null or empty list is left alone, as in the
    // methods that follow.
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects)
        Repeat(*L, [&] { return L->FindAndReplace_TypID(r.OldTypID, r.NewTypID, false); });
}

// Works from the property records, not the object records, and passes the type ID along with the
// old and new property ID. Each pair is repeated until nothing more is reported.
void TUniversalSaveList::Update_SavedPropIDDefinition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewProps)
        Repeat(*L,
               [&] { return L->FindAndReplace_ShortPropID(r.TypID, r.OldPropID, r.NewPropID, false, true); });
}

// Moves objects from the old parent ID to the new one, comparing both ID and ID2. It looks at the
// entries of L itself, not at their children. The result tells whether any entry was moved.
bool TUniversalSaveList::Update_SavedZuordnungID_Definition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return false;
    bool any = false;
    for (const auto& r : FSavedNewObjects)
        for (int i = 0; i < L->Count(); ++i) {
            TUniversalObject* o = L->Get(i);
            if (o->ParentID() != r.OldID || o->ParentID2() != r.OldID2) continue;
            // Moving to the new ID is not an edit by the user, so the changed mark is put back to
            // what it was and the object is not queued for saving by this step.
            const bool changed = o->Status_Changed();
            o->SetParentID(r.NewID);
            o->SetParentID2(static_cast<std::uint8_t>(r.NewID2));
            o->SetStatus_Changed(changed);
            any = true;
        }
    return any;
}

// Here the saved object IDs are looked for in the assignment number of the listed objects, not in
// their type or parent ID.
void TUniversalSaveList::Update_SavedTypImageIDDefinition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects)
        Repeat(*L, [&] { return L->FindAndReplace_ZuordnungNr(r.OldID, r.NewID, false); });
}

// Makes a single call for each record, unlike the methods that go through Repeat.
void TUniversalSaveList::Update_SavedUnitIDDefinition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects) L->FindAndReplace_UnitDefID(r.OldID, r.NewID, false, false);
}

// Replaces IDs together with their ID2, so two objects that share an ID but differ in ID2 are told
// apart by the arguments passed.
void TUniversalSaveList::Update_SavedObjectIDDefinition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects) {
        if (r.OldID == r.NewID) return;  // the run ends at the first unchanged pair
        Repeat(*L, [&] {
            return L->FindAndReplace_ObjectID(r.OldID, r.NewID, r.OldID2, static_cast<std::uint8_t>(r.NewID2),
                                              false);
        });
    }
}

// The kind of link is the low byte of the old type ID: type 258 passes 2.
void TUniversalSaveList::Update_SavedGraphicIDDefinition(TUniversalList* L) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects)
        L->FindAndReplace_GraphicLink_ID(static_cast<std::uint8_t>(r.OldTypID & 0xFF), r.OldID, r.NewID,
                                         false, false);
}

// The caller names the kind of link; the records supply only the old and new ID with their ID2.
void TUniversalSaveList::Update_SavedLinkDocumentIDDefinition(TUniversalList* L, std::uint8_t LinkTyp) const {
    if (!L || L->Count() == 0) return;
    for (const auto& r : FSavedNewObjects)
        L->FindAndReplace_DocumentID(LinkTyp, r.OldID, r.NewID, r.OldID2, r.NewID2, false, false);
}

// A condition refers to another property of the same type, so each property record is applied only
// to the entries whose type ID matches the record.
void TUniversalSaveList::Update_SavedConditionPropIDDefinition(TUniversalList* TypList) const {
    if (!TypList) return;
    for (const auto& r : FSavedNewProps)
        for (int i = 0; i < TypList->Count(); ++i) {
            TUniversalObject* o = TypList->Get(i);
            if (o->TypID() == r.TypID && o->Props())
                o->Props()->FindAndReplace_SourceConditionID(r.OldPropID, r.NewPropID, false);
        }
}

// The compound assignment always evaluates its right side, so the replacement runs for every
// property list even after the first hit. A short-circuiting form would leave later objects with
// old IDs.
bool TUniversalSaveList::Update_SavedPropSourceIDDefinition(TUniversalList* L, std::int32_t DataDef) const {
    if (!L) return false;
    bool any = false;
    for (const auto& r : FSavedNewObjects)
        for (int i = 0; i < L->Count(); ++i)
            if (TPropertyList* props = L->Get(i)->Props())
                any |= props->FindAndReplace_PropSourceID(
                    r.OldID, r.OldID2, r.NewID, static_cast<std::uint8_t>(r.NewID2), false, DataDef);
    return any;
}

// Reports each saved object to Proc with its old and new ID. The assignment type does not change,
// so it is passed as both the old and the new value.
void TUniversalSaveList::AfterZuordnungIDChangeUpdate(int ObjectArt, std::int32_t ZuordnungTyp,
                                                      const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const auto& r : FSavedNewObjects)
        Proc(ObjectArt, r.OldID, r.NewID, r.OldID2, static_cast<std::uint8_t>(r.NewID2), ZuordnungTyp,
             ZuordnungTyp, 0, 0);
}

// Owner and table stay the same and are passed twice; only the last pair differs and carries the
// old and new column ID. For type objects the owner is named by its type ID, otherwise by its
// object ID.
void TUniversalSaveList::AfterTableColIDChangeUpdate(int ObjectArt, bool IsTypObject,
                                                     const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const auto& r : FSavedNewTableCols) {
        const std::int32_t x = IsTypObject ? r.TypID : r.ID;
        Proc(ObjectArt, x, x, 0, 0, r.TablePropID, r.TablePropID, r.OldColID, r.NewColID);
    }
}

// Like the column report, but the last pair is the old and new row ID, and the owner is passed
// with its ID2.
void TUniversalSaveList::AfterTableRowIDChangeUpdate(int ObjectArt, const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const auto& r : FSavedNewTableRows)
        Proc(ObjectArt, r.ID, r.ID, r.ID2, r.ID2, r.TablePropID, r.TablePropID, r.OldRowID, r.NewRowID);
}

void TUniversalSaveList::Update_SavedTypIDDefinitionForLastPropertyPages(
    TIntegerList2D* LastSelectedPages) const {
    if (!LastSelectedPages || LastSelectedPages->RowCount() == 0) return;
    for (const auto& r : FSavedNewObjects) LastSelectedPages->SearchAndReplace(r.OldTypID, r.NewTypID, 0);
}

void TUniversalSaveList::Update_SavedIDDefinitionForPartedPropertyPages(
    TIntegerDoubleList* PartedPropertyPages) const {
    if (!PartedPropertyPages) return;
    for (const auto& r : FSavedNewObjects) PartedPropertyPages->SearchAndReplaceIntValue(r.OldID, r.NewID);
}

// The object IDs in the records are used as property page IDs here, so this must be called on the
// save list through which the pages were saved.
void TUniversalSaveList::Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* UniList) const {
    if (!UniList || UniList->Count() == 0) return;
    for (TUniversalObject* o = UniList->Get(0); o; o = o->GetNext())
        if (o->ShortProps())
            for (const auto& r : FSavedNewObjects)
                o->ShortProps()->FindAndReplace_GraphicLinkPropertyPageID(r.OldID, r.NewID, false);
}

// Replaces property IDs that are themselves IDs of saved objects: type IDs when IsTypList is set,
// object IDs otherwise. With the records -1 to 5 and 5 to 9, a property with ID -1 becomes 5 and
// stays 5. The changed mark is restored, so the rewrite alone does not count as an edit.
bool TUniversalSaveList::Update_SavedLinkZuordnungDefinition(TUniversalList* L, bool IsTypList) const {
    if (!L || L->Count() == 0) return false;
    bool any = false;
    for (TUniversalObject* o = L->Get(0); o; o = o->GetNext()) {
        if (!o->Props()) continue;
        for (int i = 0; i < o->Props()->Count(); ++i) {
            TPropertyObject* p = o->Props()->Get(i);
            for (const auto& r : FSavedNewObjects) {
                const std::int32_t oldID = IsTypList ? r.OldTypID : r.OldID;
                if (p->ID() != oldID) continue;
                const bool was = p->Status_Changed();
                p->SetID(IsTypList ? r.NewTypID : r.NewID);
                p->SetStatus_Changed(was);
                any = true;
                break;  // one replacement per property: a new ID never meets a later old one
            }
        }
    }
    return any;
}

void TUniversalSaveList::Update_SavedChooseIDDefinition(TUniversalList* ObjectList_To_Update) const {
    if (!ObjectList_To_Update || ObjectList_To_Update->Count() == 0) return;
    for (const auto& r : FSavedNewObjects)
        ObjectList_To_Update->FindAndReplace_ChooseID(r.OldID, r.NewID, false);
}

// Works from the row records: a choice that points to a table row is looked up by object, table
// property and old row ID, because the row ID alone does not name the table.
void TUniversalSaveList::Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* ObjectList_To_Update,
                                                                    const TUniversalList* TypList) const {
    if (!ObjectList_To_Update || ObjectList_To_Update->Count() == 0) return;
    for (const auto& r : FSavedNewTableRows)
        ObjectList_To_Update->FindAndReplace_ChooseRowIDValues(r.ID, r.TablePropID, r.OldRowID, r.NewRowID,
                                                               false, TypList, false);
}

// For type objects the pair of type IDs is reported and ID2 is passed as 0; for others the object
// IDs go out with their ID2.
void TUniversalSaveList::AfterObjectIDChangeUpdate(int ObjectArt, bool IsTypObject,
                                                   const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const auto& r : FSavedNewObjects) {
        if (IsTypObject)
            Proc(ObjectArt, r.OldTypID, r.NewTypID, 0, 0, 0, 0, 0, 0);
        else
            Proc(ObjectArt, r.OldID, r.NewID, r.OldID2, static_cast<std::uint8_t>(r.NewID2), 0, 0, 0, 0);
    }
}

// Property IDs belong to a type, so for type objects one call per record is enough. Otherwise each
// object of that type in the source tree is reported: two new properties of a type with three
// objects give six calls. Without a source list no object can be named and Proc is not called.
void TUniversalSaveList::AfterPropIDChangeUpdate(int ObjectArt, bool IsTypObject,
                                                 const TUniversalList* SourceObjectList,
                                                 const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const auto& r : FSavedNewProps) {
        if (IsTypObject) {
            Proc(ObjectArt, r.TypID, r.TypID, 0, 0, r.OldPropID, r.NewPropID, 0, 0);
            continue;
        }
        auto walk = [&](auto& self, const TUniversalList& L) -> void {
            for (int i = 0; i < L.Count(); ++i) {
                const TUniversalObject& o = *L.Get(i);
                if (o.TypID() == r.TypID)
                    Proc(ObjectArt, o.ID(), o.ID(), o.ID2(), o.ID2(), r.OldPropID, r.NewPropID, 0, 0);
                // The children are searched whether or not the parent has the type, since a child
                // may be of another type than its parent.
                if (o.ChildList()) self(self, *o.ChildList());
            }
        };
        if (SourceObjectList) walk(walk, *SourceObjectList);
    }
}

// ---- cleaning -------------------------------------------------------------------------------

template <class Pred>
int TUniversalSaveList::RemoveWhere(TUniversalList& L, Pred Remove) {
    int n = 0;
    // The index moves on only when an object is kept, because a deletion brings the next one to
    // the same place. The children of a deleted object are neither tested nor counted.
    for (int i = 0; i < L.Count();) {
        TUniversalObject* o = L.Get(i);
        if (Remove(*o)) {
            L.Delete(i);
            ++n;
            continue;
        }
        if (o->ChildList()) n += RemoveWhere(*o->ChildList(), Remove);
        ++i;
    }
    return n;
}

// Removes objects without a valid type and everything that depends on them through parent IDs, at
// any depth. The result counts the objects removed for their own type, DeletedChildCount the
// dependants. If object 10 has type -3, object 11 has parent 10 and object 12 has parent 11, the
// result is 1 and the count 2.
int TUniversalSaveList::RemoveObjects_WithNegativeTypID(int& DeletedChildCount) {
    DeletedChildCount = 0;
    int removed = 0;
    // Each round removes one object with a negative TypID and its dependants: the tree shrinks.
    for (;;) {
        TUniversalObject* o = nullptr;
        // The search starts from the beginning in each round, because the deletions of the last
        // round may have taken any object, including the one that would have come next.
        for (TUniversalObject* c = Count() > 0 ? Get(0) : nullptr; c && !o; c = c->GetNext())
            if (c->TypID() < 0) o = c;
        if (!o) return removed;
        // The IDs are copied before the object is deleted; from then on they are the only way to
        // find its dependants.
        std::vector<std::pair<std::int32_t, std::uint8_t>> ids{{o->ID(), o->ID2()}};
        o->Delete();
        ++removed;
        while (!ids.empty()) {
            const auto id = ids.back();
            ids.pop_back();
            TUniversalObject* d = SearchObjectByParentID(id.first, id.second, false);
            while (d) {
                ids.push_back({d->ID(), d->ID2()});
                d->Delete();
                ++DeletedChildCount;
                // The same parent ID is searched again until nothing is found, since one object
                // can have several dependants and each search gives one.
                d = SearchObjectByParentID(id.first, id.second, false);
            }
        }
    }
}

// Covers the whole tree, in contrast to the one-level form below. Zero is not negative, so objects
// with parent ID 0 stay.
bool TUniversalSaveList::RemoveObjects_WithNegativeParentID() {
    return RemoveWhere(*this, [](const TUniversalObject& o) { return o.ParentID() < 0; }) > 0;
}

// Tests the entries of this list only; children of a kept entry are not looked at. Running
// backwards keeps the indexes still to come valid while entries are deleted.
bool TUniversalSaveList::RemoveOneLevelObjects_WithNegativeParentID() {
    bool any = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (Get(i)->ParentID() < 0) {
            Delete(i);
            any = true;
        }
    return any;
}

namespace {
// Deletes, in every object of the list's tree, the items of the list ListOf(object) for which
// Remove holds; the number deleted.
template <class ListOf, class Pred>
int RemoveFromEveryObject(TUniversalList& L, ListOf Of, Pred Remove) {
    int n = 0;
    for (TUniversalObject* o = L.Count() > 0 ? L.Get(0) : nullptr; o; o = o->GetNext()) {
        auto* items = Of(*o);
        if (!items) continue;
        // Backwards, so that a deletion does not shift the items still to be tested.
        for (int i = items->Count() - 1; i >= 0; --i)
            if (Remove(*items->Get(i))) {
                items->Delete(i);
                ++n;
            }
    }
    return n;
}

// Calls Visit for every property of class Table in the lists ListOf(object) of the list's tree.
template <class Table, class ListOf, class Visit>
void ForEachTable(TUniversalList& L, ListOf Of, Visit V) {
    for (TUniversalObject* o = L.Count() > 0 ? L.Get(0) : nullptr; o; o = o->GetNext()) {
        auto* items = Of(*o);
        if (!items) continue;
        for (int i = 0; i < items->Count(); ++i)
            if (auto* table = dynamic_cast<Table*>(items->Get(i))) V(*table);
    }
}

// Removes every row of the short tables in the list's tree that has a cell for which Remove
// holds; the number removed.
template <class Pred>
int RemoveTableRowsWithCell(TUniversalList& L, Pred Remove) {
    int n = 0;
    ForEachTable<TPr_Table_Short>(
        L, [](TUniversalObject& o) { return o.ShortProps(); },
        [&](TPr_Table_Short& table) {
            for (int r = table.RowCount() - 1; r >= 0; --r) {
                const TRowPropertyList_Short& row = *table.GetRow(r);
                bool refuse = false;
                // One refused cell is enough to give up the whole row; the other cells are then
                // not tested. The row is counted only when DeleteRow reports success.
                for (int k = 0; k < row.Count() && !refuse; ++k) refuse = Remove(*row.Get(k));
                if (refuse && table.DeleteRow(r, true)) ++n;
            }
        });
    return n;
}
}  // namespace

// Removes the short properties first and then the table rows, and returns the sum. A table that
// itself has a negative ID is gone before the second step, so its rows do not appear in the count.
int TUniversalSaveList::RemoveShortProperties_WithNegativeID() {
    const auto unsaved = [](const TPropertyObject_Short& p) { return p.ID() < 0; };
    const int n = RemoveFromEveryObject(
        *this, [](TUniversalObject& o) { return o.ShortProps(); }, unsaved);
    return n + RemoveTableRowsWithCell(*this, unsaved);
}

bool TUniversalSaveList::RemoveProperties_WithNegativeUnitID() {
    return RemoveFromEveryObject(
               *this, [](TUniversalObject& o) { return o.Props(); },
               [](const TPropertyObject& p) { return p.HasProperty_NegativeUnitID(); }) > 0;
}

namespace {
bool HoldsNegativeID(const TIntegerList& IDs) {
    for (int i = 0; i < IDs.Count(); ++i)
        if (IDs.Get(i) < 0) return true;
    return false;
}
// Removes the columns of every table definition in the tree for which Remove holds; the count.
template <class Pred>
int RemoveTableColumns(TUniversalList& L, Pred Remove) {
    int n = 0;
    ForEachTable<TPr_Table>(
        L, [](TUniversalObject& o) { return o.Props(); },
        [&](TPr_Table& table) {
            for (int c = table.ColCount() - 1; c >= 0; --c)
                if (Remove(*table.GetCol(c))) {
                    // The column is deleted by its ID, not by the index, so the index serves only
                    // to reach and test it.
                    table.DeleteColByID(table.GetCol(c)->ID());
                    ++n;
                }
        });
    return n;
}
}  // namespace

bool TUniversalSaveList::RemoveProperties_WithNegativeChooseObjectID() {
    // Properties that are not choices fail the cast and are kept, and so is a choice with object
    // ID 0. The same test serves the properties and the table columns.
    const auto refused = [](const TPropertyObject& p) {
        auto* c = dynamic_cast<const TPr_Choose*>(&p);
        return c && c->ChooseObjectID() < 0;
    };
    const int n = RemoveFromEveryObject(
        *this, [](TUniversalObject& o) { return o.Props(); }, refused);
    return n + RemoveTableColumns(*this, refused) > 0;
}

// A negative row ID can sit in the default values of a definition or in the chosen values of an
// object, so four places are gone through: properties, table columns, short properties and table
// rows. The result is the sum of what was removed in all of them.
int TUniversalSaveList::RemoveProperties_WithNegativeChooseRows() {
    const auto refused = [](const TPropertyObject& p) {
        auto* c = dynamic_cast<const TPr_Choose*>(&p);
        return c && HoldsNegativeID(c->DefaultValueIDList());
    };
    const auto refusedValue = [](const TPropertyObject_Short& p) {
        auto* c = dynamic_cast<const TPr_Choose_Short*>(&p);
        return c && HoldsNegativeID(c->ValueIDList());
    };
    int n = RemoveFromEveryObject(
        *this, [](TUniversalObject& o) { return o.Props(); }, refused);
    n += RemoveTableColumns(*this, refused);
    n += RemoveFromEveryObject(
        *this, [](TUniversalObject& o) { return o.ShortProps(); }, refusedValue);
    n += RemoveTableRowsWithCell(*this, refusedValue);
    return n;
}

// Keeps the property and drops only its source values where the source ID is negative. The two
// data definitions are tested separately, so one can be dropped while the other stays. Table
// columns are treated like properties; children of the entries are not visited.
void TUniversalSaveList::PreparePropSourceIDs() {
    const auto prepare = [](TPropertyObject& p) {
        for (std::int32_t dataDef : {1, 2})
            if (p.PropSourceIDex(dataDef) < 0) p.DeletePropSourceValues(dataDef);
    };
    for (int i = 0; i < Count(); ++i) {
        TPropertyList* props = Get(i)->Props();
        if (!props) continue;
        for (int k = 0; k < props->Count(); ++k) {
            TPropertyObject* p = props->Get(k);
            prepare(*p);
            if (auto* table = dynamic_cast<TPr_Table*>(p))
                for (int c = 0; c < table->ColCount(); ++c) prepare(*table->GetCol(c));
        }
    }
}

// Connects the short tables of the objects again with the table definitions of their saved type.
// An object is matched when its type ID equals the ID the type has now, so new type IDs must have
// been written into the objects before this runs.
void TUniversalSaveList::TableReferenzUpdate_AfterTypSave(TUniversalList* ObjectList) {
    if (!ObjectList || ObjectList->Count() == 0) return;
    // The walk starts at the topmost list, so objects outside ObjectList but in the same tree are
    // reached too.
    TUniversalList* top = ObjectList->TopList();
    for (int i = 0; i < Count(); ++i) {
        auto* sent = dynamic_cast<TUniversalSaveObject*>(Get(i));
        TUniversalObject* typ = sent ? sent->SourceObject() : nullptr;
        if (!typ || !typ->Props()) continue;
        // Only types with at least one table are worth the walk over all objects; the others are
        // skipped.
        bool hasTable = false;
        for (int k = 0; k < typ->Props()->Count() && !hasTable; ++k)
            hasTable = typ->Props()->Get(k)->PropertyKind() == TPropertyKind::pkTable;
        if (!hasTable || !top || top->Count() == 0) continue;
        for (TUniversalObject* o = top->Get(0); o; o = o->GetNext())
            if (o->TypID() == typ->ID() && o->ShortProps()) o->ShortProps()->ReferenzUpdate(typ->Props());
    }
}

// Either negative value is enough for removal. The whole tree is covered, and the result says only
// whether something was removed.
bool TUniversalSaveList::RemoveObjects_WithNegativeParentIDOrZuordnungID() {
    return RemoveWhere(*this,
                       [](const TUniversalObject& o) { return o.ParentID() < 0 || o.ZuordnungNr() < 0; }) > 0;
}

bool TUniversalSaveList::RemoveTypes_WithNegativeTypImageLink() {
    return RemoveWhere(*this, [](const TUniversalObject& o) { return o.ZuordnungNr() < 0; }) > 0;
}

namespace {
// The graphic links of both forms whose link value R refuses, removed from every object.
template <class Refused>
int RemoveGraphicLinks(TUniversalList& L, Refused R) {
    return RemoveFromEveryObject(
               L, [](TUniversalObject& o) { return o.Props(); },
               [&](const TPropertyObject& p) {
                   auto* g = dynamic_cast<const TPr_GraphicLink*>(&p);
                   return g && R(g->LinkValue());
               }) +
           RemoveFromEveryObject(
               L, [](TUniversalObject& o) { return o.ShortProps(); },
               [&](const TPropertyObject_Short& p) {
                   auto* g = dynamic_cast<const TPr_GraphicLink_Short*>(&p);
                   return g && R(g->LinkValue());
               });
}
}  // namespace

int TUniversalSaveList::RemoveGraphicLinks_WithNegativeLinkID() {
    return RemoveGraphicLinks(*this, [](const TGraphicLinkValue& v) { return v.ZeichnungsID < 0; });
}

// A single negative entry removes the complete link, not just that entry: a link to the
// constructions 12, -4 and 15 goes as a whole. A link with an empty list is kept.
int TUniversalSaveList::RemoveGraphicLinks_WithNegativeConstructionID() {
    return RemoveGraphicLinks(*this, [](const TGraphicLinkValue& v) {
        for (int i = 0; i < v.ConstructionIDList.Count(); ++i)
            if (v.ConstructionIDList.Get(i) < 0) return true;
        return false;
    });
}

bool TUniversalSaveList::RemoveServerSavedPropsWithNegativeCourceConditionID() {
    return RemoveFromEveryObject(
               *this, [](TUniversalObject& o) { return o.Props(); },
               [](const TPropertyObject& p) {
                   // Limited to properties that already have a positive ID and are not marked as
                   // deleted. A property with a negative ID is kept even if its condition ID is
                   // negative, and a deletion still has to be sent.
                   return p.ID() > 0 && !p.Status_Deleted() && p.SourceConditionPropID() < 0;
               }) > 0;
}

// Meant to run after the removal methods: a copy whose only changes were the removed properties
// has nothing left to save and is dropped. Only the entries of this list itself are tested, which
// is where the filling places its copies. The result is the number dropped.
int TUniversalSaveList::UpdateObjectsToSaveAfterPropRemove() {
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i)
        if (!Get(i)->HasObjectChanges(TSearchTyp::stAllChanging, false, false)) {
            Delete(i);
            ++n;
        }
    return n;
}

}  // namespace pzw
