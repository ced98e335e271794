#include "engine/render/Renderer.h"

#include "engine/render/RendererList.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Renderer::Renderer() : _serial(NextSerial()) { SetReceivesFrameCalls(false); }

// A copy is a new renderer: its own serial, not yet in the list.
Renderer::Renderer(const Renderer& other)
    : Component(other), _sortingLayerId(other._sortingLayerId), _sortingOrder(other._sortingOrder),
      _material(other._material), _serial(NextSerial()) {}

// An object dropped without being disabled first (a scene torn down in haste) still leaves the list.
Renderer::~Renderer() { RendererList::Get().Remove(*this); }

void Renderer::OnLiveChanged(bool live) {
    if (live) {
        RendererList::Get().Add(*this);
    } else {
        RendererList::Get().Remove(*this);
    }
}

void Renderer::SetSortingLayerId(int id) {
    if (id == _sortingLayerId) return;
    _sortingLayerId = id;
    RendererList::Get().MarkStale(*this);
}

void Renderer::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    RendererList::Get().MarkStale(*this);
}

void Renderer::BoundsChanged() { RendererList::Get().MarkStale(*this); }

std::string Renderer::SortingLayerName() const { return SortingLayer::IdToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name) { SetSortingLayerId(SortingLayer::NameToId(name)); }

}  // namespace engine
