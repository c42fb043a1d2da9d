// The event bus: call order and repeats, removal of the very same listener, the bus's errors and
// the state they leave, the continuation fallback, listeners that change the list while a
// broadcast runs, listeners whose owner was destroyed, and the scene catching a throwing hook.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "managers/EventManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace {

using Strings = std::vector<std::string>;

// Records each call as "label:What"; `then` runs after OnPlain, for listeners that act on the
// bus while it broadcasts.
class Listener : public engine::Component {
public:
    std::string label;
    // Not owned. MakeListener points it at the fixture's log, and Note dereferences it without a
    // check, so it must be set before a handler that records is called.
    Strings* log = nullptr;
    std::function<void()> then;
    // Empty until OnShow has run, so tests may dereference it only after a broadcast has reached
    // this listener.
    std::optional<CallBack<>> heldContinuation;

    // The call is recorded before `then` acts, so the log keeps the true order even when `then`
    // changes the bus.
    void OnPlain() {
        Note("Plain");
        if (then) then();
    }
    void OnOther() { Note("Other"); }
    void OnHp(int amount) { Note("Hp(" + std::to_string(amount) + ")"); }
    // Keeps the continuation without running it, which lets a test decide when, or whether, the
    // rest of the sequence goes on.
    void OnShow(CallBack<> next) {
        Note("Show");
        heldContinuation = std::move(next);
    }
    // Throws without recording anything, so an empty log after a broadcast means that no later
    // listener ran.
    void OnThrow() { throw std::runtime_error("listener failed"); }

private:
    void Note(const std::string& what) { log->push_back(label + ":" + what); }
};

// Broadcasts an int to an id whose listeners take nothing, every frame.
class WrongBroadcaster : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the broadcast, because the broadcast throws and leaves Update at that
        // point.
        ++updates;
        EventManager::Broadcast<int>(EventID::Celebrate, 1);
    }
};

enum class EventBusTestSkin { Red, Blue };
// Registers names for the enumeration, which the type naming test expects to find in the bus's
// messages. NamedByHand below is instead given its name at run time through SetTypeName.
SILK_ENUM(EventBusTestSkin, {{"Red", 0}, {"Blue", 1}});
struct NamedByHand {};
struct Marker {};

