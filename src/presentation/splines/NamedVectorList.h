// A vector list whose containers are named vectors (TContainer derives from NamedVector<TVector>):
// vectors are read and written by index or by name (exact, case-sensitive).
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "presentation/splines/NamedVector.h"
#include "presentation/splines/VectorList.h"

namespace kor::Splines {

template <class TContainer, class TVector>
class NamedVectorList : public VectorList<TContainer, TVector> {
public:
    TVector GetVector(int index) const override {
        const TContainer* container = this->GetVectorContainer(index);
        return container != nullptr ? container->Vector() : TVector{};
    }
    void SetVector(int index, TVector vector) override {
        if (this->VectorCount() == 0) return;
        this->At(index).SetVector(vector);
    }

    // The vector of the first container of that name, or the default vector when there is none.
    TVector GetVector(const std::string& name) const {
        const TContainer* container = Find(name);
        return container != nullptr ? container->Vector() : TVector{};
    }
    std::string GetVectorName(int index) const {
        const TContainer* container = this->GetVectorContainer(index);
        return container != nullptr ? container->Name() : std::string();
    }
    void SetVector(int index, const std::string& name, TVector vector) {
        if (this->VectorCount() == 0) return;
        TContainer& container = this->At(index);
        container.SetName(name);
        container.SetVector(vector);
    }
    // The first container of that name takes the vector; an unknown name is logged and changes
    // nothing.
    void SetVector(const std::string& name, TVector vector) {
        TContainer* container = const_cast<TContainer*>(Find(name));
        if (container == nullptr) {
            engine::Log::Error("Named Vector '" + name + "' does not exist.");
            return;
        }
        container->SetVector(vector);
    }
    bool VectorExists(const std::string& name) const { return Find(name) != nullptr; }

private:
    const TContainer* Find(const std::string& name) const {
        return this->GetVectorContainer([&name](const TContainer& container) { return container.Name() == name; });
    }
};

}  // namespace kor::Splines
