// The steps of a tutorial that only shows two texts, one after the other, on the island or on the
// world map (its base): the first text when it begins, the second once the first is continued, and
// done once the second is.
#pragma once

#include <cstdint>
#include <utility>

#include "quests/tutorial/Tutorial.h"

namespace kor {

template <class Base>
class TwoTextTutorial : public Base {
public:
    static constexpr std::int32_t NoText = 0;
    static constexpr std::int32_t FirstText = 1;
    static constexpr std::int32_t SecondText = 2;

    using Base::Base;

    void Begin() override {
        Base::Begin();
        SetStep(FirstText);
    }

    // Called by the view when the text shown is continued.
    void TextShown() {
        if (_step == FirstText) {
            SetStep(SecondText);
        } else if (_step == SecondText) {
            this->Finish();
        } else {
            SetStep(FirstText);
        }
    }

    std::int32_t Step() const { return _step; }

private:
    void SetStep(std::int32_t step) {
        _step = step;
        this->StateChanged(step);
    }

    std::int32_t _step = NoText;
};

}  // namespace kor
