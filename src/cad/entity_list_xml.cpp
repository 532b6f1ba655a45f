// The XML element of an entity list: its values as named integers and its entities' elements.
#include <string>

#include "cad/cad_xml.h"
#include "cad/entity.h"

namespace pzw {

bool TCAD_EntityList::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = aParent.AddChild("entitylist");
    if (!aName.empty()) SetXMLName(&node, aName);
    WriteXMLInt(FAccessFlag, node, "accessflag");
    WriteXMLInt(FBlockcolinx, node, "FBlockcolinx");
    WriteXMLInt(ListFlag, node, "FListFlag");
    WriteXMLInt(FDrawStyle, node, "FDrawStyle");
    WriteXMLInt(FListType, node, "FListType");
    for (const auto& e : FItems) e->SaveToXML(node, "");
    return true;
}

namespace {

// An int element as a 32-bit value; anything else reads as 0.
std::int32_t ReadNodeInt32(const TCadXmlNode* aNode) {
    const std::int64_t v = ReadXMLInt(aNode, 0);
    return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
}

}  // namespace

bool TCAD_EntityList::LoadFromXML(const TCadXmlNode* aEntityListNode) {
    const TWriteBracket bracket(*this);
    Clear();
    if (!aEntityListNode || aEntityListNode->Name() != "entitylist") return false;
    bool ok = true;
    std::string name;
    for (const auto& child : aEntityListNode->Children()) {
        const TCadXmlNode* c = child.get();
        if (c->Attribute("name")) {
            GetXMLName(c, name);
            const std::int32_t v = ReadNodeInt32(c);
            // A stored write-bracket counter is not taken over: the counter belongs to the
            // brackets running now and must return to its value when they close.
            if (name == "FBlockcolinx") {
                FBlockcolinx = v;
            } else if (name == "FListFlag") {
                ListFlag = v;
            } else if (name == "FDrawStyle") {
                FDrawStyle = v >= sdLayer && v <= sdHighlighted ? static_cast<TSelectDrawStyle>(v) : sdLayer;
            } else if (name == "FListType") {
                FListType =
                    v >= eltStandard && v <= eltAttrib ? static_cast<TEntityListType>(v) : eltStandard;
            }
            continue;
        }
        std::uint8_t kind = 0;
        if (c->Name() != "entity" || !GetXMLEntityKind(c, kind)) continue;
        TCAD_Entity* e = NewItem(kind);
        if (!e) {
            ok = false;  // a kind the factory does not make
            continue;
        }
        ok = e->LoadFromXML(c) && ok;
        // The read colour index gets its colour object, so that the entity draws in it.
        e->TakeColor();
        e->NotifyChange(e);
    }
    return ok;
}

}  // namespace pzw
