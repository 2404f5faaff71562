/*
 * Checks how a list of event callbacks behaves when it is run, changed while running, or filled
 * from configured data. The tests mostly share one pattern: handlers append a name to the
 * fixture's string vector, the list is executed, and the vector is compared with the expected
 * order, so both skipped and repeated calls show up. Failures inside handlers are observed through
 * the log, which has to be capturing before the call under test. The later tests build entries
 * from a target and a method name, which needs that method registered by name, and check the
 * numeric conversion of arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"
#include "util/actions/EventDelegateList.h"

namespace Orvane {
namespace {

class ActionList : public Testing::EngineTest {
protected:
    std::vector<std::string> calls;
    // The lambda holds the fixture by pointer and the name by value, so a recorded callback may
    // outlive the string passed in but not the running test.
    EventCallback Record(const std::string& name) {
        return EventCallback([this, name] { calls.push_back(name); });
    }
};

TEST_F(ActionList, OneShotEntryRunsOnceAndLeavesTheOthers) {
    EventDelegateList l;
    l.Add(Record("A"), true);
    l.Add(Record("B"));
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // The one-shot entry has left the list by the end of the first pass, so only B remains and the
    // second pass adds a single "B".
    ASSERT_EQ(l.Count(), 1);
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(ActionList, HandlersThatChangeTheListDoNotMakeOthersSkippedOrRepeated) {
    // Each case: what the first handler does to the list; then who runs in that pass.
    struct Case {
        const char* name;
        int removeWho; // 0 itself, 1 the entry after it, -1 nothing
        bool addNew;
        // Expected order for one pass. Removing B from inside A takes effect at once, giving A, C,
        // while an entry appended by A still runs in the same pass, giving A, B, C, D.
        std::vector<std::string> ran;
    } cases[] = {
        {"removes itself", 0, false, {"A", "B", "C"}},
        {"removes the next one", 1, false, {"A", "C"}},
        {"adds one at the end", -1, true, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        EventDelegateList l;
        // Declared before it is assigned, because the handler captures it by reference and needs
        // its own callback as the key to remove.
        EventCallback a, b = Record("B"), d = Record("D");
        a = EventCallback([&] {
            calls.push_back("A");
            if (c.removeWho == 0) l.Remove(a);
            if (c.removeWho == 1) l.Remove(b);
            if (c.addNew) l.Add(d);
        });
        l.Add(a);
        l.Add(b);
        l.Add(Record("C"));
        l.Execute();
        EXPECT_EQ(calls, c.ran);
    }
}

TEST_F(ActionList, OneShotThatRemovesItselfIsNotRemovedTwice) {
    EventDelegateList l;
    EventCallback a;
    // Two removals compete here: the handler's own and the one due to the one-shot flag. If both
    // took an entry out, B would be lost along with A, so the test expects B and C to run and a
    // final count of 2.
    a = EventCallback([&] {
        calls.push_back("A");
        l.Remove(a);
    });
    l.Add(a, true);
    l.Add(Record("B"));
    l.Add(Record("C"));
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(l.Count(), 2);
}

void Plain() {}
struct Counter {
    int n = 0;
    void Bump() { ++n; }
};

TEST_F(ActionList, TheSameCallbackAddedTwiceIsKeptOnce) {
    EventDelegateList l;
    EventCallback cb = Record("x");
    auto first = l.Add(cb);
    auto second = l.Add(cb, true);
    // Adding a callback that is already present hands back the existing entry, so the flag passed
    // with the second call has no effect.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->oneShot); // the flag of the entry already there stays
    l.Add(&Plain);
    l.Add(&Plain);
    Counter counter;
    l.Add(EventCallback::Bind(&counter, &Counter::Bump));
    l.Add(EventCallback::Bind(&counter, &Counter::Bump));
    // Six additions leave three entries: the recorder, the free function and the bound member. The
    // bound pair matches although each Bind call builds a new object, so the counter is bumped
    // just once.
    EXPECT_EQ(l.Count(), 3);
    l.Execute();
    EXPECT_EQ(counter.n, 1);
    // Two separately written lambdas are two callbacks.
    l.Add([] {});
    l.Add([] {});
    EXPECT_EQ(l.Count(), 5);
    EXPECT_TRUE(l.Remove(EventCallback::Bind(&counter, &Counter::Bump)));
    EXPECT_TRUE(l.Remove(&Plain));
    EXPECT_FALSE(l.Remove(&Plain));
    // Five entries less the two successful removals; the repeated removal of the free function
    // finds nothing and reports false.
    EXPECT_EQ(l.Count(), 3);
}

TEST_F(ActionList, FailingHandlerIsLoggedAndTheNextStillRuns) {
    EventDelegateList l;
    l.Add([] { throw std::runtime_error("button action broke"); });
    // Throwing from inside the catch block attaches the first exception to the new one, which
    // gives the logger a cause to unwrap.
    l.Add([] {
        try {
            throw std::runtime_error("save file missing");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("wrapped"));
        }
    });
    l.Add(Record("after"));
    // Capture has to begin before the pass, since the errors are logged during Execute and not
    // thrown to the caller.
    Log::StartCapture();
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(Log::CapturedContains("button action broke"));
    // A wrapped error shows its cause first, then itself.
    EXPECT_TRUE(Log::CapturedContains("save file missing"));
    EXPECT_TRUE(Log::CapturedContains("wrapped"));
    Log::StopCapture();
}

TEST_F(ActionList, AddingToAMissingListWarnsAndGivesNone) {
    Log::StartCapture();
    auto e = EventDelegateList::Add(nullptr, Record("x"));
    EXPECT_EQ(e, nullptr);
    EXPECT_TRUE(Log::CapturedContains("Attempting to add a callback to a list that's null"));
    Log::StopCapture();
    EXPECT_FALSE(EventDelegateList::Remove(nullptr, Record("x")));
}

TEST_F(ActionList, SetReplacesEverythingAndOperatorsAddAndRemove) {
    EventDelegateList l;
    EventCallback a = Record("A"), b = Record("B");
    l += a;
    l += b;
    // Drops both earlier entries, so neither A nor B is recorded by the pass that follows.
    l.Set(Record("only"));
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    l += a;
    l -= a;
    // Adding and then removing the same callback brings the list back to the single entry from
    // Set, which also puts index 3 out of range below.
    EXPECT_EQ(l.Count(), 1);
    EXPECT_THROW(l[3], std::out_of_range);
    EXPECT_THROW(l.RemoveAt(-1), std::out_of_range);
}

TEST_F(ActionList, EmptySlotsAreSkippedAndValidityNeedsACallableEntry) {
    EventDelegateList l;
    EXPECT_FALSE(l.IsValid());
    l.DirectAdd(nullptr);
    l.DirectAdd(std::make_shared<EventDelegate>());
    // A null slot and an entry without a callback leave the list invalid even though two slots
    // were added; one callable entry is enough to change that.
    EXPECT_FALSE(l.IsValid());
    l.DirectAdd(std::make_shared<EventDelegate>(Record("x")));
    EXPECT_TRUE(l.IsValid());
    l.Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
}

// A scene object whose method is named in the scene data.
class RankLabel : public Component {
public:
    // Joins all three arguments in one string, so a wrong value or order is visible: title "day",
    // rank 7 and highlight true give "day#7!".
    void Show(int rank, std::string title, bool highlight) {
        shown.push_back(title + "#" + std::to_string(rank) + (highlight ? "!" : ""));
    }
    int Best() const { return 7; }
    std::vector<std::string> shown;
};

TEST_F(ActionList, ConfiguredEntryCallsTheNamedMethodWithItsArguments) {
    // The entry and its parameter refer to these members by string, and the registrations tie
    // those strings to the real functions.
    EventDelegate::RegisterMethod<RankLabel>("Show", &RankLabel::Show);
    EventDelegate::RegisterProperty<RankLabel>("Best", &RankLabel::Best);
    GameObject* go = GameObject::Create("Rank");
    auto* label = go->AddComponent<RankLabel>();
    auto rank = std::make_shared<EventDelegateParameter>(label, "Best"); // read at the call
    auto title = std::make_shared<EventDelegateParameter>(ParameterType::STRING, std::string("day"));
    auto flag = std::make_shared<EventDelegateParameter>(ParameterType::BOOL, true);
    auto entry = std::make_shared<EventDelegate>(
        label, "Show", std::vector<std::shared_ptr<EventDelegateParameter>>{rank, title, flag});
    EventDelegateList l;
    l.Add(entry);
    l.Add(entry); // an equal entry is not added again
    // Stops the test here on a wrong count, as the next lines index the first entry.
    ASSERT_EQ(l.Count(), 1);
    EXPECT_NE(l[0], entry); // the list holds its own copy
    EXPECT_TRUE(l.IsValid());
    l.Execute();
    EXPECT_EQ(label->shown, (std::vector<std::string>{"day#7!"}));

    // A method of that name with other arguments does not match.
    auto wrong = std::make_shared<EventDelegate>(label, "Show");
    EXPECT_FALSE(wrong->isValid());

    // Once the target is gone the entry is no longer callable and is skipped.
    Destroy(go);
    // Destruction is given a frame to complete before validity is checked. The last Execute has no
    // recorded result to compare; it must simply return without calling into the destroyed label.
    StepFrames(1);
    EXPECT_FALSE(l.IsValid());
    l.Execute();
}

// A configured number that does not fit the method's integer argument is refused (and logged by the
// list) rather than converted; a fitting one is truncated as usual.
TEST_F(ActionList, NumbersThatDoNotFitAnIntegerArgumentAreRefused) {
    using V = EventDelegateParameter::Value;
    // Truncation goes toward zero, so 2.9 becomes 2, and -128 is accepted as the lowest value of
    // an int8_t.
    EXPECT_EQ(EventDelegate::Convert<int>(V(2.9)), 2);
    EXPECT_EQ(EventDelegate::Convert<int8_t>(V(int64_t{-128})), -128);
    // 3e9 is just an ordinary number but exceeds the int maximum of 2147483647; NaN compares false
    // with any bound, so a range check has to reject it explicitly or by its form.
    for (V v : {V(1e300), V(-1e300), V(std::nan("")), V(3e9)})
        EXPECT_THROW(EventDelegate::Convert<int>(v), std::invalid_argument);
    EXPECT_THROW(EventDelegate::Convert<int8_t>(V(int64_t{300})), std::invalid_argument);
    // A plain cast would turn -1 into 4294967295, so the sign has to be checked before converting.
    EXPECT_THROW(EventDelegate::Convert<uint32_t>(V(int64_t{-1})), std::invalid_argument);
    EXPECT_THROW(EventDelegate::Convert<float>(V(1e300)), std::invalid_argument);
}

} // namespace
} // namespace Orvane
