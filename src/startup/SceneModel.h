// What a scene's bootstrapper keeps of the model its scene was loaded with: the model taken from the
// request (owned when the request owned it), and the hand-over to the next request that carries the
// same model when the scene goes. A model nobody takes over goes with the bootstrapper, which its
// scene destroys after every other object of the scene (its object is the scene's first).
#pragma once

#include <memory>

#include "foundation/loading/Loader.h"
#include "model/Model.h"
#include "model/ModelSceneRequest.h"

namespace kor {

class SceneModel {
public:
    // Takes the request's model (and its ownership, when the request has it).
    void TakeFrom(ModelSceneRequest& request) {
        _model = request.Model();
        _owned = request.TakeModel();
    }

    // The model in use, or null before TakeFrom and after Drop.
    Model* Get() const { return _model; }

    // No longer used by the scene; still kept alive, since the scene's objects may refer to its parts
    // until the scene is gone.
    void Drop() { _model = nullptr; }

    // The scene goes: the model passes to the switch now under way when that switch carries it. A
    // dropped model (the application quits) passes nowhere.
    void HandOver() {
        if (!_owned || _model == nullptr) return;
        if (auto* next = dynamic_cast<ModelSceneRequest*>(Loader::LastSceneRequest())) next->AdoptModel(_owned);
    }

private:
    Model* _model = nullptr;        // in use
    std::unique_ptr<Model> _owned;  // kept alive until handed over or destroyed with the scene
};

}  // namespace kor
