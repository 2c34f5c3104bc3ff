// The tab bar: items side by side with their tags, a tap selecting an item and telling the delegate
// (selection from code tells nobody), pictures tinted as shapes unless the item keeps them as they
// are, the selected picture, and the title's colour and font per state.

#include "UiTestSupport.h"

#include "platform/foundation/Date.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace ui;

namespace {

// Collects the tags in the order heard. The check inside the callback requires the bar to have
// changed its selection before it calls out, so a delegate may read selectedItem.
struct Selections : TabBarDelegate {
    void didSelectItem(TabBar& bar, TabBarItem& item) override
    {
        EXPECT_EQ(bar.selectedItem(), &item) << "selected before the delegate hears";
        tags.push_back(item.tag());
    }
    std::vector<long> tags;
};

// The colour fills the whole picture, so its middle is opaque and shows either this colour or the
// tint that replaced it.
std::shared_ptr<Image> solid(unsigned rgb)
{
    return Image::drawn({30, 30}, 1, [rgb](GraphicsContext& c) {
        c.setFillColor(Color::hex(rgb));
        c.fillRect({{0, 0}, {30, 30}});
    });
}

// The colour at a point of the view drawn at scale 1; 0 where nothing opaque is.
unsigned pixelAt(View& view, Point point)
{
    // Draws the view afresh at each call, so a change made just before is already in the pixels.
    auto image = Renderer::render(view, 1);
    cairo_surface_t* surface = image->surface();
    // Cairo may hold back drawing, so it has to be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    // Rows are a stride apart, which may be more than the width times 4 bytes. Each pixel is read
    // as one 32-bit number with alpha on top, so the shifts below work in either byte order.
    auto argb = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       int(point.y) * cairo_image_surface_get_stride(surface) +
                                                       int(point.x) * 4);
    // Cairo stores colours multiplied by their alpha, so a partly clear pixel would not give its
    // true colour. Opaque black also reads as 0.
    return (argb >> 24) < 0xff ? 0 : argb & 0xffffff;
}

class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window->addSubview(bar);
        bar->setItems({info, position});
        bar->setDelegate(&selections);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestDriver>(window);
        driver->runUntilIdle();
    }
    // The middle of an item's picture.
    Point pictureOf(std::size_t index) const
    {
        // The result is in the bar's coordinates, as pixelAt needs when it draws the bar. Two
        // items share 320 points, so the middles are at x 80 and 240; the picture begins 4 points
        // down.
        Rect frame = bar->frameForItemAt(index);
        return {frame.midX(), 4 + TabBar::ImageSize / 2};
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    std::shared_ptr<TabBar> bar = std::make_shared<TabBar>(Rect{0, 431, 320, TabBar::DefaultHeight});
    // Both pictures are red, a colour that neither tint has, so a red pixel means that the picture
    // was left untinted.
    std::shared_ptr<TabBarItem> info = std::make_shared<TabBarItem>("Info", solid(0xff0000), 0);
    std::shared_ptr<TabBarItem> position = std::make_shared<TabBarItem>("Position", solid(0xff0000), 1);
    Selections selections;
    std::unique_ptr<TestDriver> driver;
};

} // namespace

