// A picture of the search panel at phone size against its reference (fonts pinned): the places
// tab of the departure area with its first group open.

#include "MapSearchViewTestSupport.h"

#include "tests/support/PictureCheck.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "map";
}

class MapSearchViewPictureTest : public mapsearchtest::MapSearchViewTest {
protected:
    MapSearchViewPictureTest() { setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1); }
};

TEST_F(MapSearchViewPictureTest, PlacesWithAnOpenGroup)
{
    importAreas();
    load();
    window->setBackgroundColor(ui::Color::rgb255(120, 160, 190));
    open();
    ASSERT_TRUE(tapRow("Eat"));
    driver->advance(1);

    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("map", "search_panel_places_open_group")));
}

} // namespace
