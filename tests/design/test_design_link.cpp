// A program that reaches the design classes only through RegisterDesignClasses, as the
// program and the calculation libraries do: the classes' object files must still be linked,
// with their stored names known to the reader.
#include <gtest/gtest.h>

#include <string>

#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/seams/code_classes.h"
#include "persist/persist_registry.h"
#include "persist/persist_rtti.h"

namespace pzw {
namespace {

TEST(DesignLink, ClassesReachedOnlyThroughTheTableAreLinkedAndKnownByName) {
    EXPECT_EQ(TCodeClasses::MakeEinflussflaeche(bvEC2)->ClassType().QualifiedName(),
              "Einflussflaeche.TEinflussflaecheEC2");
    for (const char* name :
         {"Einflussflaeche.TEinflussflaecheSIA2003", "Einflussflaeche.TEinflussflaecheSIA2013",
          "Einflussflaeche.TEinflussflaecheEC2", "Einflussflaeche.TEinflussflaecheUS"})
        EXPECT_NE(persist_registry::FindClass(name), nullptr) << name;
}

}  // namespace
}  // namespace pzw
