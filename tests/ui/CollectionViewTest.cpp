// Collection views: the flow layout's lines, the waterfall's columns, a frame-rewriting subclass,
// reused cells and reloads, selection; the drawn view shadow and the label's preferred width.

#include "platform/testing/TestDriver.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/WaterfallLayout.h"
#include "platform/ui/Window.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

using ui::IndexPath;
using ui::Rect;
using ui::Size;

// One section of items of the given sizes; counts every cell it is asked for.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
public:
    // In the initializer the inner name is the parameter, which is moved into the member of the
    // same name.
    explicit Items(std::vector<Size> sizes) : sizes(std::move(sizes)) {}

    int numberOfItemsInSection(ui::CollectionView&, int) override { return int(sizes.size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, IndexPath indexPath) override
    {
        // Counted before dequeuing, so a reused cell counts as much as a new one. This differs
        // from Grid::made, which counts cells constructed.
        ++asked[indexPath.row];
        auto cell = view.dequeueReusableCell("Item", indexPath);
        // The tag ties the cell to its row, which lets a test detect a reused cell that was not
        // set up again for its new place.
        cell->setTag(indexPath.row);
        return cell;
    }
    std::optional<Size> sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&, IndexPath indexPath) override
    {
        ++sized;
        return sizes[std::size_t(indexPath.row)];
    }
    // Item 1 alone refuses to highlight, which the tap test uses to show that such an item is not
    // selected either.
    bool shouldHighlightItemAtIndexPath(ui::CollectionView&, IndexPath indexPath) override { return indexPath.row != 1; }
    void didSelectItemAtIndexPath(ui::CollectionView&, IndexPath indexPath) override { selected.push_back(indexPath.row); }

    // Tests edit this list directly. The view learns of a change through a reload, which asks for
    // counts and sizes again.
    std::vector<Size> sizes;
    std::map<int, int> asked;
    // Stays 0 when the object is set as the data source but not as the delegate.
    int sized = 0;
    std::vector<int> selected;
};

// A collection view wired to its own Items and laid out on construction, so frames can be read
// right away. The view holds pointers to items and the cell factory captures this, so a Grid must
// stay where it was built.
struct Grid {
    Grid(std::shared_ptr<ui::CollectionViewFlowLayout> layout, std::vector<Size> sizes, Size viewSize = {100, 1000})
        : items(std::move(sizes))
    {
        view = std::make_shared<ui::CollectionView>(Rect{{0, 0}, viewSize}, std::move(layout));
        // Runs when no reusable cell is available, so made measures how well cells are recycled.
        view->registerCell("Item", [this] {
            ++made;
            return std::make_shared<ui::CollectionViewCell>(Rect{}, "Item");
        });
        view->setDataSource(&items);
        view->setDelegate(&items);
        view->layoutIfNeeded();
    }
    // Asks the layout rather than the cells, so items outside the visible area are included. The
    // row count comes from items.sizes; after an edit it matches the view once that has reloaded.
    std::vector<Rect> frames()
    {
        std::vector<Rect> result;
        for (int i = 0; i < int(items.sizes.size()); ++i)
            result.push_back(view->layoutAttributesForItemAtIndexPath({0, i})->frame);
        return result;
    }

    // Declared before the view and so destroyed after it, which keeps the view's data source and
    // delegate pointers valid for as long as this Grid holds the view.
    Items items;
    std::shared_ptr<ui::CollectionView> view;
    int made = 0;
};

// The inset is given as top, left, bottom, right.
std::shared_ptr<ui::CollectionViewFlowLayout> flow(double interitem, double line, ui::EdgeInsets inset = {})
{
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(interitem);
    layout->setMinimumLineSpacing(line);
    layout->setSectionInset(inset);
    return layout;
}

