/*
 * Checks the global message table: the order in which a send reaches its handlers, which
 * registrations are refused, which entry an unregister takes, and how a send copes with a table
 * that changes under it. Receivers append a tag to one shared vector, so each test compares that
 * vector with the expected sequence of calls. The table is static and outlives a test, so the
 * fixture empties it before and after each one. Log lines are counted where a refusal has no other
 * visible effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundations/QMsgDispatcher.h"
#include "tests/support/EngineTest.h"

namespace {

using WithParams = QMsgDispatcher::VoidDelegate::WithParams;

struct Receiver : IMsgReceiver {
    std::string id;
    std::vector<std::string>* calls = nullptr;
    // Runs after the tag is recorded, so a receiver that removes itself or others in here still
    // shows up in the list for the current call.
    std::function<void()> during;
    explicit Receiver(std::string i, std::vector<std::string>* c) : id(std::move(i)), calls(c) {}
    void OnMsg(const ParamList& p) {
        // The first argument must hold an int, since any_cast throws for another type. With {7}
        // receiver A records "A:7", without arguments just "A".
        calls->push_back(id + (p.empty() ? "" : ":" + std::to_string(std::any_cast<int>(p[0]))));
        if (during) during();
    }
    void OnOther(const ParamList&) { calls->push_back(id + "/other"); }
};

class MsgDispatch : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    }
    void TearDown() override {
        QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
        EngineTest::TearDown();
    }
    void Register(Receiver& r, MsgName n = MsgName::TriggerEnemy) {
        QMsgDispatcher::RegisterGlobalMsg(&r, n, WithParams(&r, &Receiver::OnMsg));
    }
    void Send(MsgName n = MsgName::TriggerEnemy, ParamList p = {}) { QMsgDispatcher::SendGlobalMsg(nullptr, n, p); }
    std::vector<std::string> calls;
};

TEST_F(MsgDispatch, SendCallsInReverseRegistrationOrderWithTheSameArguments) {
    Receiver a("A", &calls), b("B", &calls), c("C", &calls);
    Register(a);
    Register(b);
    Register(c);
    // Handlers are kept per message name, so this second registration of A must not add another
    // "A:7" to the send below.
    Register(a, MsgName::TriggerWhenHit);
    Send(MsgName::TriggerEnemy, {7});
    EXPECT_EQ(calls, (std::vector<std::string>{"C:7", "B:7", "A:7"}));
}

TEST_F(MsgDispatch, DuplicatesAreRefusedMissingCallbacksRejected) {
    Receiver a("A", &calls);
    Register(a, MsgName::RegisterSurface);
    Register(a, MsgName::RegisterSurface);
    EXPECT_EQ(QMsgDispatcher::Handlers(MsgName::RegisterSurface).size(), 1u);
    EXPECT_EQ(CountLog("RegisterMsg:RegisterSurface ayready Register"), 1);
    // Another method of the same receiver is another registration.
    QMsgDispatcher::RegisterGlobalMsg(&a, MsgName::RegisterSurface, WithParams(&a, &Receiver::OnOther));
    EXPECT_EQ(QMsgDispatcher::Handlers(MsgName::RegisterSurface).size(), 2u);

    QMsgDispatcher::RegisterGlobalMsg(&a, MsgName::TriggerEnemy, nullptr);
    EXPECT_EQ(CountLog("RegisterMsg:TriggerEnemy callback is Null"), 1);
    EXPECT_TRUE(QMsgDispatcher::Handlers(MsgName::TriggerEnemy).empty());

    // The refusals above wrote log lines. With those gone, the check shows that sending a message
    // nobody listens to is silent.
    logLines.clear();
    Send(MsgName::TriggerWhenHit);
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MsgDispatch, UnregisterTakesTheLaterOfTwoRegistrations) {
    Receiver a("A", &calls), b("B", &calls);
    Register(a);
    Register(b);
    QMsgDispatcher::RegisterGlobalMsg(&a, MsgName::TriggerEnemy, WithParams(&a, &Receiver::OnOther));
    // From the bottom up the table holds A's OnMsg, B, and A's OnOther. The topmost entry of A
    // goes, so the send calls B and then A without a trace of "A/other".
    QMsgDispatcher::UnRegisterGlobalMsg(&a, MsgName::TriggerEnemy);
    Send();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(MsgDispatch, CallbacksThatChangeTheTableDuringASend) {
    Receiver a("A", &calls), b("B", &calls), c("C", &calls), d("D", &calls);
    Register(a);
    Register(b);
    Register(c);
    Register(d);
    // C removes itself and registers a newcomer: the walk carries on below C, the newcomer
    // waits for the next send.
    Receiver late("L", &calls);
    c.during = [&] {
        QMsgDispatcher::UnRegisterGlobalMsg(&c, MsgName::TriggerEnemy);
        Register(late);
    };
    Send();
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "C", "B", "A"}));

    // D, on top, removes A and B: the next index lies past the end and is stepped over; the
    // walk still reaches C. D comes round twice because the entries moved under the index.
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    calls.clear();
    c.during = nullptr;
    Register(a);
    Register(b);
    Register(c);
    Register(d);
    // The entries are A 0, B 1, C 2, D 3. Once D at index 3 has removed two, C is at 0 and D at 1:
    // index 2 is skipped, index 1 calls D again, index 0 calls C.
    d.during = [&] {
        QMsgDispatcher::UnRegisterGlobalMsg(&a, MsgName::TriggerEnemy);
        QMsgDispatcher::UnRegisterGlobalMsg(&b, MsgName::TriggerEnemy);
        d.during = nullptr;
    };
    Send();
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "D", "C"}));

    // Emptying the whole table stops the walk: nothing is left registered to call.
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    calls.clear();
    Register(a);
    Register(late);
    // The receiver passed here does not limit the removal: A's entry goes as well, so A is not
    // called and the table ends up empty.
    late.during = [&] { QMsgDispatcher::UnRegisterAllGlobalMsg(&late); };
    Send();
    EXPECT_EQ(calls, std::vector<std::string>{"L"});
    EXPECT_TRUE(QMsgDispatcher::Handlers(MsgName::TriggerEnemy).empty());
}

TEST_F(MsgDispatch, AGoneReceiverIsDroppedAtTheNextSend) {
    Receiver a("A", &calls);
    Register(a);
    {
        // Nothing unregisters this receiver before the scope destroys it. The send must neither
        // call it nor leave its entry behind.
        auto gone = std::make_unique<Receiver>("G", &calls);
        Register(*gone);
    }
    Send();
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    EXPECT_EQ(QMsgDispatcher::Handlers(MsgName::TriggerEnemy).size(), 1u);
}

}  // namespace