// The bus is used through static calls and so outlives a fixture. A listener left behind by one
// test would still be listed when the next test uses the same id.
class EventManagerTest : public ::testing::Test {
protected:
    // Each test removes what it adds. When one fails before it gets there, the scene's end
    // destroys the owners, and the bus drops their listeners at the next use of the id.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
    }

    // Gives the listener a scene object of its own, named after the label, so destroying one
    // listener's owner leaves the others alone.
    Listener* MakeListener(const std::string& label) {
        auto* l = scene.CreateObject(label)->AddComponent<Listener>();
        l->label = label;
        l->log = &log;
        return l;
    }
    // Destroy alone is not enough: the tick makes it take effect. The pointer passed in must not
    // be used after this returns.
    void DestroyNow(Listener* l) {
        engine::Scene::Destroy(&l->gameObject());
        scene.Tick(1.0f / 60.0f);
    }
    // The message of the EventBusError `fn` throws.
    static std::string ErrorOf(const std::function<void()>& fn) {
        // Only EventBusError is turned into text. Any other exception passes through and fails the
        // test, so a listener's own error cannot be mistaken for a refusal by the bus.
        try {
            fn();
        } catch (const EventBusError& e) {
            return e.what();
        }
        return "(no error)";
    }
    // The name the bus gives CallBack<A...>, read from its adding error.
    template <class... A>
    std::string NameOf() {
        // Provokes a type mismatch on purpose: CallBack<A...> is stored first, then a
        // CallBack<Marker> is offered, and the refusal names the stored type. Marker serves for
        // nothing else, so the two types differ for all the argument lists asked for here.
        engine::SceneObject* owner = scene.CreateObject("owner");
        CallBack<A...> stored(*owner, [](A...) {});
        EventManager::AddListener(EventID::LevelNumChanger, stored);
        std::string message = ErrorOf([&] {
            EventManager::AddListener(EventID::LevelNumChanger,
                                      CallBack<Marker>(*owner, [](Marker) {}));
        });
        // Leaves the id without an entry, so the next NameOf call can store a different type under
        // it.
        EventManager::RemoveListener(EventID::LevelNumChanger, stored);
        // The two markers enclose the stored type's name: from "委托是CallBack<int>，要添加" the function
        // returns "CallBack<int>".
        const std::string from = "委托是", to = "，要添加";
        size_t begin = message.find(from);
        size_t end = message.find(to);
        // Without both markers the whole message is returned, so the failing comparison shows what
        // the bus really said.
        if (begin == std::string::npos || end == std::string::npos) return message;
        begin += from.size();
        return message.substr(begin, end - begin);
    }

    Strings log;  // before the scene, which outlives it otherwise
    engine::Scene scene;
};

}  // namespace

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithTheSameArgument) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnHp));
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack(b, &Listener::OnHp));

    EventManager::Broadcast<int>(EventID::PlayerReduceHp, 2);
    EXPECT_EQ(log, (Strings{"a:Hp(2)", "b:Hp(2)"}));

    // The CallBack is built anew for the removal. Receiver and method together identify a
    // listener, so nothing has to be kept from the time it was added.
    EventManager::RemoveListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnHp));
    EventManager::RemoveListener(EventID::PlayerReduceHp, CallBack(b, &Listener::OnHp));
    log.clear();
    EventManager::Broadcast<int>(EventID::PlayerReduceHp, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, AddingTwiceRunsTwiceAndRemovingTakesTheLastOccurrence) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    const EventID id = EventID::Celebrate;
    EventManager::AddListener(id, CallBack(a, &Listener::OnPlain));
    EventManager::AddListener(id, CallBack(b, &Listener::OnPlain));
    EventManager::AddListener(id, CallBack(a, &Listener::OnPlain));
    EventManager::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a:Plain", "b:Plain", "a:Plain"}));

    // The list is a, b, a. Taking the last match leaves a, b; taking the first would leave b, a,
    // which the next broadcast would reveal.
    EventManager::RemoveListener(id, CallBack(a, &Listener::OnPlain));
    log.clear();
    EventManager::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a:Plain", "b:Plain"}));

    // Emptying the list deletes the entry, so one more removal finds no event code.
    EventManager::RemoveListener(id, CallBack(a, &Listener::OnPlain));
    EventManager::RemoveListener(id, CallBack(b, &Listener::OnPlain));
    EXPECT_EQ(ErrorOf([&] { EventManager::RemoveListener(id, CallBack(b, &Listener::OnPlain)); }),
              "移除监听错误：没有事件码Celebrate");
}

TEST_F(EventManagerTest, RemovingACallBackThatIsNotListedChangesNothing) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    const EventID id = EventID::PlayerSkill;
    int freeRuns = 0;
    // Kept in a variable because a free callable has no receiver and method to be recognised by;
    // only copies of this object match it when removing.
    CallBack<> freeCallBack(*a, [&] { ++freeRuns; });
    EventManager::AddListener(id, CallBack(a, &Listener::OnPlain));
    EventManager::AddListener(id, freeCallBack);

    // Each entry agrees with a listed CallBack in all but one respect. The last has the same owner
    // and the same body as freeCallBack but was constructed separately, so it must not match. A
    // removal without a match is silent, unlike one with the wrong type or an id without an entry.
    const std::vector<std::pair<const char*, CallBack<>>> nearMisses = {
        {"same receiver, other method", CallBack(a, &Listener::OnOther)},
        {"other receiver, same method", CallBack(b, &Listener::OnPlain)},
        {"another free callable of the same owner", CallBack<>(*a, [&] { ++freeRuns; })},
    };
    for (const auto& [what, callBack] : nearMisses) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf([&] { EventManager::RemoveListener(id, callBack); }), "(no error)");
        // Both records are reset in each round, so the counts below belong to one broadcast and
        // show that the two listeners are still there exactly once.
        log.clear();
        freeRuns = 0;
        EventManager::Broadcast(id);
        EXPECT_EQ(log, (Strings{"a:Plain"}));
        EXPECT_EQ(freeRuns, 1);
    }

    // A copy of the free callable is its token.
    EventManager::RemoveListener(id, CallBack<>(freeCallBack));
    freeRuns = 0;
    EventManager::Broadcast(id);
    EXPECT_EQ(freeRuns, 0);
    EventManager::RemoveListener(id, CallBack(a, &Listener::OnPlain));
}

