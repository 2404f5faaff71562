#include <gtest/gtest.h>

#include <map>

#include "services/HouseAdArt.h"

namespace Orvane {
namespace {

// Each ad's scene is a picture, not a flat colour: many colours, none of them most of it, clear
// rounded corners; and the three scenes differ from one another.
TEST(HouseAdArt, EveryCreativeIsItsOwnDrawnScene) {
    std::vector<std::vector<uint8_t>> scenes;
    for (int i = 0; i < HouseAdArt::kCount; ++i) {
        std::vector<uint8_t> px = HouseAdArt::ScenePixels(i);
        ASSERT_EQ(px.size(), static_cast<size_t>(HouseAdArt::kWidth) * HouseAdArt::kHeight * 4);
        std::map<uint32_t, int> colours;
        for (size_t k = 0; k < px.size(); k += 4)
            ++colours[(px[k] >> 4) << 8 | (px[k + 1] >> 4) << 4 | (px[k + 2] >> 4)];
        int largest = 0;
        for (const auto& [c, n] : colours) largest = std::max(largest, n);
        EXPECT_GT(colours.size(), 60u) << "scene " << i;
        EXPECT_LT(largest, HouseAdArt::kWidth * HouseAdArt::kHeight / 3) << "scene " << i;
        EXPECT_EQ(px[3], 0) << "scene " << i << ": top-left corner";
        EXPECT_EQ(px[(static_cast<size_t>(HouseAdArt::kWidth / 2) + HouseAdArt::kWidth * (HouseAdArt::kHeight / 2)) * 4 + 3], 255);
        scenes.push_back(std::move(px));
    }
    for (size_t a = 0; a < scenes.size(); ++a)
        for (size_t b = a + 1; b < scenes.size(); ++b) {
            long diff = 0;
            for (size_t k = 0; k < scenes[a].size(); ++k) diff += std::abs(scenes[a][k] - scenes[b][k]);
            EXPECT_GT(diff / static_cast<long>(scenes[a].size()), 20) << a << " vs " << b;
        }
    EXPECT_EQ(HouseAdArt::Scene(1), HouseAdArt::Scene(1 + HouseAdArt::kCount)) << "painted once, shared";
}

} // namespace
} // namespace Orvane
