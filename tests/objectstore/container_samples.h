#pragma once
// Sample trees for the container tests, the sample writer of the independent decoder and the
// benchmark.

#include <cstdint>
#include <vector>

#include "objectstore/choice_kinds.h"
#include "objectstore/media_kinds.h"
#include "objectstore/table_kinds.h"
#include "objectstore/universal_list.h"

namespace pzw::testing {

// Bytes i * 7 + 3 (mod 256): a picture whose every byte the decoder can predict.
inline std::vector<std::uint8_t> PatternBytes(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return out;
}

// A report-like tree: objects with short text properties, children, and one picture.
// Top list: "Kopf" (child "Zeile"), "Bild" (a JPEG of 1000 pattern bytes, ID 5), "Fuss".
inline void FillDecoderSample(TUniversalList& L) {
    TUniversalObject* head = L.NewItem(-2, 0, 10, "Kopf");
    head->SetShortProperty_Text("Durchstanzen", 1);
    head->PrepareChildList()->NewItem(-3, 0, 11, "Zeile")->SetShortProperty_Text("Stütze B3", 1);
    TUniversalObject* picture = L.NewItem(-4, 0, 12, "Bild");
    TStorePicture jpeg{3, PatternBytes(1000)};
    picture->SetShortProperty_Image(&jpeg, 5);
    L.NewItem(-5, 0, 13, "Fuss")->SetShortProperty_Text("Seite 1", 1);
}

// A tree with every property kind of the store, references, children (one with an empty child
// list), number lists and a picture.
inline void FillRichSample(TUniversalList& L) {
    using K = TPropertyKind;
    L.SetZuordnungNr(77);
    L.SetUpdateNr(3);
    TUniversalObject* typ = L.NewItem(-2, 1, 100, "Platte");
    typ->SetSortOrder(4);
    typ->SetObjectStatus_AsInteger(0x105);
    typ->SetImageIndex(2);
    typ->SetSelectedIndex(9);
    typ->SetSecurityValue(0x1FF);
    TPropertyList* props = typ->PreparePropertyList();
    std::int32_t id = 1;
    for (K k : {K::pkText,    K::pkChar20,    K::pkDate,      K::pkTime,        K::pkByte,     K::pkSmallInt,
                K::pkLongInt, K::pkSingle,    K::pkDouble,    K::pkMoney,       K::pkBoolean,  K::pkLink,
                K::pkImage,   K::pkStream,    K::pkError,     K::pkGraphicLink, K::pkDateTime, K::pkCardinal,
                K::pkChoose,  K::pkMultilist, K::pkCondition, K::pkTable})
        props->NewItem(id++, "E" + std::to_string(static_cast<int>(k)), k);
    dynamic_cast<TPr_Text*>(props->Get(0))->SetValue_Text("Dicke");
    dynamic_cast<TPr_Double*>(props->Get(8))->SetValue(0.25);
    auto* link = dynamic_cast<TPr_Link*>(props->Get(11));
    link->SetValue_Link("Bericht");
    link->SetLinkTyp(2);
    link->SetDocumentID(44);
    TStorePicture bmp{1, PatternBytes(300)};
    dynamic_cast<TPr_Image*>(props->Get(12))->SetValue_Image(&bmp);
    TByteStream bytes(PatternBytes(50));
    dynamic_cast<TPr_Stream*>(props->Get(13))->SetValue_Stream(&bytes);
    auto* graphic = dynamic_cast<TPr_GraphicLink*>(props->Get(15));
    graphic->ConstructionIDList().NewItem(7);
    graphic->ConstructionIDList().NewItem(-8);
    props->Get(6)->SetPropSourceIDex(2, 31);  // a number table inside the record
    dynamic_cast<TPr_Choose*>(props->Get(18))->SetDefaultValueID(12);
    auto* multi = dynamic_cast<TPr_MultiList*>(props->Get(19));
    multi->PrepareUniList()->NewItem(1, 0, 3, "innen")->SetShortProperty_Text("t", 1);
    multi->PrepareIntegerList2D(2)->NewItem()->Put(1, 5);
    multi->PrepareDoubleList()->NewItem(2.5);
    multi->PrepareIntegerDoubleList()->NewItem(4, 0.75);
    auto* table = dynamic_cast<TPr_Table*>(props->Get(21));
    table->HeaderRow().NewItem(1, "Lage", K::pkText);
    table->HeaderRow().NewItem(2, "Anzahl", K::pkLongInt);
    table->SetColSortIndex(1, -1);

    TPropertyList_Short* refs = new TPropertyList_Short(typ);
    refs->NewItem(nullptr, K::pkLongInt)->SetID(1);
    typ->SetRefs(refs);

    TUniversalObject* child = typ->PrepareChildList()->NewItem(-3, 1, 101, "Stütze");
    child->SetShortProperty_Text("B3", 1);
    child->PrepareShortProperty(K::pkDouble, 2);
    child->PrepareShortProperty(K::pkStream, 3);
    dynamic_cast<TPr_Choose_Short*>(child->PrepareShortProperty(K::pkChoose, 5))->SetValueID(3);
    auto* rows =
        dynamic_cast<TPr_Table_Short*>(child->PreparePropertyListShort()->NewItem(table, K::pkTable));
    rows->SetID(6);
    rows->NewRow_WithDefaultValues(-1);
    rows->NewRow_WithDefaultValues(-1);
    TStorePicture jpeg{3, PatternBytes(120)};
    child->SetShortProperty_Image(&jpeg, 4);
    child->PrepareChildList();  // empty child list
    typ->ChildList()->NewItem(-4, 1, 101, "Wand");
    L.NewItem(-5, 1, 102, "Fundament");
}

}  // namespace pzw::testing