TEST_F(EventManagerTest, MisuseThrowsTheBusErrorAndLeavesTheTableAsItWas) {
    Listener* a = MakeListener("a");
    // One id holds plain listeners and the other int listeners, so mismatches can be tried in both
    // directions.
    EventManager::AddListener(EventID::Celebrate, CallBack(a, &Listener::OnPlain));
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnHp));

    // act performs one misuse and message is the complete expected text, so a change in the
    // wording of the bus's errors has to be repeated here.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"add an int listener to an id with plain listeners",
         [&] { EventManager::AddListener(EventID::Celebrate, CallBack(a, &Listener::OnHp)); },
         "尝试为事件Celebrate添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为"
         "CallBack<int>"},
        {"add a plain listener to an id with int listeners",
         [&] {
             EventManager::AddListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnPlain));
         },
         "尝试为事件PlayerReduceHp添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的"
         "委托类型为CallBack"},
        {"remove with another type",
         [&] { EventManager::RemoveListener(EventID::Celebrate, CallBack(a, &Listener::OnHp)); },
         "移除监听错误：尝试为事件Celebrate移除不同类型的委托，当前委托类型为CallBack，要移除的委托"
         "类型"
         "为CallBack<int>"},
        {"remove from an id with no entry",
         [&] { EventManager::RemoveListener(EventID::CoinNum, CallBack(a, &Listener::OnHp)); },
         "移除监听错误：没有事件码CoinNum"},
        {"remove from an id outside the enumeration",
         [&] {
             // An id outside the enumeration has no name to print, so the message carries its
             // number instead.
             EventManager::RemoveListener(static_cast<EventID>(99), CallBack(a, &Listener::OnHp));
         },
         "移除监听错误：没有事件码99"},
        {"broadcast an int to plain listeners",
         [] { EventManager::Broadcast<int>(EventID::Celebrate, 2); },
         "广播事件错误：事件Celebrate对应委托具有不同的类型"},
        {"broadcast nothing to int listeners",
         [] { EventManager::Broadcast(EventID::PlayerReduceHp); },
         "广播事件错误：事件PlayerReduceHp对应委托具有不同的类型"},
        {"broadcast a float to int listeners",
         [] { EventManager::Broadcast<float>(EventID::PlayerReduceHp, 2.0f); },
         "广播事件错误：事件PlayerReduceHp对应委托具有不同的类型"},
        {"broadcast two ints to int listeners",
         [] { EventManager::Broadcast<int, int>(EventID::PlayerReduceHp, 2, 2); },
         "广播事件错误：事件PlayerReduceHp对应委托具有不同的类型"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_EQ(ErrorOf(c.act), c.message);
        EXPECT_TRUE(log.empty()) << "no listener runs when the bus refuses";
        // After every refusal both ids are broadcast with their proper types. One call to each
        // listener shows that nothing was added, removed or retyped by the failed operation.
        EventManager::Broadcast(EventID::Celebrate);
        EventManager::Broadcast<int>(EventID::PlayerReduceHp, 1);
        EXPECT_EQ(log, (Strings{"a:Plain", "a:Hp(1)"}));
        // A refused removal creates no entry: the id still has none.
        EXPECT_EQ(ErrorOf([&] {
                      EventManager::RemoveListener(EventID::CoinNum, CallBack(a, &Listener::OnHp));
                  }),
                  "移除监听错误：没有事件码CoinNum");
    }
    EventManager::RemoveListener(EventID::Celebrate, CallBack(a, &Listener::OnPlain));
    EventManager::RemoveListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnHp));
}

