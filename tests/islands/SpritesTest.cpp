// Every kind the shipped configuration can put on an island has its pictures under content/sprites,
// with the size and pivot that content/sprites/README.md promises: the game loads them by name and
// places them by pivot, so a kind added to the configuration without art, or a picture drawn to the
// wrong footprint, shows here rather than as a hole or a misplaced building in the scene.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/PropertiesFile.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/utilities/EnumExtensions.h"
#include "foundation/utilities/EnumNames.h"

namespace kor {
namespace {

namespace fs = std::filesystem;

const fs::path SpritesDir = fs::path(KOR5_CONTENT_DIR) / "sprites";

struct Entry {
    int Width = 0;
    int Height = 0;
    int PivotX = 0;
    int PivotY = 0;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The manifest: "<path> <width> <height> <pivotX> <pivotY>" per line, '#' lines are comments.
std::map<std::string, Entry> ReadManifest() {
    std::map<std::string, Entry> entries;
    std::istringstream lines(ReadText(SpritesDir / "sprites.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        Entry e;
        fields >> path >> e.Width >> e.Height >> e.PivotX >> e.PivotY;
        if (fields) entries[path] = e;
    }
    return entries;
}

// Width and height from a PNG's header; zero when the file is missing or no PNG.
std::array<std::uint32_t, 2> PngSize(const fs::path& path) {
    const std::string bytes = ReadText(path);
    static const std::string Signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.compare(0, 8, Signature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

class SpritesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        _config = std::make_unique<PropertiesFile>(ConfigurationText{_text = ReadText(fs::path(KOR5_CONTENT_DIR) / "kor5.objects.properties")});
        _manifest = ReadManifest();
    }
    static void TearDownTestSuite() { _config.reset(); }

    // The picture is listed, exists, and its file has the listed size.
    static const Entry* Expect(const std::string& path) {
        auto it = _manifest.find(path);
        EXPECT_NE(it, _manifest.end()) << path << " is not in sprites.txt";
        if (it == _manifest.end()) return nullptr;
        const auto size = PngSize(SpritesDir / path);
        EXPECT_EQ(size[0], std::uint32_t(it->second.Width)) << path;
        EXPECT_EQ(size[1], std::uint32_t(it->second.Height)) << path;
        return &it->second;
    }

    static std::vector<std::string> KeysOfType(std::string_view type) { return _config->GetBaseKeysByKeyValue("type", type); }

    static std::string _text;
    static std::unique_ptr<PropertiesFile> _config;
    static std::map<std::string, Entry> _manifest;
};

std::string SpritesTest::_text;
std::unique_ptr<PropertiesFile> SpritesTest::_config;
std::map<std::string, Entry> SpritesTest::_manifest;

// A footprint picture of w x h cells is (w + h) x 100 + 24 px wide with its pivot on the south corner.
void ExpectFootprint(const Entry* e, GridSize size, const std::string& path) {
    if (e == nullptr) return;
    EXPECT_EQ(e->Width, (size.u + size.v) * 100 + 24) << path << " for " << size.ToString();
    EXPECT_EQ(e->PivotX, 12 + 100 * size.u) << path;
    EXPECT_EQ(e->PivotY, e->Height - 12) << path;
    EXPECT_GE(e->Height, (size.u + size.v) * 50 + 24) << path;
}

TEST_F(SpritesTest, EveryBuildingKindHasItsPictureAndConstructionDrawnToItsFootprint) {
    std::size_t kinds = 0;
    for (const char* type : {"residential", "commercial", "community", "decoration", "landmark"}) {
        for (const auto& key : KeysOfType(type)) {
            SCOPED_TRACE(key);
            const GridSize size = GridTileProperties(*_config, key).Size();
            ExpectFootprint(Expect("buildings/" + key + ".png"), size, key);
            ExpectFootprint(Expect("buildings/" + key + "_construction.png"), size, key);
            // The scaffold halves an upgrade stands between, shared by every kind of this footprint.
            const std::string scaffold = "buildings/scaffold_" + std::to_string(size.u) + "x" + std::to_string(size.v);
            ExpectFootprint(Expect(scaffold + "_back.png"), size, key);
            ExpectFootprint(Expect(scaffold + "_front.png"), size, key);
            // One picture per later level: a level for every entry of the upgrade price list.
            std::string_view upgrades;
            if (_config->TryGetValue(key, "upgradeCash", upgrades)) {
                const int levels = upgrades.find_first_not_of("[] ") == std::string_view::npos
                                       ? 0
                                       : 1 + int(std::count(upgrades.begin(), upgrades.end(), ','));
                for (int level = 1; level <= levels; ++level) {
                    ExpectFootprint(Expect("buildings/" + key + "_level" + std::to_string(level) + ".png"), size, key);
                }
            }
            ++kinds;
        }
    }
    EXPECT_GE(kinds, 5u);
}

TEST_F(SpritesTest, EverySceneryAndLandTileHasItsPicture) {
    std::size_t kinds = 0;
    for (const char* type : {"scenery", "expansionSign", "expansionChest", "airshipPlatform"}) {
        for (const auto& key : KeysOfType(type)) {
            SCOPED_TRACE(key);
            ExpectFootprint(Expect("tiles/" + key + ".png"), GridTileProperties(*_config, key).Size(), key);
            ++kinds;
        }
    }
    EXPECT_GE(kinds, 4u);
}

TEST_F(SpritesTest, EveryRoadKindHasAPicturePerNeighbourIndex) {
    const auto roads = KeysOfType("road");
    ASSERT_FALSE(roads.empty());
    for (const auto& key : roads) {
        for (int index = 0; index < 16; ++index) {
            const std::string path = "roads/" + key + "_" + (index < 10 ? "0" : "") + std::to_string(index) + ".png";
            if (const Entry* e = Expect(path)) {
                EXPECT_EQ(e->PivotX, 100) << path;
                EXPECT_EQ(e->PivotY, 140) << path;
            }
        }
    }
}

TEST_F(SpritesTest, EverySurfaceHasItsCellAndEveryLandSurfaceItsShoresAndEdges) {
    for (const auto& member : EnumNames<SurfaceType>::Members) {
        const auto type = static_cast<SurfaceType>(member.Value);
        if (type == SurfaceType::None || type == SurfaceType::AnyTypeOfLand) continue;
        std::string name(member.Name);
        for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(name);
        Expect("surfaces/" + name + ".png");
        for (int variant = 1; variant <= 3; ++variant) Expect("surfaces/" + name + "_v" + std::to_string(variant) + ".png");
        if (!EnumExtensions::IsLand(type)) continue;
        for (int mask = 1; mask < 16; ++mask) {
            Expect("surfaces/" + name + "_shore_" + std::to_string(mask) + ".png");
            Expect("surfaces/" + name + "_edge_" + std::to_string(mask) + ".png");
        }
    }
    Expect("surfaces/water_deep.png");
}

TEST_F(SpritesTest, AgentsHaveAPicturePerHeadingAndIslandsTheirMapPicture) {
    for (const char* agent : {"car", "van", "boat"}) {
        for (int heading = 0; heading < 360; heading += 45) {
            char name[64];
            std::snprintf(name, sizeof name, "agents/%s_%03d.png", agent, heading);
            Expect(name);
        }
    }
    for (const char* agent : {"pedestrian", "pedestrianB"}) {
        for (int heading = 0; heading < 360; heading += 45) {
            for (int frame = 0; frame < 2; ++frame) {
                char name[64];
                std::snprintf(name, sizeof name, "agents/%s_%03d_%d.png", agent, heading, frame);
                Expect(name);
            }
        }
    }
    for (const auto& key : KeysOfType("island")) Expect("worldmap/" + key + ".png");
}

}  // namespace
}  // namespace kor
