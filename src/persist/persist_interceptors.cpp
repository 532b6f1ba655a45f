/*
 * Converts two kinds of values whose generic form would not do. A GUID record becomes a string
 * node, and the reader turns that text back into the record. A graphic or picture becomes an
 * object node whose bytes come from the graphic's own SaveToStream, and loading hands the same
 * bytes to LoadFromStream.
 */
#include "persist/persist_interceptors.h"

#include "persist/persist_graphics.h"

namespace pzw {

TPersistValuePtr TGuidInterceptor::FromRecord(const void* aRecord, const TPersistType& aType,
                                              const TPersistMember*) {
    // The descriptor is compared by address before the cast, because aRecord carries no type of
    // its own and may only be read as a TGUID when aType says so.
    if (!aRecord || &aType != &TypeOf<TGUID>()) return Persist().FromNull();
    const auto& guid = *static_cast<const TGUID*>(aRecord);
    if (guid.IsEmpty()) return Persist().FromNull();
    return Persist().FromString(GUIDToString(guid));
}

void TGuidInterceptor::ToRecord(const TPersistValue* aSource, const TPersistType& aType,
                                const TPersistMember* aMember, void* aTarget) {
    if (&aType != &TypeOf<TGUID>()) return;
    if (const auto* s = PersistValueAs<TPersistValue_String>(aSource)) {
        *static_cast<TGUID*>(aTarget) = s->Value().empty() ? TGUID{} : StringToGUID(s->Value());
        return;
    }
    if (PersistValueAs<TPersistValue_Null>(aSource)) *static_cast<TGUID*>(aTarget) = TGUID{};
    Persist().Validation_RequiredFieldOrPropMissing(nullptr, nullptr, aMember);
}

void TImageInterceptor::Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName,
                                               TObject& aInstance, const TPersistMember*,
                                               const TPersistInstanceOptions&) {
    // A graphic is never written as a root.
    if (!aName) return;
    std::vector<std::uint8_t> stream;
    if (const auto* graphic = dynamic_cast<const TGraphic*>(&aInstance)) {
        graphic->SaveToStream(stream);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(&aInstance)) {
        // A picture without a graphic leaves the stream empty, yet its node is still written with
        // an empty "ImageData".
        if (picture->Graphic) picture->Graphic->SaveToStream(stream);
    } else {
        return;
    }
    aParent.Add_Object(*aName)->Add_Binary("ImageData", stream);
}

void TImageInterceptor::Load_InstanceValues(TPersistValue_Object& aParent, const std::string* aName,
                                            TObject& aInstance, const TPersistMember*,
                                            const TPersistInstanceOptions&) {
    TPersistValue_Object* node = aName ? aParent.Get_Object(*aName) : &aParent;
    if (!node) return;
    const TPersistValue_Binary* data = node->Get_Binary("ImageData");
    // Without the binary the instance keeps the image it already has.
    if (!data) return;
    if (auto* graphic = dynamic_cast<TGraphic*>(&aInstance)) {
        graphic->LoadFromStream(data->Stream());
    } else if (auto* picture = dynamic_cast<TPicture*>(&aInstance)) {
        // An existing graphic is kept so that its own class reads the bytes; an empty picture gets
        // a TBitmap, which accepts bytes in whatever form they come.
        if (!picture->Graphic) picture->Graphic = std::make_unique<TBitmap>();
        picture->Graphic->LoadFromStream(data->Stream());
    }
}

}  // namespace pzw