TEST_F(EventManagerTest, BroadcastToAnIdWithoutListenersDoesNothing) {
    engine::LogCapture capture;
    engine::SceneObject* owner = scene.CreateObject("owner");
    int runs = 0;
    // Passed to the bus together with an int below; a count of zero shows that it was then treated
    // as an ordinary argument.
    CallBack<> continuation(*owner, [&] { ++runs; });

    EXPECT_NO_THROW(EventManager::Broadcast(EventID::KeyAdd));
    EXPECT_NO_THROW(EventManager::Broadcast<int>(EventID::CoinNum, 5));
    // The continuation fallback is for a lone payload only.
    EXPECT_NO_THROW((EventManager::Broadcast<CallBack<>, int>(EventID::BossShow, continuation, 1)));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(EventManagerTest, ContinuationRunsOnceWithNoListenerAndOnlyAsTheListenerDecides) {
    engine::SceneObject* owner = scene.CreateObject("PlayerControl");
    int runs = 0;
    CallBack<> rest(*owner, [&] { ++runs; });

    // Nobody listens yet, so the bus runs the continuation itself, before Broadcast returns. A
    // sequence that waits for a show therefore goes on even where there is none.
    EventManager::Broadcast<CallBack<>>(EventID::BossShow, rest);
    EXPECT_EQ(runs, 1);

    Listener* boss = MakeListener("boss");
    EventManager::AddListener(EventID::BossShow, CallBack(boss, &Listener::OnShow));
    // With a listener present the fallback must stay out of it. If the bus ran the continuation as
    // well, runs would already be 2 here.
    EventManager::Broadcast<CallBack<>>(EventID::BossShow, rest);
    EXPECT_EQ(log, (Strings{"boss:Show"}));
    EXPECT_EQ(runs, 1) << "the listener holds the continuation until its show is over";
    (*boss->heldContinuation)();
    EXPECT_EQ(runs, 2);
    EventManager::RemoveListener(EventID::BossShow, CallBack(boss, &Listener::OnShow));
}

TEST_F(EventManagerTest, FailingContinuationIsLoggedAndTheBroadcastReturns) {
    engine::SceneObject* owner = scene.CreateObject("PlayerControl");
    CallBack<> failing(*owner, [] { throw std::runtime_error("no companion"); });
    engine::LogCapture capture;

    // Only the continuation the bus runs itself is guarded in this way. An exception from a
    // listener reaches the broadcaster, as a later test checks.
    EXPECT_NO_THROW(EventManager::Broadcast<CallBack<>>(EventID::SpiderShowHelp, failing));
    // ASSERT, because the next lines call back() on the entries, which needs at least one.
    ASSERT_EQ(capture.Count("转换错误"), 1);
    EXPECT_EQ(capture.Entries().back().tag, "EventManager");
    EXPECT_EQ(capture.Entries().back().level, engine::LogLevel::Error);
}

TEST_F(EventManagerTest, ListenerThatRemovesListenersDoesNotChangeTheRunningBroadcast) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    const EventID id = EventID::KeyConsume;
    // a runs first, so both removals happen before b and c have had their turn, and a removes
    // itself while its own method is still running. The broadcast under way must keep to the
    // listeners it began with.
    a->then = [&] {
        EventManager::RemoveListener(id, CallBack(a, &Listener::OnPlain));
        EventManager::RemoveListener(id, CallBack(c, &Listener::OnPlain));
    };
    for (Listener* l : {a, b, c}) EventManager::AddListener(id, CallBack(l, &Listener::OnPlain));

    EventManager::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a:Plain", "b:Plain", "c:Plain"}));
    log.clear();
    // The removals show only now: a and c are gone and b alone is left to be removed at the end.
    EventManager::Broadcast(id);
    EXPECT_EQ(log, (Strings{"b:Plain"}));
    EventManager::RemoveListener(id, CallBack(b, &Listener::OnPlain));
}

