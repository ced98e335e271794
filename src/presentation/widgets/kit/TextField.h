// The kit's text field: a light box with the typed text (or its translated placeholder in grey), a
// caret and a selection; a password field shows dots for what is typed.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/InputField.h"

namespace kor::kit {

class TextField {
public:
    TextField() = delete;

    static constexpr int DefaultCharacterLimit = 32;

    static engine::InputField& Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                      engine::Vector2 anchorMax, const char* placeholderKey, bool password,
                                      int characterLimit = DefaultCharacterLimit);
};

}  // namespace kor::kit
