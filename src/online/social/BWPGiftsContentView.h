// The social menu's gift-code tab: the player types a gift code, the maker's web service redeems it,
// and the answer either names why it did not work (shown in an error popup) or is the reward text,
// which becomes a server gift shown at once as the menu closes. While a code is being redeemed the
// field, the redeem button and the menu's close button rest and the spinner shows. The tab also
// links to the maker's pages on Facebook and Twitter; a link whose address this build does not set
// has no button. The tab has its view but no tab in the row in this build: only a menu request that
// names it opens it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/InputField.h"
#include "online/social/BWPMenuContentView.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class BWPGiftsContentView final : public BWPMenuContentView {
public:
    // What the web service's answer to a redemption says: an error text to show (none: the answer is
    // a reward text). `databaseDown`: the service's gift codes do not work yet.
    struct AnswerError {
        std::string Key;
        bool DatabaseDown = false;
        bool operator==(const AnswerError&) const = default;
    };
    static std::optional<AnswerError> ErrorOf(std::string_view answer);

    static BWPGiftsContentView& Create(engine::GameObject& contentArea);

    // Scene side (not owned; children of the view and of the menu). A close button left none is the
    // menu's own, taken when the view is initialised.
    void SetParts(engine::InputField* codeInputField, InteractableButton* redeemButton, InteractableButton* closeButton);
    // The addresses the two page buttons open (KorGameConstants' by default); a button whose address
    // cannot be opened is hidden.
    void SetPageAddresses(std::string facebookUrl, std::string twitterUrl);

    BWPMenuTab Tab() const override { return BWPMenuTab::Gifts; }
    ILocalizedStringPtr HeaderText() const override;

    void Initialize(BWPMenuPopup& popup, Model* model) override;

    void OnRedeemClicked();
    bool IsRedeeming() const { return _request != nullptr; }
    void OnFacebookClicked();
    void OnTwitterClicked();

protected:
    void OnDestroy() override;

private:
    void OnAnswer(const engine::HttpRequest& request);
    void SetInputEnabled(bool enabled);
    void ShowError(const std::string& key);

    engine::Handle<engine::InputField> _codeInputField;
    engine::Handle<InteractableButton> _redeemButton;
    engine::Handle<InteractableButton> _closeButton;
    engine::Handle<engine::GameObject> _facebookButton;
    engine::Handle<engine::GameObject> _twitterButton;
    std::string _facebookUrl;
    std::string _twitterUrl;
    engine::HttpRequestPtr _request;
};

}  // namespace kor
