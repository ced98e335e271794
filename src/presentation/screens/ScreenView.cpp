/*
 * Keeps one process-wide stack of screen names and tells a reporter which name is current. The
 * changing methods edit the shared stack and hand over to Update(), which picks the last pushed
 * name, else a non-empty bottom name, else "none", and reports it only if it differs from the last
 * one. Reset and removing the bottom name report nothing.
 */
#include "presentation/screens/ScreenView.h"

#include <algorithm>
#include <utility>

namespace kor {

ScreenView::Stack& ScreenView::State() {
    static Stack stack;
    return stack;
}

void ScreenView::Reset() {
    Stack& stack = State();
    stack.ScreenViews.clear();
    stack.BottomScreenView.reset();
    stack.Current.reset();
}

void ScreenView::SetBottomScreenView(std::string name) {
    State().BottomScreenView = std::move(name);
    Update();
}

void ScreenView::RemoveBottomScreenView(std::string_view name) {
    Stack& stack = State();
    if (stack.BottomScreenView && *stack.BottomScreenView == name) stack.BottomScreenView.reset();
}

void ScreenView::PushScreenView(std::string name) {
    State().ScreenViews.push_back(std::move(name));
    Update();
}

void ScreenView::UpdateScreenView(std::string_view oldScreenName, std::string newScreenName) {
    std::vector<std::string>& views = State().ScreenViews;
    const auto found = std::find(views.begin(), views.end(), oldScreenName);
    // No Update() between the removal and the push, so the name underneath is not reported in
    // passing.
    if (found != views.end()) views.erase(found);
    PushScreenView(std::move(newScreenName));
}

void ScreenView::PopScreenView(std::string_view name) {
    std::vector<std::string>& views = State().ScreenViews;
    const auto found = std::find(views.begin(), views.end(), name);
    if (found == views.end()) return;
    views.erase(found);
    Update();
}

void ScreenView::Update() {
    Stack& stack = State();
    std::string name;
    if (!stack.ScreenViews.empty()) {
        name = stack.ScreenViews.back();
    } else if (stack.BottomScreenView && !stack.BottomScreenView->empty()) {
        name = *stack.BottomScreenView;
    } else {
        name = std::string(ScreenNone);
    }
    if (stack.Current == name) return;
    // Stored before the report, so a call back into this class from the reporter compares with the
    // new name.
    stack.Current = name;
    // A copy: the reporter may change the stack.
    const Reporter report = stack.Report;
    if (report) report(name);
}

}  // namespace kor
