/*
 * Fetches the preference and review control tables over HTTP and checks what the static lookups
 * answer afterwards. A test gives the local server a status and body for a path, runs a fetch as a
 * task by stepping frames until it ends, then asks the lookups. Loaded rows outlive the fetch, so
 * several tests load a good table first and then show whether a second fetch replaces or keeps it.
 * Errors and successes come back through callbacks that fill the fixture's fields.
 */
#include "core/GameContext.h"
#include "support/RunServices.h"
#include "support/TestLanguage.h"
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "data/DataSettings.h"
#include "data/PreferenceDataUtility.h"
#include "data/RemoteFixture.h"
#include "data/ReviewControlUtility.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

class RemoteFiles : public Testing::RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        // The MIN_VERSION and TEST_VERSION rows are compared with this version; a test that needs
        // another one sets it itself.
        DataSettings::ApplicationVersion("1.2.0");
        context.Language(texts);
    }
    // Runs one preference fetch to its end.
    void FetchPreferences() {
        // Cleared for each fetch, so the checks after a second fetch see its outcome alone.
        errors.clear();
        successes = 0;
        TaskHandle h = GameManager::Instance()->StartTask(PreferenceDataUtility::PreferenceDataLoad(
            [this](std::string e) { errors.push_back(std::move(e)); }, [this] { ++successes; }));
        // The callbacks write into this fixture, so the task has to end before the test reads the
        // fields. A failed ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }));
    }
    void FetchReview() {
        errors.clear();
        TaskHandle h = GameManager::Instance()->StartTask(ReviewControlUtility::ReviewControlDataLoad(
            [this](std::string e) { errors.push_back(std::move(e)); }));
        ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }));
    }
    const std::string prefPath = "/embertide/live/Android/PreferenceData.csv";
    const std::string reviewPath = "/embertide/live/Android/ReviewControlData.csv";
    std::vector<std::string> errors;
    int successes = 0;
    GameContext context;
    Testing::RunServices services{context};
    Testing::TestLanguage texts;
    // An alias into texts, so it must be declared after it. Assigning it switches the language the
    // message lookups use.
    std::string& language = texts.name;
};

TEST_F(RemoteFiles, BeforeAnyFetchEveryAnswerIsEmpty) {
    EXPECT_FALSE(PreferenceDataUtility::IsInspect());
    EXPECT_FALSE(PreferenceDataUtility::IsLiveAD());
    EXPECT_FALSE(PreferenceDataUtility::IsUnderVersion());
    EXPECT_FALSE(ReviewControlUtility::IsTestEnverment());
    // These three return optionals: before a fetch there is no value, which is not the same as an
    // empty text.
    EXPECT_FALSE(PreferenceDataUtility::InspectMessage());
    EXPECT_FALSE(PreferenceDataUtility::NewVersionMessage());
    EXPECT_FALSE(PreferenceDataUtility::MarketUrl());
    EXPECT_EQ(PreferenceDataUtility::GetValue<int>("ANY"), 0);
}

TEST_F(RemoteFiles, SuccessfulFetchFillsTheLookups) {
    // The first row names the columns and the second their types, so data starts at the third.
    // INSPECT is written True and AD_LIVESERVICE true; both must count as set.
    server.Set(prefPath, 200,
               "Key,Value\nstring,string\nINSPECT,True\nINSPECT_MESSAGE,Down for maintenance\n"
               "INSPECT_MESSAGE_KOREAN,점검 중\nMIN_VERSION,1.2.0\nAD_LIVESERVICE,true\n"
               "MARKET_URL_ANDROID,https://store.test/a\nMARKET_URL_IOS,https://store.test/"
               "i\nNEW_VERSION_MSG_ENGLISH,\n"
               "NEW_VERSION_MSG,Update please\nLINE,a\\nb\n");
    FetchPreferences();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(PreferenceDataUtility::IsInspect());
    EXPECT_TRUE(PreferenceDataUtility::IsLiveAD());
    EXPECT_FALSE(PreferenceDataUtility::IsUnderVersion()); // equal is not under
    EXPECT_EQ(PreferenceDataUtility::InspectMessage(), std::optional<std::string>("Down for maintenance"));
    // The own-language key is the common key plus the language name in capitals, here
    // INSPECT_MESSAGE_KOREAN.
    language = "Korean";
    EXPECT_EQ(PreferenceDataUtility::InspectMessage(), std::optional<std::string>("점검 중"));
    language = "Thai";  // no text of its own: the common one
    EXPECT_EQ(PreferenceDataUtility::InspectMessage(), std::optional<std::string>("Down for maintenance"));
    language = "English";
    // An empty own-language text falls back to the common one.
    EXPECT_EQ(PreferenceDataUtility::NewVersionMessage(), std::optional<std::string>("Update please"));
    EXPECT_EQ(PreferenceDataUtility::MarketUrl(), std::optional<std::string>("https://store.test/a"));
    EXPECT_EQ(PreferenceDataUtility::GetValue<std::string>("LINE"), "a\\nb"); // kept as written here
}