TEST_F(EventManagerTest, ListenerAddedDuringABroadcastRunsFromTheNextOne) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    const EventID id = EventID::KeyAdd;
    a->then = [&] {
        EventManager::AddListener(id, CallBack(b, &Listener::OnPlain));
        // Without this the second broadcast would add b once more, and the single removal at the
        // end would leave a copy of it on the bus.
        a->then = nullptr;
    };
    EventManager::AddListener(id, CallBack(a, &Listener::OnPlain));

    EventManager::Broadcast(id);
    // b is already listed at this point but was added after the broadcast had begun, so it is not
    // called.
    EXPECT_EQ(log, (Strings{"a:Plain"}));
    log.clear();
    EventManager::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a:Plain", "b:Plain"}));
    EventManager::RemoveListener(id, CallBack(a, &Listener::OnPlain));
    EventManager::RemoveListener(id, CallBack(b, &Listener::OnPlain));
}

TEST_F(EventManagerTest, ListenerErrorEndsTheBroadcastAndReachesTheBroadcaster) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    const EventID id = EventID::Celebrate;
    // The throwing listener comes first, so the empty log shows that b was not reached. The bus
    // neither swallows the error nor carries on with the others.
    EventManager::AddListener(id, CallBack(a, &Listener::OnThrow));
    EventManager::AddListener(id, CallBack(b, &Listener::OnPlain));

    EXPECT_THROW(EventManager::Broadcast(id), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // The removals still find their listeners, since an error in a listener takes nothing out of
    // the list.
    EventManager::RemoveListener(id, CallBack(a, &Listener::OnThrow));
    EventManager::RemoveListener(id, CallBack(b, &Listener::OnPlain));
}

TEST_F(EventManagerTest, ListenerWhoseOwnerIsDestroyedIsDroppedNotCalled) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    int freeRuns = 0;
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack(a, &Listener::OnHp));
    // Belongs to a like the method listener above, though it is a free callable. Both therefore go
    // when a's object is destroyed, which makes up the 2 in the log message.
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack<int>(*a, [&](int) { ++freeRuns; }));
    EventManager::AddListener(EventID::PlayerReduceHp, CallBack(b, &Listener::OnHp));
    engine::LogCapture capture;

    DestroyNow(a);
    // Nobody removed a's listeners. This broadcast is the first use of the id since the
    // destruction, and it drops them, logs the number and still calls b.
    EventManager::Broadcast<int>(EventID::PlayerReduceHp, 2);
    EXPECT_EQ(log, (Strings{"b:Hp(2)"}));
    EXPECT_EQ(freeRuns, 0);
    EXPECT_EQ(capture.Count("2 listener(s) of PlayerReduceHp dropped"), 1);

    // Once every listener is gone, the id holds no type any more.
    DestroyNow(b);
    // No broadcast comes between b's destruction and this call, so AddListener itself has to drop
    // the dead listener first. Otherwise the id would still count as int, and the plain listener
    // would be refused.
    EXPECT_EQ(ErrorOf([&] {
                  EventManager::AddListener(EventID::PlayerReduceHp,
                                            CallBack(c, &Listener::OnPlain));
              }),
              "(no error)");
    log.clear();
    EventManager::Broadcast(EventID::PlayerReduceHp);
    EXPECT_EQ(log, (Strings{"c:Plain"}));
    EventManager::RemoveListener(EventID::PlayerReduceHp, CallBack(c, &Listener::OnPlain));
}

