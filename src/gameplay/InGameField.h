#pragma once
// The in-game scene's content, built in code: the sandy field with its start area, the field line and
// the goal (trigger volumes tagged "Field" and "Goal"), walls and scenery, the owl totem that watches,
// the runners' pool and frame, the follow camera, the confetti, the game controller and the HUD.
// Tuning lives in resources/SceneData/InGame.json.
#include <string>
#include <vector>

#include "gameplay/CharacterModel.h"
#include "gameplay/Stage.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Scene;
class GameController;
class MainUI;

struct InGameSceneData {
    int playerCount = 100;
    int roundTime = 40;
    std::vector<Stage> stage;
    Vector3 offset{2, 0, 2};
    int defaultCreateCount = 100;
    int expandCreateCount = 20;
    float playerSpeed = CharacterModel::kPlayerSpeed;
    float fieldLineZ = -2;
    float goalLineZ = 52;
    float taggerZ = 75;
    float halfWidth = 22;
    float startAreaNear = -20, startAreaFar = -2;
    Color groundColor = Color::Hex(0xe9cf98);
    Color startColor = Color::Hex(0xd9b97a);
    Color skyColor = Color::Hex(0x8ecdf5);
    Color wallColor = Color::Hex(0xe46f8e);
    Color wallTrimColor = Color::Hex(0xf7d5de);
    Vector3 cameraOffset{0, 8, -10};
    Vector3 cameraLookAhead{0, 2.5f, 6};
    float fieldOfView = 60;
    Color outlineColors[3] = {Color::Hex(0xff2d2d), Color::Hex(0xffffff), Color::Hex(0xffd21a)};

    // resources/SceneData/InGame.json; defaults where it is missing. `--crowd N` (2..SURVIVOR_COUNT) overrides
    // the runner count.
    static InGameSceneData Load();
};

namespace InGameField {
// Builds everything into `scene` (the active scene while its builder runs). Call it from the
// "InGame" scene builder; then call GameReady() once the scene's start-up is done.
void Build(Scene& scene);
// Builds from given data (tests, benchmarks).
void Build(const InGameSceneData& data);
// The benchmark's crowd: the field with `data.playerCount` runners running in a loop over the start
// area, every one in view of a fixed camera (no controller, no bot, no HUD).
void BuildCrowdScenario(const InGameSceneData& data);
// Over the frames since the scenario was built, the fewest runners wholly in the camera's view.
int CrowdScenarioFewestInView();
// The start-up's calls into the game.
void GameReady();
void SetTutorialMode(bool on);
void SetRoundTime(int seconds);
void SetSkinBoxOpenType(int type);
// Registers the character templates ("Prefabs/Runner" and one per skin) once per process, and
// points the tagger lookups at the game data.
void RegisterTemplates();
// The field's one-time work, once per process: the templates and the skin store's thumbnails. Build
// does it when nothing did before; the start-up does it earlier, while the logo shows.
void Prepare();
} // namespace InGameField

} // namespace Orvane
