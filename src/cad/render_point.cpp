#include "cad/render_point.h"

#include <algorithm>

namespace pzw {

TGLRenderPoint::~TGLRenderPoint() {
    // A freed callback may unregister its client; the list is taken out first.
    const std::vector<TClient> clients = std::move(FClients);
    FClients.clear();
    for (const TClient& c : clients)
        if (c.Freed) c.Freed();
}

void TGLRenderPoint::RegisterCallBack(const void* aClient, TRenderEvent aRender, TFreedEvent aFreed) {
    UnRegisterCallBack(aClient);
    FClients.push_back({aClient, std::move(aRender), std::move(aFreed)});
}

void TGLRenderPoint::UnRegisterCallBack(const void* aClient) {
    std::erase_if(FClients, [&](const TClient& c) { return c.Client == aClient; });
}

bool TGLRenderPoint::IsRegistered(const void* aClient) const {
    return std::any_of(FClients.begin(), FClients.end(),
                       [&](const TClient& c) { return c.Client == aClient; });
}

void TGLRenderPoint::Render(TRenderContextInfo& rci) {
    // A client may unregister while it is called: the callbacks are taken first.
    std::vector<TRenderEvent> calls;
    calls.reserve(FClients.size());
    for (const TClient& c : FClients) calls.push_back(c.Render);
    for (const TRenderEvent& call : calls)
        if (call) call(rci);
}

}  // namespace pzw
