// Test support for the offers: a store of products made from price-point metadata, with its
// catalogue and purchase events under the test's control, and a fixture with a game state of 15
// levels (100 experience apart), statistics, a warehouse and buildings from configuration text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/BuildingWarehouseManager.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "events/offers/IOfferStore.h"
#include "purchases/QuenStoreProduct.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"

namespace kor::testing {

class FakeOfferStore final : public IOfferStore {
public:
    // A product with the price points' custom properties ("game_category", "properties", ...).
    QuenStoreProduct& Add(const std::string& identifier, const std::map<std::string, std::string>& custom,
                          bool available = true, const Decimal& price = Decimal()) {
        StorageDictionary metadata;
        metadata.Set("ProductIdentifier", identifier);
        metadata.Set("ProductPrice", price);
        metadata.Set("Title", identifier);
        metadata.Set("Available", available);
        metadata.Set("CustomProperties", custom);
        _products.push_back(std::make_unique<QuenStoreProduct>(metadata));
        return *_products.back();
    }
    void Clear() { _products.clear(); }

    const QuenStoreProduct* FindProduct(const Predicate& predicate, bool includeUnavailable) const override {
        for (const auto& product : _products)
            if ((includeUnavailable || product->Available()) && predicate(*product)) return product.get();
        return nullptr;
    }
    Event<void()>& CatalogueReadyEvent() override { return _ready; }
    Event<void()>& PurchaseSucceededEvent() override { return _purchased; }

    void RaiseCatalogueReady() { _ready.Invoke(); }
    void RaisePurchase() { _purchased.Invoke(); }
    std::size_t Listeners() const { return _ready.Count() + _purchased.Count(); }

private:
    std::vector<std::unique_ptr<QuenStoreProduct>> _products;
    Event<void()> _ready;
    Event<void()> _purchased;
};

// Level n from (n - 1) * 100 experience, for 15 levels; 1000 cash and 10 gold at the start.
inline std::string OfferLevels() {
    std::string text;
    for (int level = 1; level <= 15; ++level) {
        // Zero-padded: the table is in the order of the base keys.
        const std::string key = std::string(level < 10 ? "level0" : "level") + std::to_string(level);
        text += key + ".type=level\n" + key + ".xpNeeded=" + std::to_string((level - 1) * 100) + "\n";
    }
    return text + "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n";
}

class OffersTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        _levels = OfferLevels();
        UseConfig(_levels);
        StartGame();
    }
    void TearDown() override {
        _warehouse.reset();
        _tiles.reset();
        _config.reset();
        Popups().ClearAllPopups();
        GameStatsTest::TearDown();
    }

    // The buildings and feature objects of `text`, with a warehouse of four slots over them.
    void UseBuildings(const std::string& text) {
        _warehouse.reset();
        _tiles.reset();
        _config = std::make_unique<Properties>(
            ConfigurationText{text + "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[0,0,0,0]\n"},
            OrderedStringDictionary());
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_config);
        StartWarehouse();
    }
    void StartWarehouse() {
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _config->BuildingWarehouseProperties(), Popups());
    }

    // Ends this run (the warehouse goes before the game state it listens to) and starts the next one
    // with the device clock at `at`.
    void RestartAt(DateTime at) {
        _warehouse.reset();
        StartGameAt(at);
        StartWarehouse();
    }

    // Raises the player to the level (experience is earned, so the level-up events run).
    void ReachLevel(int level) {
        while (State().Level() < level && State().NextXP() > 0)
            State().EarnCurrencies(Currency::XPCurrency(Decimal(State().NextXP())), CurrenciesEarnedReason::CheatMenu,
                                   FlyingCurrenciesData(nullptr, 0));
        ASSERT_EQ(State().Level(), level) << State().MaxLevel() << " " << State().NextXP();
    }

    Properties& Config() { return *_config; }
    BuildingWarehouseManager& Warehouse() { return *_warehouse; }
    FakeOfferStore& Store() { return _store; }

private:
    std::string _levels;
    std::unique_ptr<Properties> _config;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    FakeOfferStore _store;
};

}  // namespace kor::testing
