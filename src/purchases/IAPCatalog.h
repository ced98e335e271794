// Every product the store knows. The products are kept in the purchase root of the save, so a
// restart keeps them, and are refreshed at every start from the default price points shipped with
// the game: afterwards exactly the products of that text (marked available there) are available,
// and products only an earlier save knew stay in the list, unavailable. Products are never removed
// and keep their identity across updates, so the pointers handed out stay valid for the catalogue's
// life. Generic over the product type; its owner gives the factory that builds one from metadata.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/application/Log.h"
#include "foundation/config/TextAsset.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/TimeSpan.h"
#include "purchases/PricePoints.h"
#include "purchases/StoreProduct.h"

namespace kor {

template <class TProduct>
class IAPCatalog {
public:
    using Factory = std::function<std::unique_ptr<TProduct>(const StorageDictionary&)>;
    using Predicate = std::function<bool(const TProduct&)>;

    static constexpr std::string_view StorageKey = "IAPCatalogStorage";
    static constexpr std::string_view StoreProductsKey = "StoreProductsKey";
    static constexpr std::string_view DefaultPricePointsVersionKey = "DefaultPricePointsVersionKey";
    static constexpr std::string_view GameVersionKey = "GameVersionKey";
    static constexpr std::string_view CacheDateTimeKey = "CacheDateTimeKey";
    static constexpr std::string_view DefaultPricePointsResource = "defaultpricepoints-android";
    static constexpr std::string_view CachedGameVersion = "1.0.1";

    // Loads the stored products, then applies the default price points.
    explicit IAPCatalog(Factory factory)
        : _factory(std::move(factory)),
          _storage(StorageController::PurchaseRoot().GetStorageDict(StorageKey)) {
        if (_storage.Contains(StoreProductsKey))
            for (const StorageDictionary& stored : _storage.template GetList<StorageDictionary>(StoreProductsKey))
                AddOrUpdateProduct(stored);
        ApplyDefaultPricePoints();
    }
    IAPCatalog(const IAPCatalog&) = delete;
    IAPCatalog& operator=(const IAPCatalog&) = delete;

    // The available products, in list order.
    std::vector<TProduct*> AvailableProducts() const {
        std::vector<TProduct*> available;
        for (const auto& product : _products)
            if (product->Available()) available.push_back(product.get());
        return available;
    }

    // The first product with exactly that identifier, available or not; nullptr when absent.
    TProduct* FindProduct(std::string_view identifier) const {
        for (const auto& product : _products)
            if (product->Identifier() == identifier) return product.get();
        return nullptr;
    }
    TProduct* FindProduct(const Predicate& predicate, bool includeUnavailable) const {
        std::vector<TProduct*> found = GetProducts(predicate, includeUnavailable);
        return found.empty() ? nullptr : found.front();
    }
    // The products (available ones only, unless asked) that satisfy the predicate, sorted by the
    // product comparison (cheapest first).
    std::vector<TProduct*> GetProducts(const Predicate& predicate, bool includeUnavailable) const {
        std::vector<TProduct*> found;
        for (const auto& product : _products)
            if ((includeUnavailable || product->Available()) && predicate(*product)) found.push_back(product.get());
        std::stable_sort(found.begin(), found.end(),
                         [](const TProduct* a, const TProduct* b) { return a->CompareTo(*b) < 0; });
        return found;
    }

    // The product with the metadata's identifier, updated by it; a new one (appended) when none has it.
    TProduct* AddOrUpdateProduct(const StorageDictionary& metadata) {
        const std::string identifier = metadata.Get<std::string>(StoreProduct::IdentifierKey, std::string("unknown"));
        if (TProduct* product = FindProduct(identifier)) {
            product->Update(metadata);
            return product;
        }
        _products.push_back(_factory(metadata));
        return _products.back().get();
    }

    // Every product becomes unavailable; then each entry is applied in order.
    void UpdateProducts(const std::vector<StorageDictionary>& products) {
        for (const auto& product : _products) product->SetAvailable(false);
        for (const StorageDictionary& metadata : products) AddOrUpdateProduct(metadata);
    }

    // Price points fetched from a server: applied, stamped with the game version and the trusted
    // time, and saved.
    void UpdateRemoteProducts(const std::vector<StorageDictionary>& products) {
        UpdateProducts(products);
        _storage.Set(GameVersionKey, CachedGameVersion);
        _storage.Set(CacheDateTimeKey, AntiCheatDateTime::UtcNow());
        SaveToStorage();
    }
    // Whether fetched price points are missing, from another game version or older than a day.
    bool AreCachedPricePointsOutDated() const {
        if (_storage.template Get<std::string>(GameVersionKey, std::string()) != CachedGameVersion) return true;
        if (!_storage.Contains(CacheDateTimeKey)) return true;
        const DateTime cached = _storage.GetDateTime(CacheDateTimeKey, DateTime());
        return AntiCheatDateTime::UtcNow() - cached > TimeSpan::FromDays(1);
    }

    // The version of the default price points last applied; -1 when none could be read.
    std::int32_t DefaultPricePointsVersion() const {
        return _storage.template Get<std::int32_t>(DefaultPricePointsVersionKey, -1);
    }

    static std::vector<StorageDictionary> ParsePricePoints(std::string_view text, std::int32_t& version) {
        return PricePoints::Parse(text, version);
    }
    static bool ValidatePricePoints(std::string_view text, std::vector<StorageDictionary>& products,
                                    std::int32_t& version) {
        return PricePoints::Validate(text, products, version);
    }

    // Stores every product into the purchase root and writes the save.
    void SaveToStorage() {
        std::vector<StorageDictionary> stored;
        stored.reserve(_products.size());
        for (const auto& product : _products) stored.push_back(product->Serialize());
        _storage.Set(StoreProductsKey, stored);
        StorageController::Save();
    }

private:
    void ApplyDefaultPricePoints() {
        std::int32_t version = -1;
        const std::optional<std::string> text = TextAsset::Load(DefaultPricePointsResource);
        if (!text) {
            Log::Error("Unable to open TextAsset " + std::string(DefaultPricePointsResource) + ".");
        } else {
            std::vector<StorageDictionary> products;
            if (ValidatePricePoints(*text, products, version))
                UpdateProducts(products);
            else
                Log::Warning("Invalid default pricepoints. - Not using them.");
        }
        _storage.Set(DefaultPricePointsVersionKey, version);
        SaveToStorage();
    }

    Factory _factory;
    StorageDictionary _storage;
    // In the order in which they were first added; the catalogue owns them.
    std::vector<std::unique_ptr<TProduct>> _products;
};

}  // namespace kor