TEST_F(EventManagerTest, ContinuationWhoseOwnerIsDestroyedDoesNotRun) {
    Listener* player = MakeListener("PlayerControl");
    Listener* boss = MakeListener("boss");
    int runs = 0;
    EventManager::AddListener(EventID::BossShow, CallBack(boss, &Listener::OnShow));
    // The continuation belongs to player while boss merely holds a copy, so its life depends on
    // player and not on the holder.
    EventManager::Broadcast<CallBack<>>(EventID::BossShow, CallBack<>(*player, [&] { ++runs; }));

    // boss survives and still holds the continuation. Calling it after this is allowed and does
    // nothing, so a listener need not check whether the sender is still there.
    DestroyNow(player);
    (*boss->heldContinuation)();
    EXPECT_EQ(runs, 0);
    EventManager::RemoveListener(EventID::BossShow, CallBack(boss, &Listener::OnShow));
}

TEST_F(EventManagerTest, EveryArgumentOfTheFiveArgumentFormArrivesInOrder) {
    engine::SceneObject* owner = scene.CreateObject("owner");
    std::string got;
    using Five = CallBack<int, float, bool, std::string, engine::SceneObject*>;
    // The five parameter types all differ, and joining them into one string checks values and
    // order in a single comparison. std::to_string prints a float with six decimals, hence
    // 0.500000.
    Five listener(*owner, [&](int i, float f, bool b, std::string s, engine::SceneObject* o) {
        got = std::to_string(i) + " " + std::to_string(f) + " " + (b ? "true" : "false") + " " + s +
              " " + o->name();
    });
    EventManager::AddListener(EventID::GetSkin, listener);
    EventManager::Broadcast<int, float, bool, std::string, engine::SceneObject*>(
        EventID::GetSkin, 3, 0.5f, true, "web", owner);
    EXPECT_EQ(got, "3 0.500000 true web owner");
    EventManager::RemoveListener(EventID::GetSkin, listener);
}

TEST_F(EventManagerTest, ErrorMessagesNameCallBackTypesReadably) {
    // Must come before NameOf<NamedByHand>, because the bus builds the name when it reports the
    // mismatch.
    EventManager::SetTypeName<NamedByHand>("NamedByHand");
    // The entries of a braced list are evaluated from left to right, and each NameOf call clears
    // its id again, so the different types do not collide on it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {NameOf<>(), "CallBack"},
        {NameOf<int>(), "CallBack<int>"},
        {NameOf<int, float, bool, std::string>(), "CallBack<int, float, bool, std::string>"},
        {NameOf<CallBack<>>(), "CallBack<CallBack>"},
        {NameOf<engine::SceneObject*>(), "CallBack<SceneObject*>"},
        {NameOf<engine::Ref<engine::SceneObject>>(), "CallBack<Ref<SceneObject>>"},
        {NameOf<EventBusTestSkin>(), "CallBack<EventBusTestSkin>"},  // a registered enumeration
        {NameOf<NamedByHand>(), "CallBack<NamedByHand>"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Anything else falls back to its compiler name.
    EXPECT_NE(NameOf<Listener*>().find("Listener*"), std::string::npos);
}

TEST_F(EventManagerTest, ThrowingBroadcastInAComponentUpdateIsLoggedAndTheNextFrameRuns) {
    Listener* a = MakeListener("a");
    EventManager::AddListener(EventID::Celebrate, CallBack(a, &Listener::OnPlain));
    auto* broadcaster = scene.CreateObject("Broadcaster")->AddComponent<WrongBroadcaster>();
    engine::LogCapture capture;

    // Each tick runs the broadcaster's Update, which throws because Celebrate has a plain listener
    // and is sent an int. The scene catches and logs it, so the second tick still updates the
    // component.
    scene.Tick(1.0f / 60.0f);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(broadcaster->updates, 2);
    EXPECT_EQ(capture.Count("Update of Component on 'Broadcaster' threw: "
                            "广播事件错误：事件Celebrate对应委托具有不同的类型"),
              2);
    // The refused broadcasts never got as far as a, although it is listed under the id.
    EXPECT_TRUE(log.empty());
    EventManager::RemoveListener(EventID::Celebrate, CallBack(a, &Listener::OnPlain));
}
