// The social menu's newsletter tab: a name and an e-mail address and a button that registers the
// address through the game's newsletter manager. The name is only checked for being there, never
// sent. While a registration runs the button is off and a click does nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "online/social/BWPMenuContentView.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class NewsletterManager;

class BWPNewsLetterContentView final : public BWPMenuContentView {
public:
    static constexpr const char* ErrorScreenName = "newsletter_error";

    // Builds the tab's view under the menu's content area.
    static BWPNewsLetterContentView& Create(engine::GameObject& contentArea);

    // The running game's manager (not owned; it outlives the scene), set by the composition root.
    // Without one a valid submission does nothing.
    void SetManager(NewsletterManager* manager) { _manager = manager; }

    BWPMenuTab Tab() const override { return BWPMenuTab::NewsLetter; }
    ILocalizedStringPtr HeaderText() const override;

    // A plain check: the text holds an "@".
    static bool IsValidEmail(const std::string& text);

    void OnSubmitClicked();
    void Submit(const std::string& playerName, const std::string& email);
    bool IsBusy() const { return _busy; }

    engine::InputField* NameField() const { return _nameField.Get(); }
    engine::InputField* EmailField() const { return _emailField.Get(); }
    InteractableButton* SubmitButton() const { return _submitButton.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowError(const char* bodyKey);
    void SetBusy(bool busy);

    engine::Handle<engine::InputField> _nameField;
    engine::Handle<engine::InputField> _emailField;
    engine::Handle<InteractableButton> _submitButton;
    NewsletterManager* _manager = nullptr;  // not owned
    bool _busy = false;
    // The manager's completion may come after the view has gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
