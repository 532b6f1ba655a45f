// A point in the course of a frame at which objects prepare what they draw later in it (the lens
// flare's rays texture): its host renders it before the scene, and every object registered with
// it is called with the frame's context. An object hears through its freed callback when the
// point goes before it unregistered.
#pragma once

#include <functional>
#include <vector>

#include "cad/scene_object.h"

namespace pzw {

class TGLRenderPoint {
  public:
    using TRenderEvent = std::function<void(TRenderContextInfo&)>;
    using TFreedEvent = std::function<void()>;

    TGLRenderPoint() = default;
    TGLRenderPoint(const TGLRenderPoint&) = delete;
    TGLRenderPoint& operator=(const TGLRenderPoint&) = delete;
    ~TGLRenderPoint();

    // aClient's two callbacks; registering the same client again replaces them.
    void RegisterCallBack(const void* aClient, TRenderEvent aRender, TFreedEvent aFreed);
    void UnRegisterCallBack(const void* aClient);
    bool IsRegistered(const void* aClient) const;
    // Calls every client's render callback, in the order they registered.
    void Render(TRenderContextInfo& rci);

  private:
    struct TClient {
        const void* Client;
        TRenderEvent Render;
        TFreedEvent Freed;
    };
    std::vector<TClient> FClients;
};

}  // namespace pzw
