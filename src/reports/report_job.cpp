/*
 * Copies the universal object lists of a report into plain structures for the layout.
 * AssignStaticValues sets the current letterhead and footer values, AddPipeline appends a body
 * with its own copy of them, and ApplyOptions reads names, watermark and paper. The static values
 * must therefore be assigned before the body they belong to. ReadValue does the conversion for all
 * three and moves pictures out, so a list gives its pictures once.
 */
#include "reports/report_job.h"

#include <algorithm>

#include "objectstore/media_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/property_list.h"
#include "objectstore/universal_object.h"
#include "reports/print_data.h"

namespace pzw {

namespace {

// The value of the property; a picture is moved out of it.
bool ReadValue(TPropertyObject_Short* aProperty, TReportValue& aValue) {
    // A null property fails both casts and gives false, so callers may pass the result of a lookup
    // untested.
    if (const auto* text = dynamic_cast<const TPr_Text_Short*>(aProperty)) {
        aValue.Text = text->Value_Text();
        return true;
    }
    if (auto* image = dynamic_cast<TPr_Image_Short*>(aProperty)) {
        // Set even when the picture holds no data; the value then counts as a picture with no
        // bytes and is not taken for a text.
        aValue.IsPicture = true;
        if (std::optional<TStorePicture> picture = image->TakeValue_Image();
            picture && !picture->Data.empty())
            aValue.Picture = SharedPicture(std::move(picture->Data));
        return true;
    }
    return false;
}

TReportSubReportData ReadSubReport(const std::string& aModule, TUniversalObject& aObject) {
    TReportSubReportData sub;
    sub.Module = aModule;
    sub.Name = aObject.Name();
    TUniversalList* children = aObject.ChildList();
    if (!children) return sub;
    const TUniversalObject* keys = nullptr;
    TUniversalObject* values = nullptr;
    for (int i = 0; i < children->Count(); ++i) {
        TUniversalObject* child = children->Get(i);
        // These two children are no columns: they hold the names and the values of the static
        // texts and are joined after the loop, whatever their order in the list.
        if (child->ID() == kStaticKeysID && child->Name() == "StaticKeys") {
            keys = child;
            continue;
        }
        if (child->ID() == kStaticValuesID && child->Name() == "StaticValues") {
            values = child;
            continue;
        }
        TReportFieldData field;
        field.Name = child->Name();
        // Taken from the prototype property, so a picture column is known as such even without
        // records.
        field.IsPicture =
            dynamic_cast<const TPr_Image_Short*>(child->GetShortProperty(kFieldPrototypeID)) != nullptr;
        if (TPropertyList_Short* props = child->ShortProps()) {
            for (int p = 0; p < props->Count(); ++p) {
                TPropertyObject_Short* property = props->Get(p);
                // A property ID from 0 up is the record index of the cell; negative ones hold no
                // record.
                if (property->ID() < 0) continue;
                TReportValue value;
                if (ReadValue(property, value)) {
                    field.Cells[property->ID()] = std::move(value);
                    sub.Records.insert(property->ID());
                }
            }
        }
        sub.Fields.push_back(std::move(field));
    }
    // Names and values are matched by property ID: the text of key 3 names value 3. A key without
    // a readable value is skipped, and without both objects there are no statics.
    if (keys && values && keys->ShortProps()) {
        for (int p = 0; p < keys->ShortProps()->Count(); ++p) {
            const auto* key = dynamic_cast<const TPr_Text_Short*>(keys->ShortProps()->Get(p));
            TReportValue value;
            if (key && ReadValue(values->GetShortProperty(key->ID()), value))
                sub.Statics.emplace_back(key->Value_Text(), std::move(value));
        }
    }
    return sub;
}

}  // namespace

// "SubReport_Loads" gives "Loads"; a name without the prefix is returned whole.
std::string TReportSubReportData::TableName() const {
    static constexpr std::string_view kPrefix = "SubReport_";
    return Name.rfind(kPrefix, 0) == 0 ? Name.substr(kPrefix.size()) : Name;
}

// Returns the first entry of that name, or null. The pointer lasts only while Statics is
// unchanged.
const TReportValue* TReportSubReportData::Static(const std::string& aName) const {
    for (const auto& [name, value] : Statics)
        if (name == aName) return &value;
    return nullptr;
}

void TReportJob::AssignStaticValues(TUniversalList& aList) {
    // Each body of a series brings its letterhead again: a picture with the bytes of the one
    // before (the logo) is held once.
    const std::map<std::string, TReportValue> before = std::move(fMaster);
    // The new values replace the old set altogether; a component that is not sent again is gone
    // for later bodies.
    fMaster.clear();
    for (int i = 0; i < aList.Count(); ++i) {
        TUniversalList* components = aList.Get(i)->ChildList();
        if (!components) continue;
        for (int c = 0; c < components->Count(); ++c) {
            TUniversalObject* component = components->Get(c);
            TReportValue value;
            if (!ReadValue(component->GetShortProperty(1), value)) continue;
            const auto known = before.find(component->Name());
            if (value.Picture && known != before.end() && known->second.Picture &&
                *known->second.Picture == *value.Picture)
                value.Picture = known->second.Picture;
            fMaster[component->Name()] = std::move(value);
        }
    }
}

void TReportJob::AddPipeline(TUniversalList& aList) {
    TReportBodyData body;
    // A copy, so later static values leave the bodies already added untouched.
    body.Master = fMaster;
    for (int i = 0; i < aList.Count(); ++i) {
        TUniversalObject* module = aList.Get(i);
        TUniversalList* subReports = module->ChildList();
        if (!subReports) continue;
        for (int s = 0; s < subReports->Count(); ++s)
            body.SubReports.push_back(ReadSubReport(module->Name(), *subReports->Get(s)));
    }
    fBodies.push_back(std::move(body));
}

void TReportJob::ApplyOptions(const TUniversalList& aList) {
    for (int i = 0; i < aList.Count(); ++i) {
        const TUniversalObject* object = aList.Get(i);
        if (object->Name() != "OptionsData") continue;
        TReportValue value;
        if (ReadValue(object->GetShortProperty(kOptionPositionNames), value)) fPositionNames = value.Text;
        TReportValue watermark;
        if (ReadValue(object->GetShortProperty(kOptionWatermark), watermark)) fWatermark = watermark.Text;
        TReportValue paper;
        if (ReadValue(object->GetShortProperty(kOptionPaper), paper)) fPaper = paper.Text;
    }
}

}  // namespace pzw
