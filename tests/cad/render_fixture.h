// A new document drawn on the recording GL: the fixture of the entity drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "cad/document.h"

namespace pzw::test {

struct RenderFixture : ::testing::Test {
    TCAD_Document doc;
    TGLRecorder gl;
    TGLStateCache states{gl};
    TRenderContextInfo rci{&gl, &states};
    void SetUp() override { doc.New(true); }
    TCAD_EntityList& List() { return *doc.CurrentConstruction->Entities(); }
    template <class T>
    T& Add(std::unique_ptr<T> e) {
        return *static_cast<T*>(List().AddEntity(std::move(e)));
    }
    // One frame of the entity alone, on a fresh log and state cache.
    void Draw(TCAD_Entity& e, TParentDrawStates aStates = {}) {
        gl.Reset();
        states.Reset();
        e.Render(rci, aStates);
    }
};

}  // namespace pzw::test
