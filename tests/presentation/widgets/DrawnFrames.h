// Frames as the game runs them, for tests that read where things are drawn: each frame is stepped
// and then its draw list built (building it lays the interface out, as drawing does in the game).
#pragma once

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/Harness.h"

namespace kor::testing {

class DrawnFrames {
public:
    // Not owned: the test's harness outlives these frames.
    explicit DrawnFrames(engine::testing::Harness& harness) : _harness(&harness) {}

    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            _harness->Step();
            _pipeline.Build(_list, engine::Screen::Width(), engine::Screen::Height());
        }
    }
    // The last frame's draw list.
    const engine::DrawList& List() const { return _list; }

private:
    engine::testing::Harness* _harness;
    engine::RenderPipeline _pipeline;
    engine::DrawList _list;
};

}  // namespace kor::testing