TEST(CollectionViewFlowLayout, FillsLinesSharingTheirFreeSpaceAndCentringAcross)
{
    struct Case {
        const char* name;
        std::vector<Size> sizes;
        // Worked out for a view 100 wide with both spacings 5. In the first case 30 + 30 leaves 40
        // free, all of it between the items, so the second starts at 70; being 10 high in a line
        // of 20, it sits 5 down. In the second case a third item would need 40 + 5 + 40 + 5 + 40 =
        // 130, so it moves to y = 20 + 5 = 25, centred at (100 − 40) / 2 = 30.
        std::vector<Rect> frames;
        // The height ends with the last line, without spacing after it: 25 + 30 = 55 in the second
        // case. The width stays that of the view even when an item is wider, as with the item of
        // 150 that starts at −25.
        Size content;
    } cases[] = {
        {"two items spread to the edges, the shorter centred across the line",
         {{30, 20}, {30, 10}},
         {{0, 0, 30, 20}, {70, 5, 30, 10}},
         {100, 20}},
        {"a third that does not fit starts a new line, alone and centred",
         {{40, 20}, {40, 20}, {40, 30}},
         {{0, 0, 40, 20}, {60, 0, 40, 20}, {30, 25, 40, 30}},
         {100, 55}},
        {"three that fit exactly with the minimum spacing",
         {{30, 10}, {30, 10}, {30, 10}},
         {{0, 0, 30, 10}, {35, 0, 30, 10}, {70, 0, 30, 10}},
         {100, 10}},
        {"an item wider than the line has a line of its own",
         {{20, 10}, {150, 10}, {20, 10}},
         {{40, 0, 20, 10}, {-25, 15, 150, 10}, {40, 30, 20, 10}},
         {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(flow(5, 5), c.sizes);
        EXPECT_EQ(grid.frames(), c.frames);
        EXPECT_EQ(grid.view->contentSize(), c.content);
    }
}

TEST(CollectionViewFlowLayout, KeepsSectionInsetsAndScrollsSidewaysWithColumnsForLines)
{
    // Insets of 10 on each side leave exactly 80 for an item. The second line starts at 7 + 20 +
    // 10 = 37, and the bottom inset closes the content at 37 + 20 + 3 = 60.
    Grid inset(flow(0, 10, {7, 10, 3, 10}), {{80, 20}, {80, 20}});
    EXPECT_EQ(inset.frames(), (std::vector<Rect>{{10, 7, 80, 20}, {10, 37, 80, 20}}));
    EXPECT_EQ(inset.view->contentSize(), (Size{100, 60}));

    auto sideways = flow(5, 10);
    sideways->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    // Scrolling sideways swaps the axes: items run down a column and the line spacing separates
    // columns. Two items of 40 fill the height of 100 with a gap of 20, putting the second at y =
    // 60. The third starts a column at x = 20 + 10 = 30, centred at y = 30.
    Grid columns(sideways, {{20, 40}, {20, 40}, {30, 40}}, {300, 100});
    EXPECT_EQ(columns.frames(), (std::vector<Rect>{{0, 0, 20, 40}, {0, 60, 20, 40}, {30, 30, 30, 40}}));
    EXPECT_EQ(columns.view->contentSize(), (Size{60, 100}));
}

TEST(CollectionViewFlowLayout, WithoutDelegateSizesItemsAreTheItemSize)
{
    auto layout = flow(0, 0);
    layout->setItemSize({50, 25});
    // The 1 by 1 sizes would show up in the frames if they were asked for. No delegate is set, so
    // the layout's item size applies: two items of 50 fill the first line and the third is centred
    // on the next at x = 25.
    Items items({{1, 1}, {1, 1}, {1, 1}});
    ui::CollectionView view({0, 0, 100, 100}, layout);
    view.registerCell("Item", [] { return std::make_shared<ui::CollectionViewCell>(Rect{}, "Item"); });
    view.setDataSource(&items);
    view.layoutIfNeeded();
    EXPECT_EQ(view.layoutAttributesForItemAtIndexPath({0, 2})->frame, (Rect{25, 25, 50, 25}));
    EXPECT_EQ(items.sized, 0);
    // Row 3 is one past the last item and has no attributes.
    EXPECT_FALSE(view.layoutAttributesForItemAtIndexPath({0, 3}));
}

TEST(WaterfallLayout, PutsEachItemAtTheEndOfTheShortestColumn)
{
    auto layout = std::make_shared<ui::WaterfallLayout>();
    layout->setColumnCount(3);
    layout->setMinimumColumnSpacing(10);
    // In this layout the interitem spacing is the vertical gap inside a column: the fourth item
    // starts at 20 + 40 + 5 = 65.
    layout->setMinimumInteritemSpacing(5);
    layout->setSectionInset({20, 20, 20, 20});
    // Columns 60 wide: (240 − 40 − 20) / 3 ⇒ x 20, 90, 160. The delegate's widths do not matter.
    Grid grid(layout, {{999, 100}, {1, 40}, {1, 70}, {1, 10}, {1, 30}, {1, 5}}, {240, 400});
    EXPECT_EQ(layout->columnWidth(), 60);
    EXPECT_EQ(grid.frames(), (std::vector<Rect>{
                                 {20, 20, 60, 100}, // every column empty: the leftmost
                                 {90, 20, 60, 40},
                                 {160, 20, 60, 70},
                                 {90, 65, 60, 10}, // middle column ends at 65
                                 {90, 80, 60, 30}, // still the shortest (80 against 95 and 125)
                                 {160, 95, 60, 5}, // 95 beats 115 and 125
                             }));
    EXPECT_EQ(grid.view->contentSize(), (Size{240, 140})) << "the tallest column, then the bottom inset";
}

// A subclass that moves every cell 100 pt down, as frame-rewriting layouts do.
class Lowered : public ui::CollectionViewFlowLayout {
public:
    std::vector<ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(Rect rect) override
    {
        // The requested area is moved up by 100 before asking the base class, because its frames
        // are not lowered yet. For a view showing y 0 to 200 this asks for −100 to 100 and finds
        // the rows at 0 and 60, which are then lowered to 100 and 160. With the area unmoved, the
        // wrong rows would be returned.
        auto elements = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect.offsetBy(0, -100));
        for (auto& element : elements)
            element.frame = element.frame.offsetBy(0, 100);
        return elements;
    }
};

TEST(CollectionView, PlacesCellsWhereTheLayoutSaysAndOnlyThoseInView)
{
    std::vector<Size> sizes(40, Size{100, 50});
    Grid grid(std::make_shared<Lowered>(), sizes, {100, 200});
    // Rows at 100, 160, ... (lowered by 100): in a 200 pt view the first two show.
    EXPECT_EQ(grid.view->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 0}, {0, 1}}));
    // The second row starts at 50 + 10 in the base layout, and the subclass adds 100.
    EXPECT_EQ(grid.view->cellForItemAtIndexPath({0, 1})->frame(), (Rect{0, 160, 100, 50}));
    EXPECT_EQ(grid.view->cellForItemAtIndexPath({0, 5}), nullptr);
}

