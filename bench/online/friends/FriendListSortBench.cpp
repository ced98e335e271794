// A friend list of 500 built from the backend's records and sorted by status and then by name in
// the culture's order (one collator per culture, made once): what each refresh of the friend list
// does on the main thread. Target: under 2 ms per list in every language of the game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "online/GSData.h"
#include "online/friends/FriendData.h"
#include "online/friends/FriendList.h"

namespace {

constexpr int FriendCount = 500;

// Names in the scripts the players write them in, with accents and both letter cases.
std::string NameOf(int index) {
    static const char* const Stems[] = {"anna", "Émile", "Bert", "zoë", "Öykü", "Łukasz", "张伟", "李娜",
                                        "سارا", "مهدی", "Yann", "carl", "Dora", "Ingrid", "Ñuño", "olga"};
    return std::string(Stems[index % 16]) + " " + std::to_string(index * 7919 % 1000);
}

std::vector<kor::FriendData> Records() {
    static const char* const Statuses[] = {"Accepted", "Received", "Sent", "Suggested", "Accepted"};
    std::vector<kor::FriendData> records;
    records.reserve(FriendCount);
    for (int i = 0; i < FriendCount; ++i) {
        kor::GSData data;
        data.AddString("UserId", "U" + std::to_string(i));
        data.AddString("DisplayName", NameOf(i));
        data.AddString("FriendCode", "C" + std::to_string(i));
        data.AddNumber("PlayerLevel", std::int64_t{i % 40});
        data.AddNumber("LeaderboardScore", std::int64_t{i * 13});
        data.AddString("Status", Statuses[i % 5]);
        data.AddBoolean("CanVisit", true);
        data.AddBoolean("CanVisitWithUploadables", false);
        data.AddBoolean("CanReceiveGift", i % 3 == 0);
        data.AddBoolean("CanSendGift", true);
        data.AddNumber("RemainingCooldown", 0.0);
        records.emplace_back(&data);
    }
    return records;
}

void BM_FriendListSort(benchmark::State& state) {
    const auto& cultures = kor::Localization::AvailableCultures();
    const auto culture = static_cast<std::size_t>(state.range(0));
    if (culture >= cultures.size()) {
        state.SkipWithError("no such culture");
        return;
    }
    kor::Localization::SetCurrentCulture(cultures[culture]);
    state.SetLabel(cultures[culture]->Identifier());
    const std::vector<kor::FriendData> records = Records();
    for (auto _ : state) {
        kor::FriendList list(records);
        benchmark::DoNotOptimize(list.Friends().data());
    }
}
BENCHMARK(BM_FriendListSort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
