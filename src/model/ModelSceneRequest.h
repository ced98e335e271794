// A scene switch that carries the model to the scene it loads. The model passes from scene to scene:
// a request owns the model it carries until the bootstrapper of its scene takes it over; when that
// scene goes, its bootstrapper hands the model to the next request carrying it (or lets it go with the
// scene when none does). So one object owns the model at any time, and the model outlives every scene
// object that refers to it.
#pragma once

#include <memory>

#include "foundation/loading/SceneRequest.h"

namespace kor {

class Model;

class ModelSceneRequest : public SceneRequest {
public:
    // The model carried, or null before a welcome request has built one.
    kor::Model* Model() const { return _model; }
    bool OwnsModel() const { return _ownedModel != nullptr; }

    ~ModelSceneRequest() override;

    // The bootstrapper of the loaded scene takes the model over (null when this request does not own it).
    std::unique_ptr<kor::Model> TakeModel();
    // The outgoing scene's bootstrapper hands over the model this request carries (true); another model
    // is refused and stays with the caller.
    bool AdoptModel(std::unique_ptr<kor::Model>& model);

protected:
    ModelSceneRequest();
    explicit ModelSceneRequest(kor::Model* model);
    void SetOwnedModel(std::unique_ptr<kor::Model> model);

private:
    kor::Model* _model = nullptr;
    std::unique_ptr<kor::Model> _ownedModel;
};

}  // namespace kor
