// The free-keys video button's cooldown view: while the pause after a paid video runs it shows the
// time left (" 13:20") and the button cannot be pressed; otherwise it shows its free text and can be
// pressed (unless the placement is busy with a video). It reads the pause from FreeKeysCooldown every
// frame, so it never counts faster than the trusted clock and any number of openings agree.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Selectable;
class Text;
}  // namespace engine

namespace kor {

class VideoAds1Manager;

class TimeControl final : public engine::Component {
public:
    // The scene's parts, all owned by the scene: the button, the text shown while a video is
    // available and the countdown text (either text may be null).
    void SetParts(engine::Selectable* button, engine::GameObject* freeText, engine::Text* timeText) {
        _button = button;
        _freeText = freeText;
        _timeText = timeText;
    }
    // The placement whose busy state also holds the button (not owned; null: none).
    void SetPlacement(const VideoAds1Manager* placement) { _placement = placement; }

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // Seconds left of the pause, as last shown.
    std::int32_t CurTime() const { return _curTime; }

private:
    void Refresh();

    engine::Selectable* _button = nullptr;  // not owned
    engine::GameObject* _freeText = nullptr;  // not owned
    engine::Text* _timeText = nullptr;  // not owned
    const VideoAds1Manager* _placement = nullptr;  // not owned
    std::int32_t _curTime = 0;
};

}  // namespace kor
