// A small tutorial to drive the framework with, and a recorder of the manager's announcements.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor::testing {

class TestTutorial final : public Tutorial {
public:
    TestTutorial(TutorialManager& manager, TutorialType type, bool canQuit)
        : Tutorial(manager.StorageFor(type), manager, manager.GetCollaborators().islandsManager,
                   manager.GetCollaborators().popupManager),
          _type(type),
          _canQuit(canQuit) {}

    TutorialType GetTutorialType() const override { return _type; }
    bool CanQuit() const override { return _canQuit; }
    bool CanBegin() const override { return Tutorial::CanBegin() && Ready; }
    void Begin() override {
        Tutorial::Begin();
        ++Begins;
        if (FinishInBegin) Finish();
    }

    // Whether its own condition holds, and whether it is done the moment it begins.
    bool Ready = true;
    bool FinishInBegin = false;
    int Begins = 0;

private:
    TutorialType _type;
    bool _canQuit;
};

struct TutorialRow {
    TutorialType type;
    bool canQuit;
};

// The initial five (quittable) and the first world-map tutorial (not quittable).
inline std::vector<TutorialRow> InitialRows() {
    return {{TutorialType::Start, true},           {TutorialType::BuildResidential, true},
            {TutorialType::BuildRoad, true},       {TutorialType::BuildCommercial, true},
            {TutorialType::BuildCommunity, true},  {TutorialType::WorldMapStart, false}};
}

// Builds test tutorials for the rows; `prepare` sees each before the manager's first look.
inline TutorialManager::TableBuilder TestTable(std::vector<TutorialRow> rows,
                                               std::function<void(TestTutorial&)> prepare = {}) {
    return [rows = std::move(rows), prepare = std::move(prepare)](TutorialManager& manager) {
        std::vector<std::unique_ptr<Tutorial>> table;
        for (const auto& row : rows) {
            auto tutorial = std::make_unique<TestTutorial>(manager, row.type, row.canQuit);
            if (prepare) prepare(*tutorial);
            table.push_back(std::move(tutorial));
        }
        return table;
    };
}

inline TestTutorial& Nth(TutorialManager& manager, std::size_t index) {
    return static_cast<TestTutorial&>(*manager.Tutorials().at(index));
}

// "started 1", "stopped 1", "finished 1": what a listener of the manager heard, in order.
class TutorialEventRecorder {
public:
    explicit TutorialEventRecorder(TutorialManager& manager) : _manager(&manager) {
        manager.TutorialStartedEvent += Handler::Bind(this, &TutorialEventRecorder::OnStarted);
        manager.TutorialStoppedEvent += Handler::Bind(this, &TutorialEventRecorder::OnStopped);
        manager.TutorialFinishedEvent += Handler::Bind(this, &TutorialEventRecorder::OnFinished);
    }
    ~TutorialEventRecorder() {
        _manager->TutorialStartedEvent -= Handler::Bind(this, &TutorialEventRecorder::OnStarted);
        _manager->TutorialStoppedEvent -= Handler::Bind(this, &TutorialEventRecorder::OnStopped);
        _manager->TutorialFinishedEvent -= Handler::Bind(this, &TutorialEventRecorder::OnFinished);
    }
    TutorialEventRecorder(const TutorialEventRecorder&) = delete;
    TutorialEventRecorder& operator=(const TutorialEventRecorder&) = delete;

    std::vector<std::string> Heard;
    // Run on every start, after recording it (a listener that acts on what it hears).
    std::function<void(Tutorial&)> OnStart;

private:
    using Handler = TutorialManager::TutorialEventHandler;
    static std::string Name(const char* what, Tutorial& t) {
        return std::string(what) + " " + std::to_string(static_cast<int>(t.GetTutorialType()));
    }
    void OnStarted(Tutorial& t) {
        Heard.push_back(Name("started", t));
        if (OnStart) OnStart(t);
    }
    void OnStopped(Tutorial& t) { Heard.push_back(Name("stopped", t)); }
    void OnFinished(Tutorial& t) { Heard.push_back(Name("finished", t)); }

    TutorialManager* _manager;
};

}  // namespace kor::testing
