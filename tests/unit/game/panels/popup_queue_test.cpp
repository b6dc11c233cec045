/*
 * Exercises the pop-up queue with fake panels: each fake appends its label to a shared log when
 * the queue opens it, so the log records the order of opening, and the tests close panels by hand
 * to let the queue go on. The fixture builds a fresh scene and queue for each test and steps
 * frames of a fixed length, so delays can be counted in frames. After a close, a couple of frames
 * must run before the next label can be expected in the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"

#include "tests/support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

/// A pop-up that logs when it opens and closes when the test says so.
class FakePopUp : public engine::Component, public IPopUpPanel {
  public:
    FakePopUp(std::string label, int priority, Strings& log)
        : _label(std::move(label)), _priority(priority), _log(log) {}
    int Priority() const override { return _priority; }
    void PanelOpen() override {
        _open = true;
        _log.push_back(_label);
    }
    engine::Event<>& PanelCloseEvent() override { return _closeEvent; }
    void Close() {
        // The flag drops before the event fires, so a handler that asks open() during the event
        // already gets false.
        _open = false;
        _closeEvent.Invoke();
    }
    bool open() const { return _open; }

  private:
    std::string _label;
    int _priority;
    Strings& _log;
    engine::Event<> _closeEvent;
    bool _open = false;
};

class PopUpQueueTest : public ::testing::Test {
  protected:
    // At 0.1 s a frame the delay takes about five frames: four must leave the log empty, six must
    // have opened a panel.
    static constexpr float kDelay = 0.5f;
    static constexpr float kDt = 0.1f;

    PopUpQueueTest() : queue(fx.scene().CreateObject("Queue").AddComponent<PopUpPanelMananger>()) {
        queue.startDelay = kDelay;
    }
    FakePopUp& Make(const std::string& label, int priority) {
        return fx.scene().CreateObject(label).AddComponent<FakePopUp>(label, priority, log);
    }
    // Enough frames for the waits that follow a close or the start delay to resume.
    void Settle() { fx.Frames(2, kDt); }

    // Must stay declared before queue: members initialise in declaration order, and queue is bound
    // to a component made in this scene.
    testing_support::EngineFixture fx;
    PopUpPanelMananger& queue;
    Strings log;
};

TEST_F(PopUpQueueTest, InstanceFindsTheScenesQueue) {
    EXPECT_EQ(PopUpPanelMananger::Instance(), &queue);
}

TEST_F(PopUpQueueTest, HighestPriorityOpensFirstAfterTheStartDelayAndEqualOnesKeepTheirOrder) {
    auto& first = Make("level-up A", 1);
    auto& second = Make("level-up B", 1);
    auto& urgent = Make("urgent", 2);
    queue.AddPanel(first);
    queue.AddPanel(second);
    EXPECT_TRUE(queue.IsActive());
    fx.Frames(2, kDt);
    queue.AddPanel(urgent);  // later, but before anything opened
    queue.AddPanel(first);   // already waiting: ignored
    EXPECT_EQ(queue.WaitingCount(), 3u);

    fx.Frames(2, kDt);
    EXPECT_TRUE(log.empty()) << "opened before the start delay";
    Settle();
    ASSERT_EQ(log, (Strings{"urgent"}));

    // One at a time: the next waits for the open one to close; no second start delay.
    fx.Frames(3, kDt);
    EXPECT_EQ(log.size(), 1u);
    urgent.Close();
    Settle();
    EXPECT_EQ(log, (Strings{"urgent", "level-up A"}));
    first.Close();
    Settle();
    second.Close();
    Settle();
    EXPECT_EQ(log, (Strings{"urgent", "level-up A", "level-up B"}));
    EXPECT_FALSE(queue.IsActive());
    EXPECT_EQ(first.PanelCloseEvent().Count(), 0u) << "the queue's close handler stayed registered";
}

TEST_F(PopUpQueueTest, PanelAddedWhileOneIsOpenJoinsAtItsPriority) {
    auto& a = Make("a", 1);
    auto& b = Make("b", 1);
    auto& c = Make("c", 3);
    queue.AddPanel(a);
    fx.Frames(8, kDt);
    ASSERT_EQ(log, (Strings{"a"}));
    queue.AddPanel(b);
    queue.AddPanel(c);
    // Closing a frees the slot; c at 3 then passes b at 1 although b was queued first.
    a.Close();
    Settle();
    c.Close();
    Settle();
    EXPECT_EQ(log, (Strings{"a", "c", "b"}));
}

TEST_F(PopUpQueueTest, NewBurstWaitsTheStartDelayAgain) {
    auto& a = Make("a", 1);
    queue.AddPanel(a);
    fx.Frames(8, kDt);
    a.Close();
    Settle();
    ASSERT_FALSE(queue.IsActive());

    // Running empty arms the delay again: 0.3 s after this call nothing new has opened, 0.7 s
    // after it the second opening is logged.
    queue.AddPanel(a);
    fx.Frames(3, kDt);
    EXPECT_EQ(log.size(), 1u);
    fx.Frames(4, kDt);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PopUpQueueTest, DestroyedPopUpDoesNotHoldTheQueue) {
    auto& gone = Make("gone", 2);
    auto& next = Make("next", 1);
    queue.AddPanel(gone);
    queue.AddPanel(next);
    fx.Frames(8, kDt);
    ASSERT_EQ(log, (Strings{"gone"}));
    // The pop-up goes without raising its close event, so the queue has to notice the loss itself.
    engine::Destroy(gone.gameObject());
    fx.Frames(3, kDt);
    EXPECT_EQ(log, (Strings{"gone", "next"}));
}

}  // namespace
