// The refusal reasons shared by every command: each has a name of its own, the fit test's reasons
// are exactly those the preview shows in red, and every text a view shows for one is in all three
// translation texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "city/commands/CommandReason.h"
#include "localization/Localization.h"

namespace kor {
namespace {

constexpr CommandReason AllReasons[] = {
    CommandReason::Allowed,         CommandReason::OutOfBounds,      CommandReason::Occupied,
    CommandReason::LockedCell,      CommandReason::WrongSurface,     CommandReason::NotMirrorable,
    CommandReason::NotEnoughCurrency, CommandReason::NoCraneAvailable, CommandReason::LastLevel,
    CommandReason::WarehouseFull,   CommandReason::RoadOverBuilding, CommandReason::Busy,
    CommandReason::NotFound,        CommandReason::AlreadyDone,      CommandReason::NotAvailable,
    CommandReason::Indestructible,
};

TEST(CommandReasonTest, NamesAndTheFitTestsReasons) {
    std::set<std::string> names;
    std::set<CommandReason> fit;
    for (CommandReason reason : AllReasons) {
        EXPECT_TRUE(names.insert(std::string(ToString(reason))).second) << ToString(reason);
        if (IsFitRefusal(reason)) fit.insert(reason);
    }
    EXPECT_EQ(fit, (std::set<CommandReason>{CommandReason::OutOfBounds, CommandReason::Occupied, CommandReason::LockedCell,
                                            CommandReason::WrongSurface, CommandReason::NotMirrorable}));
}

TEST(CommandReasonTest, EveryTextShownForAReasonIsInEveryTranslationText) {
    int shown = 0;
    for (const auto* culture : Localization::AvailableCultures()) {
        Localization::TranslationTable table;
        Localization::ReadTranslations(culture->TextAssetName(), table);
        ASSERT_FALSE(table.empty()) << culture->TextAssetName();
        for (CommandReason reason : AllReasons) {
            const std::string key(TranslationKey(reason));
            if (key.empty()) continue;
            ++shown;
            EXPECT_TRUE(table.contains(key) && !table.at(key).empty())
                << "\"" << key << "\" (" << ToString(reason) << ") is missing from " << culture->TextAssetName();
        }
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace kor
