// Building blocks for components holding an editable list of points: VectorList keeps containers of
// vectors (TContainer, holding a TVector) and moves or snaps them all; the kind of vector and how a
// container snaps and moves are the concrete list's. A container index outside the list is clamped
// into it; an empty list has no container to read or write.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace kor::Splines {

template <class TContainer, class TVector = TContainer>
class VectorList : public engine::Component {
public:
    VectorList() { SetReceivesFrameCalls(false); }

    virtual TVector GetVector(int index) const = 0;
    virtual void SetVector(int index, TVector vector) = 0;
    virtual engine::Vector3 ConvertVectorToVector3(TVector vector) const = 0;
    virtual TVector ConvertVector3ToVector(engine::Vector3 vector) const = 0;
    virtual TContainer SnapVector(TContainer vectorContainer, int snapPrecision) const = 0;
    virtual TContainer MoveVector(TContainer vectorContainer, TVector delta) const = 0;

    int VectorCount() const { return static_cast<int>(_vectors.size()); }

    // The container at the index clamped into the list; none for an empty list.
    const TContainer* GetVectorContainer(int index) const {
        if (_vectors.empty()) return nullptr;
        return &_vectors[Clamp(index)];
    }
    void SetVectorContainer(int index, TContainer container) {
        if (_vectors.empty()) return;
        _vectors[Clamp(index)] = std::move(container);
    }
    // The first container that satisfies the predicate, or none.
    const TContainer* GetVectorContainer(const std::function<bool(const TContainer&)>& predicate) const {
        for (const TContainer& container : _vectors)
            if (predicate(container)) return &container;
        return nullptr;
    }

    void SnapVectors(int snapPrecision) {
        for (TContainer& container : _vectors) container = SnapVector(container, snapPrecision);
    }
    void MoveVectors(TVector delta) {
        for (TContainer& container : _vectors) container = MoveVector(container, delta);
    }

    // Editor side: the containers.
    void SetVectorContainers(std::vector<TContainer> vectors) { _vectors = std::move(vectors); }

protected:
    std::size_t Clamp(int index) const {
        return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_vectors.size()) - 1));
    }
    TContainer& At(int index) { return _vectors[Clamp(index)]; }
    const TContainer& At(int index) const { return _vectors[Clamp(index)]; }
    const std::vector<TContainer>& Containers() const { return _vectors; }

private:
    std::vector<TContainer> _vectors;
};

}  // namespace kor::Splines
