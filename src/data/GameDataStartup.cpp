/*
 * Stores two start-up steps with the game manager, one preparing resource loading and one loading
 * the tables; the loads happen when those steps are run, not when they are registered.
 */
#include "data/GameDataStartup.h"

#include "core/GameManager.h"
#include "data/CSVDataManager.h"
#include "data/ResourceLoad.h"
#include "platform/device/Application.h"
#include "platform/engine/Log.h"

namespace Orvane::GameDataStartup {

void Register() {
    GameManager::SetStartupStep(GameManager::StartupStep::AssetCatalog, [] { ResourceLoad::Initialize(); });
    GameManager::SetStartupStep(GameManager::StartupStep::Tables, [] {
        try {
            // If this first load throws, the second is skipped and control goes straight to the
            // quit below.
            CSVDataManager::Instance()->DefaultLoadCSVData();
            CSVDataManager::Instance()->LoadCSVData(false);
        } catch (const std::exception& e) {
            Log::Error(std::string("The game data could not be loaded and the game cannot run: ") + e.what());
            Application::Quit(3);
        }
    });
}

} // namespace Orvane::GameDataStartup
