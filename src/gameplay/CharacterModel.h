#pragma once
// The low-poly humanoid rig every figure shares: hips, torso, head and jointed arms and legs as rigid
// parts, built in code. A look (colours, hair or hat, accessory, gender) dresses it; the computer
// runners draw theirs from a palette of casual clothes, the skins read theirs from a data file each.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Orvane {

struct CharacterLook {
    std::string name;
    bool female = false;
    Color skin = Color::Hex(0xf1c27d);
    Color shirt = Color::Hex(0x3b82f6);
    Color pants = Color::Hex(0x1f2937);
    Color shoes = Color::Hex(0x111111);
    Color hair = Color::Hex(0x2b1d14);
    std::string hairStyle = "short";  // short, long, bun, spiky, bald, cap, beanie, tophat, crown, helmet
    Color hatColor = Color::Hex(0xef4444);
    std::string accessory = "none";   // none, glasses, backpack, scarf, headphones, cape, mask
    Color accessoryColor = Color::Hex(0x111827);
    std::string outfit = "tee";       // tee, hoodie, overalls, jacket, stripes, shorts, dress
    // Loads "Prefabs/<name>" (a JSON file); nullopt when missing or malformed.
    static std::optional<CharacterLook> Load(const std::string& name);
    // What stands in for a skin whose data cannot be loaded (a bad or missing file name in the
    // skin table): a plain figure in a loud colour, so that the fault shows and the game goes on.
    static CharacterLook Placeholder(const std::string& name);
};

namespace CharacterModel {
// The speed the player's character runs at (units per second).
constexpr float kPlayerSpeed = 5.5f;
// A player character of the given look: one head, outlined in the player's colour.
GameObject* BuildPlayer(const CharacterLook& look, Transform* parent);
// A computer runner: four or more head variants and casual clothes mixed from the palette.
GameObject* BuildRunner(Transform* parent);
// A figure without gameplay (for popups and thumbnails), playing the "Win" dance when asked.
GameObject* BuildDisplay(const CharacterLook& look, Transform* parent);
// Registers "Prefabs/Runner" and one "Prefabs/<ThumbnailFileName>" per skin name (a placeholder
// figure, logged, when the name has no loadable data file).
void RegisterTemplates(const std::vector<std::string>& skinNames);
// The casual-clothes palette of the crowd.
const std::vector<Color>& ClothesPalette();
int RunnerHeadVariantCount();
} // namespace CharacterModel

} // namespace Orvane