TEST_F(TabBarTest, ATapSelectsAnItemAndTellsTheDelegateItsTag)
{
    EXPECT_EQ(bar->selectedItem(), nullptr);
    EXPECT_EQ(bar->frameForItemAt(1), (Rect{{160, 0}, {160, TabBar::DefaultHeight}}));
    bar->setSelectedItem(info.get());
    EXPECT_EQ(bar->selectedItem(), info.get());
    EXPECT_TRUE(selections.tags.empty()) << "selection from code tells nobody";

    ASSERT_TRUE(driver->tapText("Position"));
    EXPECT_EQ(bar->selectedItem(), position.get());
    // The item is already selected, and the tap still tells the delegate, hence the second 1 in
    // the list.
    ASSERT_TRUE(driver->tap(*bar->viewForItem(*position)));
    position->setEnabled(false);
    // The tap's own result is not checked; the list below shows that the disabled item added no
    // tag.
    driver->tap(*bar->viewForItem(*position));
    ASSERT_TRUE(driver->tapText("Info"));
    EXPECT_EQ(selections.tags, (std::vector<long>{1, 1, 0})) << "a disabled item takes no tap";

    // An item from elsewhere selects none; new items keep the selection only when it is among them.
    TabBarItem stranger("Elsewhere", nullptr, 7);
    // Info is selected at this point, so an unknown item clears the selection and does not leave
    // the old one standing.
    bar->setSelectedItem(&stranger);
    EXPECT_EQ(bar->selectedItem(), nullptr);
    bar->setSelectedItem(position.get());
    // Position moves from second place to first and stays selected, so the bar follows the item
    // itself and not its index. The item views take the new order too.
    bar->setItems({position, info});
    EXPECT_EQ(bar->selectedItem(), position.get());
    EXPECT_EQ(bar->viewForItem(*position), bar->subviews()[0].get());
    bar->setItems({info});
    EXPECT_EQ(bar->selectedItem(), nullptr);
    EXPECT_EQ(bar->viewForItem(*position), nullptr);
}

TEST_F(TabBarTest, PicturesAreTintedUnlessKeptAsTheyAre)
{
    const unsigned blue = 0x007aff, grey = 0x929292, red = 0xff0000, green = 0x00ff00;
    // Info gets no selected picture, so the two items show both cases: one with a picture of its
    // own for that state, one without.
    position->setSelectedImage(solid(green));
    bar->setSelectedItem(info.get());
    EXPECT_EQ(pixelAt(*bar, pictureOf(0)), blue) << "selected: the tint";
    EXPECT_EQ(pixelAt(*bar, pictureOf(1)), grey) << "others: the unselected tint";

    info->setImageRenderingMode(ImageRenderingMode::AlwaysOriginal);
    position->setImageRenderingMode(ImageRenderingMode::AlwaysOriginal);
    // Info is selected but has just the ordinary picture, which therefore serves for both states.
    EXPECT_EQ(pixelAt(*bar, pictureOf(0)), red);
    EXPECT_EQ(pixelAt(*bar, pictureOf(1)), red);
    bar->setSelectedItem(position.get());
    EXPECT_EQ(pixelAt(*bar, pictureOf(0)), red);
    EXPECT_EQ(pixelAt(*bar, pictureOf(1)), green) << "the selected picture, as it is";
}

TEST_F(TabBarTest, TitlesTakeTheirStatesColourAndFont)
{
    info->setTitleTextAttributes({Color::whiteColor(), Font::systemFontOfSize(12)}, ControlStateNormal);
    // The empty font means that this state sets no font of its own, just a colour.
    info->setTitleTextAttributes({Color::yellowColor(), std::nullopt}, ControlStateSelected);
    // Finds the label anew at each call, as the first subview of the item's view. The cast gives
    // null if that subview is not a label.
    auto title = [&](TabBarItem& item) { return std::dynamic_pointer_cast<Label>(bar->viewForItem(item)->subviews()[0]); };
    ASSERT_TRUE(title(*info));
    EXPECT_EQ(title(*info)->text(), "Info");
    EXPECT_EQ(title(*info)->textColor(), Color::whiteColor());
    EXPECT_DOUBLE_EQ(title(*info)->font().pointSize(), 12);
    // Position has no attributes, so it keeps the default size; those of info apply to that item
    // alone.
    EXPECT_DOUBLE_EQ(title(*position)->font().pointSize(), TabBar::DefaultTitleFontSize);

    bar->setSelectedItem(info.get());
    EXPECT_EQ(title(*info)->textColor(), Color::yellowColor());
    EXPECT_DOUBLE_EQ(title(*info)->font().pointSize(), 12) << "the selected state falls back to the normal font";
    // With no colour set for it, an unselected title takes the same tint as an unselected picture.
    EXPECT_EQ(title(*position)->textColor(), bar->unselectedItemTintColor());

    // The item is changed, not the bar, and the title on screen still follows.
    info->setTitle("Information");
    EXPECT_EQ(title(*info)->text(), "Information");
}
