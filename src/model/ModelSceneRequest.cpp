/*
 * Tracks the carried model separately from its ownership, so Model() still returns it after
 * TakeModel has moved the ownership out.
 */
#include "model/ModelSceneRequest.h"

#include "model/Model.h"

namespace kor {

ModelSceneRequest::ModelSceneRequest() = default;

ModelSceneRequest::ModelSceneRequest(kor::Model* model) : _model(model) {}

ModelSceneRequest::~ModelSceneRequest() = default;

std::unique_ptr<kor::Model> ModelSceneRequest::TakeModel() { return std::move(_ownedModel); }

bool ModelSceneRequest::AdoptModel(std::unique_ptr<kor::Model>& model) {
    if (!model || model.get() != _model || _ownedModel) return false;
    _ownedModel = std::move(model);
    return true;
}

void ModelSceneRequest::SetOwnedModel(std::unique_ptr<kor::Model> model) {
    // Read first, because the move below empties the parameter.
    _model = model.get();
    _ownedModel = std::move(model);
}

}  // namespace kor
