// The four leaderboards: global and by country, each as a top list and as a list around the player.
#pragma once

namespace kor {

enum class LeaderboardType { GlobalTop = 0, GlobalAround = 1, CountryTop = 2, CountryAround = 3 };

}  // namespace kor
