#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace engine {

Renderer::Renderer() { SetReceivesFrameCalls(false); }

std::string Renderer::SortingLayerName() const { return SortingLayer::IdToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::NameToId(name); }

}  // namespace engine