TEST(CollectionView, ReusesTheCellsThatScrollOutAndReloadsOneItemOrAll)
{
    std::vector<Size> sizes(100, Size{100, 50});
    Grid grid(flow(0, 0), sizes, {100, 200});
    // Four rows of 50 fill the 200 points exactly. At other offsets a fifth row is partly visible,
    // which is why the limit after scrolling is a little higher.
    EXPECT_EQ(grid.made, 4);
    // A step of 37 does not divide the row height, so the edges cut through rows at many different
    // places. The last offset is 54 × 37 = 1998, with row 39 still showing its last 2 points.
    for (double y = 0; y <= 2000; y += 37) {
        grid.view->setContentOffset({0, y});
        grid.view->layoutIfNeeded();
    }
    EXPECT_LE(grid.made, 6) << "scrolling through 100 items costs the cells of one screen";
    auto visible = grid.view->indexPathsForVisibleItems();
    ASSERT_FALSE(visible.empty());
    for (const auto& path : visible)
        EXPECT_EQ(grid.view->cellForItemAtIndexPath(path)->tag(), path.row);

    // One item reloaded: its size changes and moves the next, only its cell is asked for again.
    const IndexPath first = visible.front();
    // Cleared so that the map holds just the requests caused by the reload.
    grid.items.asked.clear();
    grid.items.sizes[std::size_t(first.row)] = {100, 80};
    // Kept to compare identity: the neighbour must be moved, not replaced by another cell.
    auto kept = grid.view->cellForItemAtIndexPath(visible[1]);
    grid.view->reloadItemsAtIndexPaths({first});
    grid.view->layoutIfNeeded();
    EXPECT_EQ(grid.items.asked, (std::map<int, int>{{first.row, 1}}));
    EXPECT_EQ(grid.view->cellForItemAtIndexPath(visible[1]), kept);
    // Rows above the changed one are still 50 high, so the next begins 80 after the changed row's
    // start. For row 39 that is 1950 + 80 = 2030.
    EXPECT_EQ(kept->frame().y(), 50.0 * first.row + 80);

    // All reloaded with fewer items: the counts are asked again and the cells placed anew.
    grid.items.sizes.resize(3);
    grid.view->setContentOffset({0, 0});
    grid.view->reloadData();
    grid.view->layoutIfNeeded();
    EXPECT_EQ(grid.view->numberOfItemsInSection(0), 3);
    EXPECT_EQ(grid.view->indexPathsForVisibleItems().size(), 3u);
    EXPECT_EQ(grid.view->contentSize().height, 150);
}

