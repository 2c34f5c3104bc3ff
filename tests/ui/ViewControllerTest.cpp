/*
 * Checks the order in which view controllers get their lifecycle calls while they are shown,
 * nested, presented and removed. Screens write those calls into one log shared by the fixture, so
 * a single comparison covers the order across parent and child or presenter and modal. Most tests
 * first show the root and clear the log, then act and compare what was added. Animated
 * presentations wait for the manual clock. The last test builds a controller's view from a
 * registered layout.
 */
#include "platform/ui/Nib.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Writes each lifecycle call it gets into a shared log, prefixed with its name.
class Screen : public ViewController {
public:
    // Keeps a reference to the log, which must therefore outlive the screen.
    Screen(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("will appear"); }
    void viewDidAppear(bool) override { note("did appear"); }
    void viewWillDisappear(bool) override { note("will disappear"); }
    void viewDidDisappear(bool) override { note("did disappear"); }
    void viewWillLayoutSubviews() override { note("will layout"); }
    void viewDidLayoutSubviews() override { note("did layout"); }
    // A null parent means the controller is being taken out, so it is logged as leaving.
    void willMoveToParentViewController(ViewController* p) override { note(p ? "will move" : "will leave"); }
    void didMoveToParentViewController(ViewController* p) override { note(p ? "did move" : "did leave"); }

private:
    void note(const std::string& what) { m_log.push_back(m_name + " " + what); }
    std::string m_name;
    Log& m_log;
};

struct ViewControllerTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    // Declared before the window and the root so that it is destroyed after them; the screens
    // write into it by reference.
    Log log;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<Screen> root = std::make_shared<Screen>("root", log);

    // Brings the root on screen and drops the calls that caused, so later logs begin with the
    // test's own actions.
    void show()
    {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        log.clear();
    }
};

} // namespace

TEST_F(ViewControllerTest, LoadsOnceThenAppearsLaysOutAndDisappears)
{
    // Goes without show(), because the calls it would clear are the ones checked here.
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    auto view = root->view();
    EXPECT_EQ(view, root->view());
    EXPECT_EQ(view->frame(), window->bounds());
    // Actions the view does not take go on to its controller.
    EXPECT_EQ(view->nextResponder(), root.get());

    // Replacing the root makes the old one disappear. Its log holds a single "load" although
    // view() was called several times.
    window->setRootViewController(std::make_shared<ViewController>());
    EXPECT_EQ(log, (Log{"root load", "root will appear", "root did appear", "root will layout", "root did layout",
                        "root will disappear", "root did disappear"}));
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::Disappeared);
}

