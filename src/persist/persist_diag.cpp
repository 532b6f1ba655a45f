// Diagnostics of the engine: the member path, trace lines and the exceptions of the Diag and
// Validation options.

#include "persist/persist.h"

namespace pzw {

// Sets the root entry only while the path is empty, so a call made further down leaves the outer
// root in place. The ": " at its end is what Path_Print looks for to leave out the dot.
void TPersist::Path_Init(const std::string& aTypeName) {
    if (fCurrentPath.empty()) fCurrentPath.push_back({aTypeName + ": "});
}

void TPersist::Path_Push(const std::string& aName) {
    fCurrentPath.push_back({aName});
}

// Joins the entries with dots, but attaches an index directly to what precedes it. The entries
// "TFoo: ", "Items", index 2 and "Name" grow to "TFoo: Items.", then "TFoo: Items[2].", and end as
// "TFoo: Items[2].Name" once the trailing separators are cut. A root alone prints as "TFoo".
std::string TPersist::Path_Print() const {
    if (fCurrentPath.empty()) return {};
    std::string text;
    for (const TPathItem& item : fCurrentPath) {
        // An index takes precedence over a member name, and that over the plain text.
        const std::string entry = item.IsIndex  ? "[" + std::to_string(item.Index) + "]"
                                  : item.Member ? *item.Member
                                                : item.Text;
        if (!entry.empty() && entry[0] == '[')
            while (!text.empty() && text.back() == '.') text.pop_back();
        text += entry;
        if (!(entry.size() >= 2 && entry.compare(entry.size() - 2, 2, ": ") == 0)) text += '.';
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ':' || text.back() == '.')) text.pop_back();
    return "\r\nCurrent path: " + text;
}

// Builds the tail of the exception messages from whatever is known; null arguments just leave out
// their line. A member Size stored under the key "size" gives "Size alias size", while equal names
// are printed once. Without a member the name stands alone.
std::string TPersist::Diag_Trace(const TObject* aObject, const std::string* aName,
                                 const TPersistMember* aMember) const {
    std::string s;
    if (aObject) s += "\r\nClass: " + aObject->ClassType().QualifiedName();
    if (aMember) {
        s += "\r\nField or property: " + aMember->Name;
        if (aName && *aName != aMember->Name) s += " alias " + *aName;
    } else if (aName) {
        s += "\r\nField or property: " + *aName;
    }
    return s + Path_Print();
}

// Consults no option: every call throws.
void TPersist::Diag_UnhandledFieldOrPropType(const std::string& aFunctionName, const std::string& aTypeName,
                                             const TPersistMember* aMember) const {
    throw EUnhandledFieldOrPropType("xPersistence: Unsupported type " + aTypeName + " in " + aFunctionName +
                                    Diag_Trace(nullptr, nullptr, aMember));
}

// Returns quietly when the option is off or the member is exempt from validation. A null member
// cannot be exempt, so with the option on it always leads to the exception.
void TPersist::Validation_RequiredFieldOrPropMissing(const TObject* aObject, const std::string* aName,
                                                     const TPersistMember* aMember) const {
    if (!fOptions.Validation_AllFieldsOrPropsRequired) return;
    if (aMember && aMember->Index.NotValidated) return;
    throw EMissingDataForFieldOrProp("xPersistence: Required field or prop is missing or of wrong type" +
                                     Diag_Trace(aObject, aName, aMember));
}

// Throws even for an empty key list and tests no option, so it is to be called only once unused
// keys were found and are to be reported.
void TPersist::Validation_UnusedData(const std::vector<std::string>& aUnusedKeys,
                                     const TObject* aObject) const {
    std::string keys;
    for (std::size_t i = 0; i < aUnusedKeys.size(); ++i) {
        if (i) keys += ", ";
        keys += aUnusedKeys[i];
    }
    throw EUnusedData("xPersistence: Unused data\r\nKeys: " + keys + Diag_Trace(aObject, nullptr, nullptr));
}

// Despite its name it throws rather than logs. It catches a plain list reached without the list
// attribute; an object list passes, since the two kinds are told apart exactly.
void TPersist::Diag_WarnIfList(const TObject& aObject, const std::string* aName,
                               const TPersistMember* aMember) const {
    if (fOptions.Diag_ListTypeError && IsList(&aObject))
        throw EListTypeError("xPersistence: Missing [PersistList]" + Diag_Trace(&aObject, aName, aMember));
}

// The counterpart for object lists; a plain list passes here.
void TPersist::Diag_WarnIfObjectList(const TObject& aObject, const std::string* aName,
                                     const TPersistMember* aMember) const {
    if (fOptions.Diag_ListTypeError && IsObjectList(&aObject))
        throw EListTypeError("xPersistence: Missing [PersistObjectList]" +
                             Diag_Trace(&aObject, aName, aMember));
}

// The opposite check, for a member marked as a list: an object list fails it just as an object
// that is no list does.
void TPersist::Diag_WarnIfNotList(const TObject& aObject, const std::string* aName,
                                  const TPersistMember* aMember) const {
    if (fOptions.Diag_ListTypeError && !IsList(&aObject))
        throw EListTypeError("xPersistence: Wrong [PersistList]" + Diag_Trace(&aObject, aName, aMember));
}

// A plain list fails here too, because only the ObjectList kind is accepted.
void TPersist::Diag_WarnIfNotObjectList(const TObject& aObject, const std::string* aName,
                                        const TPersistMember* aMember) const {
    if (fOptions.Diag_ListTypeError && !IsObjectList(&aObject))
        throw EListTypeError("xPersistence: Wrong [PersistObjectList]" +
                             Diag_Trace(&aObject, aName, aMember));
}

// Counts visits by object address and throws on the first one beyond cMaxVisits. The count is not
// lowered here, so an object reached again and again from different places adds up just like one
// in a cycle.
void TPersist::Diag_InfiniteLoopCheckAndWarn(const TObject& aObject, const std::string* aName,
                                             const TPersistMember* aMember) {
    if (!fOptions.Diag_InfiniteLoop) return;
    if (++fKnownObjects[&aObject] > cMaxVisits)
        throw EInfiniteLoop("xPersistence: Infinite loop" + Diag_Trace(&aObject, aName, aMember));
}

// False for null, and false for an object list as well: a class has one kind, so IsList and
// IsObjectList never both hold for the same object.
bool TPersist::IsList(const TObject* aObject) {
    return aObject && aObject->ClassType().GenericListKind() == TGenericListKind::List;
}

bool TPersist::IsObjectList(const TObject* aObject) {
    return aObject && aObject->ClassType().GenericListKind() == TGenericListKind::ObjectList;
}

}  // namespace pzw
