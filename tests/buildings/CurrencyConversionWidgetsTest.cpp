// The commercial building popup's conversion widgets: the offer is hidden when the building's
// multiplied yield is empty and otherwise shows the first price and yield amounts with their
// smallest icons; it can be pressed only when the player can pay, and a press (through the real
// event system) hands the building and the conversion to the popup's callback once.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/conversion/CurrencyConversionButton.h"
#include "buildings/conversion/CurrencyConversionLine.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/StandaloneInputModule.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"

namespace kor::testing {
namespace {

const Localization::Culture& English() {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") return *culture;
    throw std::runtime_error("no English");
}

// A commercial building's configuration with a conversion factor, and conversions by base key.
class WidgetConfig {
public:
    WidgetConfig(std::string_view multiplier, std::string_view conversions)
        : _dict(ConfigurationText{"shop.type=commercial\nshop.surface=Grass\nshop.constructionCost=Cash,100\n"
                                  "shop.conversionMultiplier=" +
                                  std::string(multiplier) + "\n" + std::string(conversions)},
                PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _shop(_dict, "shop") {
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", CurrencyConversionProperties::TypeName))
            _conversions.push_back(std::make_unique<CurrencyConversionProperties>(_dict, key));
    }
    const CommercialBuildingProperties& Shop() const { return _shop; }
    const CurrencyConversionProperties& Conversion() const { return *_conversions.at(0); }

private:
    CombinedPropertiesDictionary _dict;
    CommercialBuildingProperties _shop;
    std::vector<std::unique_ptr<CurrencyConversionProperties>> _conversions;
};

std::string Conversion(const char* from, const char* to) {
    return std::string("offer.type=currencyConversion\noffer.fromCurrency=") + from + "\noffer.toCurrency=" + to +
           "\noffer.timeInSeconds=3600\n";
}

// A new game (1000 cash) in English, a screen with the event system, a canvas and the game's
// currency icons, and a building with its conversion button in the middle of the screen.
class ConversionWidgetTest : public GameStateTest {
protected:
    static constexpr engine::Vector2 Centre{640, 360};

    void SetUp() override {
        GameStateTest::SetUp();
        StartGameState();
        Localization::SetCurrentCulture(&English());
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::StandaloneInputModule>();
        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        icons = &CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySprites"));
    }
    void TearDown() override {
        Localization::ResetForTesting();
        GameStateTest::TearDown();
    }

    CurrencyConversionButton& Offer(const WidgetConfig& config) {
        auto& shop = engine::GameObject::Create("Shop").AddComponent<KorCommercialBuilding>();
        shop.SetProperties(&config.Shop());
        building = &shop;
        CurrencyConversionButton& button = CurrencyConversionButton::Create(canvas->GetTransform());
        button.Initialize(State(), shop, config.Conversion(),
                          [this](KorCommercialBuilding& b, const CurrencyConversionProperties& c) {
                              calls.push_back({&b, &c});
                          });
        Harness().Step();
        return button;
    }

    void Click(engine::Vector2 at) {
        engine::PointerInput::ReportMouseButton(0, true, at);
        Harness().Step();
        engine::PointerInput::ReportMouseButton(0, false, at);
        Harness().Step();
    }

    const engine::Sprite* Smallest(CurrencyType type) const {
        return icons->GetCurrencySprite(type, CurrencySpriteSize::Smallest);
    }

    struct Call {
        KorCommercialBuilding* building;
        const CurrencyConversionProperties* conversion;
    };

    engine::GameObject* canvas = nullptr;
    CurrencySpriteAssetCollection* icons = nullptr;
    KorCommercialBuilding* building = nullptr;
    std::vector<Call> calls;
};

TEST_F(ConversionWidgetTest, TheOfferShowsTheFirstPriceAndYieldOrNothingWhenTheYieldIsEmpty) {
    struct Case {
        const char* name;
        const char* multiplier;
        const char* from;
        const char* to;
        bool shown;
        const char* fromText;
        CurrencyType fromIcon;
        const char* toText;
        CurrencyType toIcon;
    };
    const Case cases[] = {
        // 0.4 gold rounds to 0: the building offers nothing for this conversion.
        {"yield rounds to nothing", "0.4", "Cash,1000", "Gold,1", false, "", CurrencyType::Cash, "", CurrencyType::Gold},
        // 7.5 gold rounds to even.
        {"yield rounds to even", "1.5", "Cash,1000", "Gold,5", true, "1,000", CurrencyType::Cash, "8", CurrencyType::Gold},
        // A zero first yield next to a non-zero one is still an offer; only the first of each side shows.
        {"only the first of each side", "0.4", "Gold,20,Cash,5", "Gold,1,XP,10", true, "20", CurrencyType::Gold, "0",
         CurrencyType::Gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetConfig config(c.multiplier, Conversion(c.from, c.to));
        CurrencyConversionButton& button = Offer(config);
        EXPECT_EQ(button.GetGameObject().ActiveSelf(), c.shown);
        CurrencyConversionLine& line = *button.Line();
        if (c.shown) {
            EXPECT_EQ(line.FromText()->TextField()->GetText(), c.fromText);
            EXPECT_EQ(line.ToText()->TextField()->GetText(), c.toText);
            EXPECT_EQ(line.FromIcon()->GetSprite(), Smallest(c.fromIcon));
            EXPECT_EQ(line.ToIcon()->GetSprite(), Smallest(c.toIcon));
            EXPECT_NE(line.ToIcon()->GetSprite(), nullptr);
        } else {
            EXPECT_EQ(line.FromText()->LocalizedString(), nullptr);  // the line was never filled
            Click(Centre);  // a hidden offer cannot be pressed
            EXPECT_TRUE(calls.empty());
        }
        engine::Object::Destroy(button.GetGameObject());
        engine::Object::Destroy(building->GetGameObject());
        Harness().Step();
    }
    EXPECT_EQ(Harness().Log().Count(engine::LogType::Error), 0u);
}

TEST_F(ConversionWidgetTest, APressHandsTheBuildingAndTheConversionToTheCallbackOnce) {
    const WidgetConfig config("1.5", Conversion("Cash,1000", "Gold,5"));
    CurrencyConversionButton& button = Offer(config);
    ASSERT_TRUE(button.GetButton()->IsInteractable());  // 1000 cash pays for it

    Click({Centre.x + 200, Centre.y});  // beside the button
    EXPECT_TRUE(calls.empty());
    Click(Centre);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].building, building);
    EXPECT_EQ(calls[0].conversion, &config.Conversion());
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));  // paying is the callback's business

    // A building that is gone is handed to nobody.
    engine::Object::Destroy(building->GetGameObject());
    Harness().Step();
    Click(Centre);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ConversionWidgetTest, APlayerWhoCannotPayGetsAButtonThatCannotBePressed) {
    ASSERT_TRUE(State().SpendCurrencies(Currencies::Parse("Cash,1"), CurrenciesSpentReason::Unknown));  // 999 cash
    const WidgetConfig config("1.5", Conversion("Cash,1000", "Gold,5"));
    CurrencyConversionButton& button = Offer(config);
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());  // still offered, with its amounts
    EXPECT_EQ(button.Line()->FromText()->TextField()->GetText(), "1,000");
    EXPECT_FALSE(button.GetButton()->IsInteractable());
    Click(Centre);
    EXPECT_TRUE(calls.empty());

    // Decided once: earning the missing cash does not make this button pressable.
    State().EarnCurrencies(Currencies::Parse("Cash,1"), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    Click(Centre);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kor::testing
