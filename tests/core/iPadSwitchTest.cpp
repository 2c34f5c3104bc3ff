// The tablet's segmented switch: its layout within the parent view, the cases that make no switch,
// the delegate calls for taps and for selection from code, and buttons outliving their switch.

#include "core/iPadSwitch.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using ui::Rect;

namespace {

struct Listener : iPadSwitchDelegate {
    std::vector<int> changes; // the selection at each call
    // The selection is read from the sender during the call, so a switch that told its delegate
    // before updating itself would record the old index.
    void switchChanged(iPadSwitch* sender) override { changes.push_back(sender->selected()); }
};

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<ui::Window>(Rect{0, 0, 768, 1024});
        window->makeKeyAndVisible();
        parent = window->addSubview(std::make_shared<ui::View>(Rect{100, 200, 300, 40}));
        driver = std::make_unique<ui::TestDriver>(window);
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> parent;
    std::unique_ptr<ui::TestDriver> driver;
    // The tests keep their switches in local variables, which end before the fixture does, so a
    // switch doesn't outlive the listener it points to.
    Listener listener;
};

} // namespace

TEST_F(SwitchTest, ButtonsShareTheParentWidthWithTwoPointGaps)
{
    struct Case {
        std::vector<std::string> titles;
        double width;
        std::vector<double> xs;
    };
    // The parent's 300 points are split into equal slots, and each button is 2 points narrower
    // than its slot. Two titles give slots of 150 and buttons of 148 at 0 and 150; three give
    // slots of 100 and buttons of 98. The last button also leaves its 2 points free at the right
    // edge.
    const Case cases[] = {
        {{"Departures", "Arrivals"}, 148, {0, 150}},
        {{"Today", "Tomorrow", "Later"}, 98, {0, 100, 200}},
    };
    for (const auto& c : cases) {
        // Each case gets its own parent of the same size, removed at the end of the pass, so
        // buttons from one case don't mix with the next.
        auto area = window->addSubview(std::make_shared<ui::View>(Rect{0, 0, 300, 40}));
        auto control = iPadSwitch::switchInView(area.get(), &listener, c.titles);
        ASSERT_TRUE(control);
        ASSERT_EQ(control->buttons().size(), c.titles.size());
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            const auto& button = control->buttons()[i];
            SCOPED_TRACE(c.titles[i]);
            EXPECT_EQ(button->frame(), (Rect{c.xs[i], 0, c.width, 40}));
            EXPECT_EQ(button->superview(), area.get());
            // The tag is the button's index, the same number that selected() returns.
            EXPECT_EQ(button->tag(), static_cast<int>(i));
            EXPECT_EQ(button->currentTitle(), c.titles[i]);
            EXPECT_EQ(button->isSelected(), i == 0);
            EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal),
                      ui::Image::imageNamed("purpleBackground"));
            EXPECT_EQ(button->backgroundImageForState(ui::ControlStateSelected),
                      ui::Image::imageNamed("selectedItemBackground"));
        }
        EXPECT_EQ(control->selected(), 0);
        area->removeFromSuperview();
    }
    EXPECT_TRUE(listener.changes.empty()) << "making a switch tells nobody";
}

TEST_F(SwitchTest, NoParentOrFewerThanTwoTitlesMakeNoSwitchAndNoButtons)
{
    EXPECT_EQ(iPadSwitch::switchInView(nullptr, &listener, {"A", "B"}), nullptr);
    EXPECT_EQ(iPadSwitch::switchInView(parent.get(), &listener, {}), nullptr);
    EXPECT_EQ(iPadSwitch::switchInView(parent.get(), &listener, {"Only"}), nullptr);
    // A refused switch must leave the parent untouched, so the title count has to be checked
    // before the first button is added.
    EXPECT_TRUE(parent->subviews().empty());
}

TEST_F(SwitchTest, TapsChangeTheSelectionOnceAndTheSelectedButtonIgnoresThem)
{
    auto control = iPadSwitch::switchInView(parent.get(), &listener, {"A", "B", "C"});
    ASSERT_TRUE(control);
    const auto& buttons = control->buttons();

    // The first button starts out selected. The tap reaches it, but the selection doesn't change
    // and the delegate isn't told.
    EXPECT_TRUE(driver->tap(*buttons[0]));
    EXPECT_TRUE(listener.changes.empty());

    EXPECT_TRUE(driver->tap(*buttons[2]));
    EXPECT_EQ(listener.changes, (std::vector<int>{2}));
    EXPECT_FALSE(buttons[0]->isSelected());
    EXPECT_TRUE(buttons[2]->isSelected());

    EXPECT_TRUE(driver->tap(*buttons[2]));
    EXPECT_EQ(listener.changes, (std::vector<int>{2}));
}

TEST_F(SwitchTest, SelectionFromCodeAlwaysTellsTheDelegate)
{
    auto control = iPadSwitch::switchInView(parent.get(), &listener, {"A", "B"});
    ASSERT_TRUE(control);
    // Unlike a tap, a call from code reports even when the index is already selected, so two calls
    // with 1 record {1, 1}. The index 7 is out of range and changes neither the selection nor the
    // list.
    control->setSelected(1);
    control->setSelected(1);
    control->setSelected(7); // no such button: nothing
    EXPECT_EQ(listener.changes, (std::vector<int>{1, 1}));
    EXPECT_EQ(control->selected(), 1);
    EXPECT_FALSE(control->buttons()[0]->isSelected());

    // Without a delegate the selection still moves; just the call is left out, so the list stays
    // at two entries.
    control->setDelegate(nullptr);
    control->setSelected(0);
    EXPECT_EQ(listener.changes.size(), 2u);
    EXPECT_TRUE(control->buttons()[0]->isSelected());
}

TEST_F(SwitchTest, ButtonsOfAFreedSwitchStayButDoNothing)
{
    auto control = iPadSwitch::switchInView(parent.get(), &listener, {"A", "B"});
    ASSERT_TRUE(control);
    // A weak pointer keeps the test from holding the button alive itself, so the lock below
    // succeeds only if the parent view still owns it.
    std::weak_ptr<ui::Button> second = control->buttons()[1];
    control.reset();

    auto button = second.lock();
    ASSERT_TRUE(button) << "the parent view keeps the buttons";
    EXPECT_EQ(button->superview(), parent.get());
    EXPECT_TRUE(driver->tap(*button));
    EXPECT_TRUE(listener.changes.empty());
    // The switch must take its action off the buttons as it goes, because they live on in the
    // parent and a later tap would otherwise call into a freed object.
    EXPECT_FALSE(button->hasActionsForControlEvents(ui::ControlEventTouchUpInside));
}