TEST_F(ViewControllerTest, ChildSlidesInAndOutWithTheFullAppearanceSequence)
{
    show();
    auto child = std::make_shared<Screen>("child", log);

    // Shown as the home screen shows a feature screen: both transitions begun, the child added,
    // and both ended when the slide is over.
    child->beginAppearanceTransition(true, true);
    root->beginAppearanceTransition(false, true);
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    // The container has to make this call itself once the view is in place; addChildViewController
    // gives only "will move".
    child->didMoveToParentViewController(root.get());
    child->endAppearanceTransition();
    root->endAppearanceTransition();
    EXPECT_EQ(log, (Log{"child load", "child will appear", "root will disappear", "child will move", "child did move",
                        "child did appear", "root did disappear"}));
    EXPECT_EQ(child->parentViewController(), root.get());

    // A container that comes back brings its children along.
    log.clear();
    // The child was still showing while the root was away, so it gets no second appearance call.
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
    EXPECT_EQ(log, (Log{"root will appear", "root did appear"})) << "the child had not left";
    // Now both are showing and leave together, the parent ahead of the child in both phases.
    window->setRootViewController(nullptr);
    EXPECT_EQ(log, (Log{"root will appear", "root did appear", "root will disappear", "child will disappear",
                        "root did disappear", "child did disappear"}));

    log.clear();
    // Removal mirrors adding: "will leave" comes from this explicit call, "did leave" from
    // removeFromParentViewController. No disappearance is logged, since the child had already
    // disappeared with the root.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(log, (Log{"child will leave", "child did leave"}));
    EXPECT_TRUE(root->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(ViewControllerTest, ModalPresentationCoversTheWindowAndCompletesAfterTheSlide)
{
    show();
    auto modal = std::make_shared<Screen>("modal", log);
    // Counters instead of flags, so a completion that ran twice would show.
    int presented = 0, dismissed = 0;
    root->presentViewController(modal, true, [&] { ++presented; });
    // The modal view is placed in the window itself, not inside the root's view, which leaves the
    // window once the slide is over.
    EXPECT_EQ(modal->view()->superview(), window.get());
    EXPECT_EQ(modal->view()->frame().y(), 568) << "starts below the screen";
    EXPECT_EQ(presented, 0);

    clock.advance(ViewController::modalTransitionDuration);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(modal->view()->frame(), window->bounds());
    EXPECT_EQ(root->view()->superview(), nullptr) << "the covered screen leaves the window";
    EXPECT_EQ(root->presentedViewController(), modal.get());
    EXPECT_EQ(modal->presentingViewController(), root.get());
    EXPECT_EQ(log, (Log{"modal load", "modal will appear", "root will disappear", "modal did appear",
                        "root did disappear"}));

    // One presentation at a time.
    auto other = std::make_shared<ViewController>();
    // Ignored while the modal is up: the root keeps the controller it already presents.
    root->presentViewController(other, false);
    EXPECT_EQ(root->presentedViewController(), modal.get());

    log.clear();
    modal->dismissViewController(true, [&] { ++dismissed; });
    // The root's view is back before the slide starts, as the moving modal uncovers it.
    EXPECT_EQ(root->view()->superview(), window.get());
    clock.advance(ViewController::modalTransitionDuration);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(modal->view()->superview(), nullptr);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    // The two phases interleave: both "will" calls come at the start, both "did" calls after the
    // slide.
    EXPECT_EQ(log, (Log{"modal will disappear", "root will appear", "modal did disappear", "root did appear"}));
}

TEST_F(ViewControllerTest, ChildrenPresentThroughTheirOutermostAncestor)
{
    show();
    auto child = std::make_shared<ViewController>();
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    auto modal = std::make_shared<ViewController>();
    bool done = false;
    child->presentViewController(modal, false, [&] { done = true; });
    // Without animation the completion has run by the time the call returns; the clock is not
    // advanced.
    EXPECT_TRUE(done);
    EXPECT_EQ(root->presentedViewController(), modal.get());
    // The root holds the presentation, but the child reports it as its own too.
    EXPECT_EQ(child->presentedViewController(), modal.get());

    // A controller presented by a presented one goes with it.
    auto top = std::make_shared<ViewController>();
    modal->presentViewController(top, false);
    // The modal has no parent, so it is its own outermost ancestor and presents directly.
    EXPECT_EQ(top->presentingViewController(), modal.get());
    // Called on the child, it closes what the root presents, and the controller on top of that
    // goes as well.
    child->dismissViewController(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentedViewController(), nullptr);
    EXPECT_EQ(top->view()->superview(), nullptr);
}

TEST_F(ViewControllerTest, ANamedLayoutGivesTheView)
{
    Responder* owner = nullptr;
    auto built = std::make_shared<View>(Rect{0, 0, 320, 400});
    // The builder notes the owner it is handed, which must be the controller, and its one view
    // becomes the controller's view.
    Nib::registerBuilder("TestScreenView", [&](Responder* o) {
        owner = o;
        return std::vector<std::shared_ptr<View>>{built};
    });
    auto screen = std::make_shared<ViewController>("TestScreenView");
    EXPECT_EQ(screen->view(), built);
    EXPECT_EQ(owner, screen.get());
    // The link runs both ways: the built view knows its controller.
    EXPECT_EQ(built->controller(), screen.get());

    // Without such a layout the controller still gets a view.
    EXPECT_TRUE(std::make_shared<ViewController>("NoSuchView")->view());
}
