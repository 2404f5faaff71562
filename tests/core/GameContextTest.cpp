/*
 * Checks the context that hands out the game's services and owns its kept state. Services are
 * given to it through setters and read back through getters of the same name; Check() reports the
 * ones not given, and a getter for one of them throws. Building a context makes it the current one
 * until it is destroyed, and a second cannot be built meanwhile, so tests scope their contexts
 * with blocks. Objects made through Own<T>() live and die with the context.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/BrowserLinks.h"
#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "core/ISceneServices.h"
#include "gameplay/FieldOnlyFlow.h"
#include "gameplay/FieldStart.h"
#include "popups/PopupFlow.h"
#include "popups/PopupPrompts.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "audio/GameAudio.h"
#include "save/GameSaves.h"
#include "ui/DeviceScreen.h"
#include "support/TestLanguage.h"

namespace Orvane {
namespace {

// Does nothing: the tests care whether a log was given, not what it receives.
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
    // The services stand outside the loop and so outlive the contexts built in it, which must hand
    // back these same objects.
    FieldOnlyFlow flow;
    Testing::TestLanguage language;
    NoEvents events;
    PopupPrompts prompts;
    FieldStart start;
    NoScenes scenes;
    PopupFlow skinBox;
    BrowserLinks links;
    GameSaves saves;
    SaveFailureNotice saveNotice;
    GameAudio sound;
    DeviceScreen screen;
    struct Case {
        std::set<std::string> leftOut;
        std::string named;  // what Check() says is missing; "" when complete
    };
    // leftOut is a sorted set, while named follows the order of Check(). For {"screen", "sound"}
    // the set yields screen first, yet the message must read "sound, screen".
    const Case cases[] = {
        {{}, ""},
        {{"game flow"}, "game flow"},
        {{"language"}, "language"},
        {{"event log"}, "event log"},
        {{"dialogs", "tracking question"}, "dialogs, tracking question"},
        {{"policy notice", "game start"}, "policy notice, game start"},
        {{"scene services", "links"}, "scene services, links"},
        {{"skin rewards"}, "skin rewards"},
        {{"saves"}, "saves"},
        {{"save failure notice", "language"}, "language, save failure notice"},
        {{"screen", "sound"}, "sound, screen"},
        {{"game flow", "language", "event log", "dialogs", "policy notice", "tracking question", "game start",
          "scene services", "skin rewards", "links", "saves", "save failure notice", "sound", "screen"},
         "game flow, language, event log, dialogs, policy notice, tracking question, game start, scene services, "
         "skin rewards, links, saves, save failure notice, sound, screen"},
    };
    for (const Case& c : cases) {
        // The names must match the strings in leftOut exactly: a misspelt one there would leave
        // nothing out, and the case would fail at Check().
        auto given = [&](const char* name) { return c.leftOut.count(name) == 0; };
        // One context per pass: it is destroyed at the end of the loop body, without which the
        // next pass could not build its own.
        GameContext context;
        if (given("game flow")) context.Flow(flow);
        if (given("language")) context.Language(language);
        if (given("event log")) context.Events(events);
        // One prompts object fills three slots, which are still tracked apart: with dialogs and
        // tracking question left out, policy notice is given and must not be named.
        if (given("dialogs")) context.Dialogs(prompts);
        if (given("policy notice")) context.PolicyNotice(prompts);
        if (given("tracking question")) context.TrackingQuestion(prompts);
        if (given("game start")) context.GameStart(start);
        if (given("scene services")) context.SceneServices(scenes);
        if (given("skin rewards")) context.SkinRewards(skinBox);
        if (given("links")) context.Links(links);
        if (given("saves")) context.Saves(saves);
        if (given("save failure notice")) context.SaveNotice(saveNotice);
        if (given("sound")) context.Sound(sound);
        if (given("screen")) context.Screen(screen);
        if (c.named.empty()) {
            EXPECT_NO_THROW(context.Check());
        } else {
            // A plain try block is used because the message is compared too, not just the
            // exception type.
            try {
                context.Check();
                ADD_FAILURE() << "no error for " << c.named;
            } catch (const MissingServiceError& e) {
                EXPECT_EQ(std::string(e.what()), "The game context is missing: " + c.named);
            }
        }
        // Comparing addresses shows that the getter returns the given object and not a copy.
        if (given("game flow")) EXPECT_EQ(&context.Flow(), &flow);
        else EXPECT_THROW(context.Flow(), MissingServiceError);
        // Reads through Current() to show also that this pass's context has registered itself in
        // place of the previous one.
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
        if (given("saves")) EXPECT_EQ(&context.Saves(), &saves);
        else EXPECT_THROW(context.Saves(), MissingServiceError);
        if (!given("save failure notice")) EXPECT_THROW(context.SaveNotice(), MissingServiceError);
        if (given("sound")) EXPECT_EQ(&context.Sound(), &sound);
        else EXPECT_THROW(context.Sound(), MissingServiceError);
        if (given("screen")) EXPECT_EQ(&context.Screen(), &screen);
        else EXPECT_THROW(context.Screen(), MissingServiceError);
    }
}

TEST(GameContext, OneAtATimeAndNoneOutsideARun) {
    EXPECT_FALSE(GameContext::Exists());
    EXPECT_THROW(GameContext::Current(), MissingServiceError);
    {
        GameContext first;
        EXPECT_TRUE(GameContext::Exists());
        EXPECT_EQ(&GameContext::Current(), &first);
        // The constructor throws, so no destructor runs for second and nothing can unregister
        // first.
        EXPECT_THROW(GameContext second, std::logic_error);
        EXPECT_EQ(&GameContext::Current(), &first) << "the refused one changed nothing";
    }
    EXPECT_FALSE(GameContext::Exists()) << "a context ends with its run";
}

// What the game keeps between frames is made once per context, on first use, and goes with it, last
// made first; the next context starts without it.
TEST(GameContext, KeptStateIsMadeOncePerContextAndGoesWithItLastMadeFirst) {
    // Static because members of a local struct cannot use the function's ordinary locals; it also
    // outlives the contexts here, whose destruction still writes to it.
    static std::vector<std::string> log;
    struct Kept {
        std::string name;
        explicit Kept(std::string n) : name(std::move(n)) { log.push_back("make " + name); }
        ~Kept() { log.push_back("drop " + name); }
    };
    struct Tables : Kept {
        Tables() : Kept("tables") {}
        int loads = 0;
    };
    struct Fonts : Kept {
        Fonts() : Kept("fonts") {}
    };
    // A static keeps its entries if the test is repeated in one process.
    log.clear();
    {
        GameContext context;
        // The 3 marks this instance: a Tables built anew would read 0 below.
        context.Own<Tables>().loads = 3;
        context.Own<Fonts>();
        EXPECT_EQ(&context.Own<Tables>(), &context.Own<Tables>());
        EXPECT_EQ(context.Own<Tables>().loads, 3);
        EXPECT_EQ(log, (std::vector<std::string>{"make tables", "make fonts"}));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"make tables", "make fonts", "drop fonts", "drop tables"}));
    GameContext next;
    EXPECT_EQ(next.Own<Tables>().loads, 0) << "a new context starts clean";
}

} // namespace
} // namespace Orvane
