/*
 * Pins down the experience curves that migration steps 3, 4 and 12 read. Two helpers compare
 * neighbouring entries and return the indices they find, so a failed check prints where a table
 * went wrong. The tests fix the sizes, end values, flat spots and shared stretches of the tables,
 * then compare the curves each step exposes with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "foundation/migrations/GameMigratorVersion12.h"
#include "foundation/migrations/GameMigratorVersion3.h"
#include "foundation/migrations/GameMigratorVersion4.h"
#include "foundation/migrations/MigrationExperienceTables.h"

namespace {

using kor::MigrationExperienceTables;

// Starts at 1 because each entry is compared with the one before it: {0, 5, 3} gives {2}. Equal
// neighbours are not reported, so an empty result means the table never falls, not that it always
// rises.
template <class T, std::size_t N>
std::vector<std::size_t> DecreasingAt(const std::array<T, N>& table) {
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i < N; ++i)
        if (table[i] < table[i - 1]) at.push_back(i);
    return at;
}

// The indices i with table[i] == table[i - 1].
template <class T, std::size_t N>
std::vector<std::size_t> EqualNeighbours(const std::array<T, N>& table) {
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i < N; ++i)
        if (table[i] == table[i - 1]) at.push_back(i);
    return at;
}

TEST(MigrationExperienceTables, CurvesStartAtZeroAndNeverDecrease) {
    EXPECT_EQ(MigrationExperienceTables::A.size(), 100u);
    EXPECT_EQ(MigrationExperienceTables::B.size(), 100u);
    EXPECT_EQ(MigrationExperienceTables::C.size(), 150u);
    EXPECT_EQ(MigrationExperienceTables::D.size(), 150u);
    EXPECT_EQ(MigrationExperienceTables::B[0], 0);
    EXPECT_EQ(MigrationExperienceTables::C[0], 0);
    EXPECT_EQ(MigrationExperienceTables::D[0], 0);
    EXPECT_TRUE(DecreasingAt(MigrationExperienceTables::A).empty());
    EXPECT_TRUE(DecreasingAt(MigrationExperienceTables::B).empty());
    EXPECT_TRUE(DecreasingAt(MigrationExperienceTables::C).empty());
    EXPECT_TRUE(DecreasingAt(MigrationExperienceTables::D).empty());
}

TEST(MigrationExperienceTables, LevelsThatNeedNoExperienceAreExactlyTheKnownOnes) {
    // Index 52 means B[52] == B[51]. A run of indices is one longer flat stretch: 144, 145 and 146
    // in C mean that C[143] to C[146] are all equal.
    EXPECT_EQ(EqualNeighbours(MigrationExperienceTables::B), (std::vector<std::size_t>{52, 90, 92, 94, 97, 99}));
    EXPECT_EQ(EqualNeighbours(MigrationExperienceTables::C),
              (std::vector<std::size_t>{82, 85, 89, 144, 145, 146, 148, 149}));
    EXPECT_TRUE(EqualNeighbours(MigrationExperienceTables::D).empty());
}

TEST(MigrationExperienceTables, SharedStretchesAndEnds) {
    // A is B shifted by one: A[0] matches B[1] and A[11] matches B[12]. Since B rises from its
    // leading zero at index 1, A[0] is above zero.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(MigrationExperienceTables::A[i], MigrationExperienceTables::B[i + 1]) << "index " << i;
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(MigrationExperienceTables::C[i], MigrationExperienceTables::D[i]) << "index " << i;
    EXPECT_EQ(MigrationExperienceTables::C[9], 5000);
    EXPECT_NE(MigrationExperienceTables::C[10], MigrationExperienceTables::D[10]);
    EXPECT_EQ(MigrationExperienceTables::A[99], 39723);
    EXPECT_EQ(MigrationExperienceTables::B[99], 16000000);
    EXPECT_EQ(MigrationExperienceTables::C[149], 1100000000);
    EXPECT_EQ(MigrationExperienceTables::D[149], 1110000000);
}

TEST(MigrationExperienceTables, EachStepSeesItsOwnCurves) {
    using kor::GameMigratorVersion12;
    using kor::GameMigratorVersion3;
    using kor::GameMigratorVersion4;
    // The size is compared first, so std::equal reads no more than count entries of the table. A
    // curve may be a prefix: step 4 exposes 100 of the 150 entries of C.
    auto same = [](auto view, const auto& table, std::size_t count) {
        return view.size() == count && std::equal(view.begin(), view.end(), table.begin());
    };
    EXPECT_TRUE(same(GameMigratorVersion3::OldBaseXPPerLevel, MigrationExperienceTables::A, 100));
    EXPECT_TRUE(same(GameMigratorVersion3::NewXPPerLevel, MigrationExperienceTables::B, 100));
    EXPECT_TRUE(same(GameMigratorVersion4::OldXPPerLevel, MigrationExperienceTables::B, 100));
    EXPECT_TRUE(same(GameMigratorVersion4::NewXPPerLevel, MigrationExperienceTables::C, 100));
    EXPECT_EQ(GameMigratorVersion4::NewXPPerLevel[99], 270000000) << "the first 100 entries of C";
    EXPECT_TRUE(same(GameMigratorVersion12::OldXpPerLevel, MigrationExperienceTables::C, 150));
    EXPECT_TRUE(same(GameMigratorVersion12::NewXpPerLevel, MigrationExperienceTables::D, 150));
}

}  // namespace
