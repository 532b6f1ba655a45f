/*
 * Recursively turns a value node and everything below it into one string, choosing the form by the
 * node's kind.
 */
#pragma once
// Compact text of a value tree for assertions in tests: objects in key order, numbers in their
// shortest form, binary nodes as <b:N> with their byte count.

#include <charconv>
#include <cmath>
#include <string>

#include "persist/persist_value.h"

namespace pzw::persist_test {

inline std::string Dump(const TPersistValue* aNode) {
    // A missing node gives <nil>, distinct from a stored Null node, which gives null.
    if (!aNode) return "<nil>";
    switch (aNode->Kind()) {
        case TPersistValueKind::Object: {
            std::string s = "{";
            bool first = true;
            // Nothing is sorted here: pairs keep the sequence Pairs() yields, so comparing dumps
            // also checks member order.
            for (const auto& p : static_cast<const TPersistValue_Object*>(aNode)->Pairs()) {
                if (!first) s += ",";
                first = false;
                s += "\"" + p.Key + "\":" + Dump(p.Value);
            }
            return s + "}";
        }
        case TPersistValueKind::Array: {
            std::string s = "[";
            bool first = true;
            for (const auto& v : *static_cast<const TPersistValue_Array*>(aNode)) {
                if (!first) s += ",";
                first = false;
                s += Dump(v.get());
            }
            return s + "]";
        }
        case TPersistValueKind::String:
            // Quotes inside the text are not escaped, so expected strings must carry them raw.
            return "\"" + std::string(static_cast<const TPersistValue_String*>(aNode)->Value()) + "\"";
        case TPersistValueKind::Number: {
            const double v = static_cast<const TPersistValue_Number*>(aNode)->Value();
            char buf[64];
            // Whole numbers within ±1e16 print as plain digits, where to_chars would shorten
            // 4000000000 to 4e+09; negative zero is left to to_chars, which keeps its sign as -0.
            if (v == static_cast<double>(static_cast<long long>(v)) && v > -1e16 && v < 1e16 &&
                !(v == 0 && std::signbit(v)))
                return std::to_string(static_cast<long long>(v));
            // to_chars writes no terminator, so r.ptr marks the end.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        case TPersistValueKind::Boolean:
            return static_cast<const TPersistValue_Boolean*>(aNode)->Value() ? "true" : "false";
        case TPersistValueKind::Null:
            return "null";
        case TPersistValueKind::Binary:
            // Binary nodes of equal length dump alike, whatever their bytes.
            return "<b:" + std::to_string(static_cast<const TPersistValue_Binary*>(aNode)->Stream().size()) +
                   ">";
    }
    return "?";
}

}  // namespace pzw::persist_test
