// Subsystems that join or leave while the engine walks them (a click that starts a service, the
// first save hooking its writer in) neither skip nor repeat anyone in that walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace Orvane {
namespace {

struct Probe : EngineSubsystem {
    Probe(std::string n, int o, std::vector<std::string>& l) : name(std::move(n)), order(o), log(l) {}
    int Order() const override { return order; }
    void OnInput() override {
        log.push_back(name);
        if (auto f = std::exchange(once, nullptr)) f();
    }
    std::string name;
    int order;
    std::vector<std::string>& log;
    std::function<void()> once;
};

class Subsystems : public Testing::EngineTest {};

TEST_F(Subsystems, JoinAfterTheWalkTheyWereAddedInAndLeaveAtOnce) {
    std::vector<std::string> log;
    Probe a("a", 0, log), b("b", 10, log), c("c", 20, log), first("first", -5, log);
    E().AddSubsystem(&a);
    E().AddSubsystem(&b);
    E().AddSubsystem(&c);
    a.once = [&] {
        E().AddSubsystem(&first);
        E().AddSubsystem(&first);
        EXPECT_EQ(E().FindSubsystem<Probe>([&](Probe* p) { return p == &first; }), &first) << "found while it waits";
        E().RemoveSubsystem(&b);
    };
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a", "c"})) << "in order, once each";
    E().RemoveSubsystem(&first);
    E().RemoveSubsystem(&a);
    E().RemoveSubsystem(&c);
}

} // namespace
} // namespace Orvane
