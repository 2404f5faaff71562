#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/BrowserLinks.h"
#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "core/ISceneServices.h"
#include "gameplay/FieldOnlyFlow.h"
#include "gameplay/FieldStart.h"
#include "popups/PopupFlow.h"
#include "popups/PopupPrompts.h"
#include "support/TestLanguage.h"

namespace Orvane {
namespace {

struct NoEvents : IEventLog {
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int) override {}
};

struct NoScenes : ISceneServices {
    void AskQuit(const std::string&, std::function<void()>) override {}
    bool LoadingBlockShown() override { return false; }
    void SceneGone() override {}
};

// A context given every service but those left out: its start-up check names exactly those, in its
// order, and asking for one of them is an error while the others answer.
TEST(GameContext, AMissingServiceIsNamedAtStartUpAndWhenAskedFor) {
    FieldOnlyFlow flow;
    Testing::TestLanguage language;
    NoEvents events;
    PopupPrompts prompts;
    FieldStart start;
    NoScenes scenes;
    PopupFlow skinBox;
    BrowserLinks links;
    struct Case {
        std::set<std::string> leftOut;
        std::string named;  // what Check() says is missing; "" when complete
    };
    const Case cases[] = {
        {{}, ""},
        {{"game flow"}, "game flow"},
        {{"language"}, "language"},
        {{"event log"}, "event log"},
        {{"dialogs", "tracking question"}, "dialogs, tracking question"},
        {{"policy notice", "game start"}, "policy notice, game start"},
        {{"scene services", "links"}, "scene services, links"},
        {{"skin rewards"}, "skin rewards"},
        {{"game flow", "language", "event log", "dialogs", "policy notice", "tracking question", "game start",
          "scene services", "skin rewards", "links"},
         "game flow, language, event log, dialogs, policy notice, tracking question, game start, scene services, "
         "skin rewards, links"},
    };
    for (const Case& c : cases) {
        auto given = [&](const char* name) { return c.leftOut.count(name) == 0; };
        GameContext context;
        if (given("game flow")) context.Flow(flow);
        if (given("language")) context.Language(language);
        if (given("event log")) context.Events(events);
        if (given("dialogs")) context.Dialogs(prompts);
        if (given("policy notice")) context.PolicyNotice(prompts);
        if (given("tracking question")) context.TrackingQuestion(prompts);
        if (given("game start")) context.GameStart(start);
        if (given("scene services")) context.SceneServices(scenes);
        if (given("skin rewards")) context.SkinRewards(skinBox);
        if (given("links")) context.Links(links);
        if (c.named.empty()) {
            EXPECT_NO_THROW(context.Check());
        } else {
            try {
                context.Check();
                ADD_FAILURE() << "no error for " << c.named;
            } catch (const MissingServiceError& e) {
                EXPECT_EQ(std::string(e.what()), "The game context is missing: " + c.named);
            }
        }
        if (given("game flow")) EXPECT_EQ(&context.Flow(), &flow);
        else EXPECT_THROW(context.Flow(), MissingServiceError);
        if (given("language")) EXPECT_EQ(&GameContext::Current().Language(), &language) << "the current context";
        else EXPECT_THROW(GameContext::Current().Language(), MissingServiceError);
        if (!given("event log")) EXPECT_THROW(context.Events(), MissingServiceError);
        if (!given("dialogs")) EXPECT_THROW(context.Dialogs(), MissingServiceError);
        if (!given("policy notice")) EXPECT_THROW(context.PolicyNotice(), MissingServiceError);
        if (!given("tracking question")) EXPECT_THROW(context.TrackingQuestion(), MissingServiceError);
        if (!given("game start")) EXPECT_THROW(context.GameStart(), MissingServiceError);
        if (!given("scene services")) EXPECT_THROW(context.SceneServices(), MissingServiceError);
        if (!given("skin rewards")) EXPECT_THROW(context.SkinRewards(), MissingServiceError);
        if (!given("links")) EXPECT_THROW(context.Links(), MissingServiceError);
    }
}

TEST(GameContext, OneAtATimeAndNoneOutsideARun) {
    EXPECT_FALSE(GameContext::Exists());
    EXPECT_THROW(GameContext::Current(), MissingServiceError);
    {
        GameContext first;
        EXPECT_TRUE(GameContext::Exists());
        EXPECT_EQ(&GameContext::Current(), &first);
        EXPECT_THROW(GameContext second, std::logic_error);
        EXPECT_EQ(&GameContext::Current(), &first) << "the refused one changed nothing";
    }
    EXPECT_FALSE(GameContext::Exists()) << "a context ends with its run";
}

} // namespace
} // namespace Orvane
