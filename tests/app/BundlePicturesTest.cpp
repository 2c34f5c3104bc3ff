// Every picture the layouts and screens ask the bundles for is there: a missing one leaves a blank
// where the traveller expects a sign. The names come from a scan of the sources (PictureNameScan),
// so screens no test opens and rows of data no test holds count too.

#include "tests/app/PictureNameScan.h"

#include "map/MapBundle.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

// Each call of ui::Image::imageNamed finds its picture in the app's bundle and each call of
// MapBundle::loadImageWithName in the map's, through its fallback when the name is made from data;
// a quoted picture file name anywhere in the code is in one of them.
TEST(BundlePictures, EveryPictureTheLayoutsAndScreensAskForIsInTheBundle)
{
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const PictureNameScan scan(root, {"app", "core", "flights", "map", "shopping", "transport"},
                               foundation::Bundle::main().bundlePath());
    const auto inApp = [](const std::string& name) { return ui::Image::imageNamed(name) != nullptr; };
    const auto inMap = [](const std::string& name) {
        return MapBundle::sharedInstance().loadImageWithName(name) != nullptr;
    };

    std::set<std::string> asked;
    const auto calls = scan.calls({"imageNamed", "loadImageWithName"});
    for (const PictureNameScan::Call& call : calls) {
        for (const std::string& problem : call.problems)
            ADD_FAILURE() << call.site << ": " << problem;
        for (const std::string& name : call.names) {
            EXPECT_TRUE(call.loader == "imageNamed" ? inApp(name) : inMap(name))
                << call.site << " asks for \"" << name << "\", which the bundle lacks";
            asked.insert(name);
        }
    }
    for (const PictureNameScan::Quoted& quoted : scan.quotedPictureNames())
        EXPECT_TRUE(inApp(quoted.name) || inMap(quoted.name))
            << quoted.site << " names \"" << quoted.name << "\", which no bundle has";

    // Each way of naming a picture, so a scan that stops following one shows here.
    EXPECT_GT(calls.size(), 50u);
    for (const char* name : {
             "map_pin_red",                   // a constant
             "map_cell_icon_expand",          // a choice within a choice
             "parking_info_iphone_P7.png",    // a variable given a new value
             "modalViewBackground",           // a helper's argument
             "flights-symbol",                // a table's field, through a member, a setter and a helper
             "menu-flights-icon",             // a table's field
             "tab-rental-item-selected",      // a table of another file
             "dutyfree_noimage",              // a localized name
             "quota_wine",                    // bundled data
             "shops_icon_general_iPhone.png", // the fallback of a name made from data
         })
        EXPECT_TRUE(asked.contains(name)) << name;
}

} // namespace