TEST(CollectionView, ATapSelectsAnItemThatMayHighlight)
{
    uitest::pinFonts();
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 100, 300});
    ui::TestDriver driver(window);
    Items items({{100, 50}, {100, 50}, {100, 50}});
    auto view = window->addSubview(std::make_shared<ui::CollectionView>(Rect{0, 0, 100, 300}, flow(0, 10)));
    view->registerCell("Item", [] { return std::make_shared<ui::CollectionViewCell>(Rect{}, "Item"); });
    view->setDataSource(&items);
    view->setDelegate(&items);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
    // With a line spacing of 10 the items lie at 0 to 50, 60 to 110 and 120 to 170, so the four
    // taps hit item 1, item 2, item 0 and nothing.
    driver.tap(ui::Point{50, 85}); // item 1, which does not highlight
    driver.tap(ui::Point{50, 130});
    driver.tap(ui::Point{50, 20});
    driver.tap(ui::Point{50, 250}); // below the items
    EXPECT_EQ(items.selected, (std::vector<int>{2, 0}));
    // The window still holds the view and is destroyed after items, so the view must let go of its
    // pointers first.
    view->setDataSource(nullptr);
    view->setDelegate(nullptr);
}

// Returns alpha, red, green and blue of one pixel of a 32-bit ARGB surface; 0xff804010 gives {255,
// 128, 64, 16}. The colours are premultiplied by alpha. Coordinates are in pixels and must lie
// inside the image, as they go straight into the address.
std::array<int, 4> pixel(const ui::Image& image, int x, int y)
{
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // arrived.
    cairo_surface_flush(image.surface());
    // The stride is in bytes and may exceed the visible width, so the row is found on the byte
    // pointer before the cast to 32-bit pixels.
    auto* row = cairo_image_surface_get_data(image.surface()) + y * cairo_image_surface_get_stride(image.surface());
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

TEST(ViewShadow, DarkensAroundTheViewOverItsRadiusAndOffset)
{
    // Card and backdrop are both white, so a darker pixel can come from the shadow alone. Scale 1
    // makes pixel coordinates equal to points; the card covers 20 to 40 both ways.
    auto render = [](double opacity, ui::Size offset) {
        auto back = std::make_shared<ui::View>(Rect{0, 0, 60, 60});
        back->setBackgroundColor(ui::Color::whiteColor());
        auto card = back->addSubview(std::make_shared<ui::View>(Rect{20, 20, 20, 20}));
        card->setBackgroundColor(ui::Color::whiteColor());
        card->setShadowOpacity(opacity);
        card->setShadowRadius(2);
        card->setShadowOffset(offset);
        return ui::Renderer::render(*back, 1);
    };
    auto shadowed = render(0.5, {0, 0});
    EXPECT_EQ(pixel(*shadowed, 30, 30)[1], 255) << "the view's own background covers its shadow";
    // Index 1 is red. The first sample lies just outside the card's left edge, the second 5 points
    // out, past the radius of 2.
    int near = pixel(*shadowed, 19, 30)[1], far = pixel(*shadowed, 15, 30)[1];
    EXPECT_LT(near, 240);
    EXPECT_EQ(far, 255) << "nothing beyond the radius";
    EXPECT_EQ(pixel(*render(0, {0, 0}), 19, 30)[1], 255) << "no shadow at opacity 0";

    // Moved down by 6, the shadow's body spans y 26 to 46. Row 43 is below the card but inside it,
    // while row 18 is above the card and out of its reach.
    auto below = render(0.5, {0, 6});
    EXPECT_EQ(pixel(*below, 30, 18)[1], 255) << "moved down, none above";
    EXPECT_LT(pixel(*below, 30, 43)[1], 240);
}

TEST(LabelPreferredWidth, WrapsASizedToFitLabelWithinIt)
{
    uitest::pinFonts();
    ui::Label label;
    label.setFont(ui::Font::systemFontOfSize(14));
    label.setText("A long line of words that surely needs more than one line at a narrow width");
    label.setNumberOfLines(0);
    // Measured before the preferred width is set, as the reference for the wrapped height.
    const Size free = label.sizeThatFits({1000, 0});
    label.setPreferredMaxLayoutWidth(120);
    const Size narrow = label.sizeThatFits({1000, 0});
    EXPECT_LE(narrow.width, 120);
    EXPECT_GT(narrow.height, free.height);
    // The smaller of the offered and the preferred width limits the text, here 80 rather than 120.
    EXPECT_LE(label.sizeThatFits({80, 0}).width, 80) << "a narrower offer still wins";

    label.setNumberOfLines(1);
    EXPECT_GT(label.sizeThatFits({1000, 0}).width, 120) << "a one-line label does not wrap";
}

} // namespace
