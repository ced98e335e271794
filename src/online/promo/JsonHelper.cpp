/*
 * Parses the whole text first, then copies each record's known members into a new game, whose
 * defaults stand where a member cannot be used. Callers must expect two kinds of failure: an
 * exception for broken text and nullopt for another top-level type.
 */
#include "online/promo/JsonHelper.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace kor {

namespace {

void ReadText(const nlohmann::json& record, const char* name, std::string& field) {
    const auto member = record.find(name);
    if (member != record.end() && member->is_string()) field = member->get<std::string>();
}

}  // namespace

std::optional<std::vector<BrightcoGamePtr>> JsonHelper::GetJsonArray(std::string_view text) {
    // The last argument turns the library's own exceptions off; bad text, an empty one included,
    // comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("not valid JSON");
    if (!document.is_array()) return std::nullopt;
    std::vector<BrightcoGamePtr> games;
    for (const nlohmann::json& record : document) {
        auto game = std::make_shared<BrightcoGame>();
        if (record.is_object()) {
            const auto factor = record.find("factor");
            if (factor != record.end() && factor->is_number_integer()) {
                const auto value = factor->get<long long>();
                // Clamped before the narrowing to int: 2500000 becomes 1000000. A factor of 2.5 is
                // no integer and keeps the default.
                game->factor = value > 1'000'000 ? 1'000'000 : (value < -1'000'000 ? -1'000'000 : static_cast<int>(value));
            }
            ReadText(record, "packageName", game->packageName);
            ReadText(record, "displayName", game->displayName);
            ReadText(record, "appIconUrl", game->appIconUrl);
            ReadText(record, "largeImageUrl", game->largeImageUrl);
            ReadText(record, "bannerUrl", game->bannerUrl);
            ReadText(record, "downloadUrl", game->downloadUrl);
            ReadText(record, "appId", game->appId);
            ReadText(record, "productId", game->productId);
        }
        // An entry that is no object is still added, with default fields, so [5, {}] gives two
        // games.
        games.push_back(std::move(game));
    }
    return games;
}

}  // namespace kor