TEST_F(RemoteFiles, VersionsCompareCharacterByCharacter) {
    server.Set(prefPath, 200, "Key,Value\nstring,string\nMIN_VERSION,1.9.0\n");
    // 1.10.0 and 1.9.0 first differ in the third character, 1 against 9, so 1.10.0 counts as the
    // lower version. 2.0 is settled by its first character.
    DataSettings::ApplicationVersion("1.10.0");
    FetchPreferences();
    EXPECT_TRUE(PreferenceDataUtility::IsUnderVersion());
    DataSettings::ApplicationVersion("2.0");
    EXPECT_FALSE(PreferenceDataUtility::IsUnderVersion());
}

TEST_F(RemoteFiles, TransportFailureReportsAndKeepsValues) {
    server.Set(prefPath, 200, "Key,Value\nstring,string\nINSPECT,true\n");
    FetchPreferences();
    ASSERT_TRUE(PreferenceDataUtility::IsInspect());
    // Nothing listens on this port, so no reply comes at all, unlike an error status that carries
    // a body.
    DataSettings::ContentBaseURL("http://127.0.0.1:" + std::to_string(Testing::UnusedPort()) +
                                 "/embertide/live");
    FetchPreferences();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
    EXPECT_NE(errors[0], "data is null or empty");
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(PreferenceDataUtility::IsInspect());
}

TEST_F(RemoteFiles, EmptyBodyReportsAndKeepsValues) {
    server.Set(prefPath, 200, "Key,Value\nstring,string\nINSPECT,true\n");
    FetchPreferences();
    server.Set(prefPath, 200, "");
    FetchPreferences();
    EXPECT_EQ(errors, std::vector<std::string>{"data is null or empty"});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(PreferenceDataUtility::IsInspect());
}

TEST_F(RemoteFiles, BodyThatIsNotATableIsLoggedAndKeepsValues) {
    server.Set(prefPath, 200, "Key,Value\nstring,string\nINSPECT,true\n");
    FetchPreferences();
    Log::StartCapture();
    // The first body has one type for two columns, the second holds key A twice. Neither callback
    // runs for them, so the log is the only sign.
    for (const char* body : {"Key,Value\nstring\nA,1\n", "Key,Value\nstring,string\nA,1\nA,2\n"}) {
        server.Set(prefPath, 200, body);
        FetchPreferences();
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(successes, 0);
        EXPECT_TRUE(PreferenceDataUtility::IsInspect()) << body;
    }
    EXPECT_TRUE(Log::CapturedContains("is not a valid table"));
}

TEST_F(RemoteFiles, ErrorStatusBodyIsParsedLikeAFile) {
    // The status does not decide: a 503 that carries a table loads like a 200.
    server.Set(prefPath, 503, "Key,Value\nstring,string\nINSPECT,true\n");
    FetchPreferences();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(PreferenceDataUtility::IsInspect());
}

TEST_F(RemoteFiles, SecondFetchReplacesTheWholeDictionary) {
    server.Set(reviewPath, 200, "Key,Value\nstring,string\nTEST_VERSION,1.2.0\nNOTE,x\n");
    FetchReview();
    EXPECT_TRUE(ReviewControlUtility::IsTestEnverment());
    // Without TEST_VERSION the answer turns false, and the count of 1 below shows that old rows
    // are dropped, not merged.
    server.Set(reviewPath, 200, "Key,Value\nstring,string\nNOTE,y\n");
    FetchReview();
    EXPECT_FALSE(ReviewControlUtility::IsTestEnverment());
    EXPECT_EQ(ReviewControlUtility::GetValue<std::string>("NOTE"), "y");
    EXPECT_EQ(ReviewControlUtility::ReviewCtrlData().Count(), 1u);
}

TEST_F(RemoteFiles, ReviewTextsTurnBackslashNIntoLineBreaks) {
    // The served MSG has a backslash and an n in the middle and a lone backslash at its end. The
    // pair becomes a line break, the lone one stays.
    server.Set(reviewPath, 200, "Key,Value\nstring,string\nMSG,first\\nsecond\\\n");
    FetchReview();
    EXPECT_EQ(ReviewControlUtility::GetValue<std::string>("MSG"), "first\nsecond\\");
    EXPECT_EQ(ReviewControlUtility::GetValue<int>("MSG_ABSENT"), 0);
}

} // namespace
} // namespace Orvane
