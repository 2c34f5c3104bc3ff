/*
 * Runs the shared application through launch, background, foreground and termination, then checks
 * which addresses it opens and how registered layouts are built. Delegate calls and posted notices
 * go into one list, so their order relative to each other is tested as well. Application::shared()
 * is used by more than one test, so checks on what it accumulates have to be relative to an
 * earlier reading.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ui;

namespace {

struct LaunchHandler : ApplicationDelegate {
    // The list belongs to the test, which reads it after driving the application; the handler just
    // appends.
    std::vector<std::string>* calls;
    explicit LaunchHandler(std::vector<std::string>* c) : calls(c) {}
    bool didFinishLaunching(Application&, const foundation::Dictionary& options) override
    {
        // The presence of the key decides, not what it holds.
        calls->push_back(options.contains(LaunchOptionsRemoteNotificationKey) ? "launch with push" : "launch");
        // The window takes its size from the screen, so the screen must already have the size of
        // the chosen device family when this is called: 768 by 1024 for Pad.
        setWindow(std::make_shared<Window>(Screen::main().bounds()));
        window()->makeKeyAndVisible();
        return true;
    }
    void didBecomeActive(Application&) override { calls->push_back("active"); }
    void willResignActive(Application&) override { calls->push_back("resign"); }
    void didEnterBackground(Application&) override { calls->push_back("background"); }
    void willEnterForeground(Application&) override { calls->push_back("foreground"); }
    void willTerminate(Application&) override { calls->push_back("terminate"); }
    void didRegisterForRemoteNotifications(Application&, const foundation::Bytes& token) override
    {
        calls->push_back("token " + std::to_string(token.size()));
    }
};

} // namespace

TEST(Application, LaunchesForTheDeviceFamilyAndPostsLifecycleNotices)
{
    std::vector<std::string> calls;
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::vector<foundation::ObserverTokenRef> tokens;
    // Registered before launch, because launching already posts the first "did become active"
    // notice.
    for (const char* name : {"UIApplicationDidBecomeActiveNotification", "UIApplicationWillEnterForegroundNotification",
                             "UIApplicationWillTerminateNotification"})
        tokens.push_back(center.addObserver(name, nullptr, [&](const foundation::Notification& n) {
            calls.push_back(n.name);
        }));

    auto& app = Application::shared();
    foundation::Dictionary options{{LaunchOptionsRemoteNotificationKey, foundation::Dictionary{{"aps", 1}}}};
    EXPECT_TRUE(app.launch(std::make_shared<LaunchHandler>(&calls), UserInterfaceIdiom::Pad, options));
    EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 768, 1024}));
    EXPECT_EQ(Device::currentDevice().model(), "iPad");
    // std::stod reads the leading number and stops at a second dot, so "9.3.5" would compare as
    // 9.3.
    EXPECT_GE(std::stod(Device::currentDevice().systemVersion()), 8.0);
    ASSERT_TRUE(app.delegate()->window());
    EXPECT_EQ(app.keyWindow(), app.delegate()->window().get());

    app.enterBackground();
    app.enterForeground();
    app.becomeActive(); // already active: nothing
    // The registrar stands in for the push service and has to be set before registration is
    // requested. It answers at once with four bytes, logged as "token 4".
    app.setRemoteNotificationRegistrar([&] { app.didRegisterForRemoteNotifications({1, 2, 3, 4}); });
    app.registerForRemoteNotifications();
    app.terminate();
    // Going to the background resigns first, and coming back also makes the application active
    // again. In each observed pair the delegate is told before the notice is posted. Resigning and
    // entering the background show no notice because the test did not subscribe to those.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "launch with push", "active", "UIApplicationDidBecomeActiveNotification", "resign",
                         "background", "foreground", "UIApplicationWillEnterForegroundNotification", "active",
                         "UIApplicationDidBecomeActiveNotification", "token 4", "terminate",
                         "UIApplicationWillTerminateNotification"}));
}

TEST(Application, OpensWebAndPhoneAddressesAndRefusesOthers)
{
    unsetenv("DISPLAY"); // never start a browser from a test
    unsetenv("WAYLAND_DISPLAY");
    auto& app = Application::shared();
    // Addresses from earlier use of the shared application may already be in the list, so the test
    // counts from here.
    std::size_t before = app.openedURLs().size();
    EXPECT_TRUE(app.openURL("https://www.example.org/parking"));
    EXPECT_TRUE(app.openURL("tel:+4781500000"));
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    // The scheme alone is not enough: an http address containing a line break is refused.
    EXPECT_FALSE(app.openURL("http://example.org/\n--new-window"));
    // Two accepted and two refused requests make four entries, so a recorded address does not
    // imply that it was opened.
    EXPECT_EQ(app.openedURLs().size(), before + 4) << "every URL asked for is recorded";
    EXPECT_EQ(app.openedURLs()[before + 1], "tel:+4781500000");
    EXPECT_TRUE(app.canOpenURL("HTTP://EXAMPLE.ORG"));
}

TEST(Nib, BuildsRegisteredLayoutsWithTheirOwner)
{
    struct Owner : Responder {
        // Points into the built view tree without owning it, so it is valid while root is held.
        Label* titleLabel = nullptr;
    } owner;
    Nib::registerBuilder("TitleView", [](Responder* o) {
        auto root = std::make_shared<View>(Rect{0, 0, 320, 44});
        auto title = root->addSubview(std::make_shared<Label>(Rect{0, 0, 320, 44}));
        // The builder receives a plain Responder, so this cast is right just for callers that pass
        // an Owner, as both loads below do.
        static_cast<Owner*>(o)->titleLabel = title.get();
        return std::vector<std::shared_ptr<View>>{root};
    });
    auto root = Nib::loadFirst("TitleView", &owner);
    ASSERT_TRUE(root);
    EXPECT_EQ(owner.titleLabel, root->subviews().front().get());
    // An unregistered name yields an empty list rather than an error.
    EXPECT_TRUE(Nib::load("NoSuchView", &owner).empty());
    EXPECT_FALSE(Nib::exists("NoSuchView"));
}
