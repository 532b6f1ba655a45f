// The dynamic type of an object reached through an expression (a smart pointer's *), for typeid
// comparisons: the expression is evaluated once as an argument, not inside typeid.
#pragma once

#include <typeinfo>

namespace pzw::testing {

template <class T>
const std::type_info& DynamicType(const T& aObject) {
    return typeid(aObject);
}

}  // namespace pzw::testing
