// The remote texts of the start-up wiring: each language reads the text under its own suffix, the
// enum's name in capitals (INDONESIAN, not the Language table's column name).
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/Startup.h"
#include "core/GameManager.h"
#include "data/DataSettings.h"
#include "data/PreferenceDataUtility.h"
#include "localization/LanguageType.h"
#include "platform/net/LocalHttpServer.h"
#include "save/OptionDataManager.h"
#include "support/GameStartupFixture.h"

namespace Orvane {
namespace {

class LanguageSuffix : public Testing::GameStartupTest {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        DataSettings::ContentBaseURL(server.Url("/embertide/live"));
    }
    void Fetch() {
        int successes = 0;
        TaskHandle h = GameManager::Instance()->StartTask(
            PreferenceDataUtility::PreferenceDataLoad([](std::string e) { ADD_FAILURE() << e; }, [&] { ++successes; }));
        // The transfer runs on a worker thread in real time; the cap only guards against a hang.
        for (int i = 0; i < 200000 && h.IsRunning(); ++i) {
            StepFrames(1);
            std::this_thread::yield();
        }
        ASSERT_EQ(successes, 1);
    }
    Testing::LocalHttpServer server;
};

TEST_F(LanguageSuffix, EveryLanguageReadsTheTextUnderItsEnumName) {
    const char* const suffixes[LanguageTypes::Count] = {
        "KOREAN",  "ENGLISH", "JAPANESE", "CHINESESIMPLIFIED", "CHINESETRADITIONAL",
        "INDONESIAN", "PORTUGUESE", "SPANISH", "RUSSIAN", "GERMAN",
        "FRENCH",  "TURKISH", "ITALIAN",  "THAI",              "VIETNAMESE",
    };
    std::string body = "Key,Value\nstring,string\nINSPECT_MESSAGE,common\n";
    for (const char* s : suffixes) body += std::string("INSPECT_MESSAGE_") + s + ",own " + s + "\n";
    // The column name must not be what Indonesian asks for.
    body += "INSPECT_MESSAGE_INDONESIA,column name\n";
    server.Set("/embertide/live/Android/PreferenceData.csv", 200, body);
    ConfigureStartup(AppOptions{});
    Fetch();
    for (int i = 0; i < LanguageTypes::Count; ++i) {
        OptionDataManager::Instance()->LanguageType(static_cast<LanguageType>(i));
        EXPECT_EQ(PreferenceDataUtility::InspectMessage(), std::optional<std::string>(std::string("own ") + suffixes[i]))
            << LanguageTypes::Name(static_cast<LanguageType>(i));
    }
    // A stored value outside the list reads as English.
    OptionDataManager::Instance()->LanguageType(LanguageType::Max);
    EXPECT_EQ(PreferenceDataUtility::InspectMessage(), std::optional<std::string>("own ENGLISH"));
}

} // namespace
} // namespace Orvane
