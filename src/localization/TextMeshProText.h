// One text written into several labels at once (a title and its copies on other layers).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kor {

class TextMeshProText final : public engine::Component {
public:
    void SetTexts(std::vector<engine::Text*> texts) {
        _texts.clear();
        for (engine::Text* text : texts) _texts.emplace_back(text);
    }
    // The text of the first label; empty without labels.
    std::string Text() const {
        for (const auto& label : _texts)
            if (const engine::Text* text = label.Get()) return text->GetText();
        return {};
    }
    // Every label in order (labels destroyed meanwhile are skipped).
    void SetText(const std::string& value) {
        for (const auto& label : _texts)
            if (engine::Text* text = label.Get()) text->SetText(value);
    }

private:
    std::vector<engine::Handle<engine::Text>> _texts;
};

}  // namespace kor
