// Graphics on the map: the renderer's symbol for graphics without one, draw-index order, a
// finger-sized hit test that finds the topmost graphic, a picture marker lifted by its offset so a
// pin's tip is on its place, taps that ask the layer's callout delegate, and a callout that keeps
// pointing at its place while the map moves.

#include "MapKitTestSupport.h"

#include "platform/map/Callout.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/LayerCalloutDelegate.h"
#include "platform/map/MapViewTouchDelegate.h"
#include "platform/map/PictureMarkerSymbol.h"
#include "platform/map/SimpleMarkerSymbol.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace map;

namespace {

const Point Place{2108, 12930};

FeatureRef place(int id, Point at)
{
    return std::make_shared<const Feature>(foundation::Dictionary{{"POIID", id}}, at);
}

// Answers every tap with `answer` and writes down what was asked.
class CalloutAnswers : public LayerCalloutDelegate, public MapViewTouchDelegate {
public:
    bool willShowForFeature(GraphicsLayer& layer, const GraphicRef& graphic, Point mapPoint) override
    {
        asked.push_back(layer.name() + " " + std::to_string(graphic->attributes()["POIID"].integerValue()));
        lastPoint = mapPoint;
        return answer;
    }
    void mapViewDidGetTouch(MapView&) override { ++touches; }

    bool answer = true;
    std::vector<std::string> asked;
    Point lastPoint;
    int touches = 0;
};

class GraphicsLayerTest : public mapkittest::MapTest {
protected:
    GraphicsLayerTest()
    {
        // No base layer: no limits, one point is 0.05 map units.
        mapView->zoomToResolution(0.05, Place, false);
        mapView->setTouchDelegate(&answers);
    }
    ~GraphicsLayerTest() override { mapView->setTouchDelegate(nullptr); }

    std::shared_ptr<GraphicsLayer> graphicsLayer(const std::string& name)
    {
        auto layer = std::make_shared<GraphicsLayer>();
        layer->setRenderer(std::make_shared<SimpleRenderer>(std::make_shared<SimpleMarkerSymbol>(ui::Color::white(1, 0.01))));
        layer->setCalloutDelegate(&answers);
        mapView->addMapLayer(layer, name);
        return layer;
    }
    // Taps the map where the map point plus a screen offset is.
    void tapAt(Point mapPoint, ui::Point offset = {})
    {
        ui::TestDriver(window).tap(mapView->toScreenPoint(mapPoint) + offset);
    }

    CalloutAnswers answers;
};

} // namespace

TEST_F(GraphicsLayerTest, ATapFindsTheTopmostGraphicWithinAFingertip)
{
    auto results = graphicsLayer("Results");
    // 1 and 3 share a place; 3 has the lower draw index, so 1 is on top. 2 is 20 points to the right.
    results->addGraphics({Graphic::graphicWithFeature(place(1, Place)),
                          Graphic::graphicWithFeature(place(2, {Place.x + 1, Place.y})),
                          Graphic::graphicWithFeature(place(3, Place), nullptr, -1)});
    struct Case {
        ui::Point offset;
        const char* found;
    };
    // The marker is 10 points across; the tap may miss it by 11 more.
    for (auto [offset, found] : {Case{{0, 0}, "Results 1"}, Case{{-15, 0}, "Results 1"}, Case{{0, 15.5}, "Results 1"},
                                 Case{{17, 0}, "Results 2"}, Case{{36, 0}, "Results 2"}, Case{{-17, 0}, ""},
                                 Case{{0, -30}, ""}}) {
        SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
        answers.asked.clear();
        tapAt(Place, offset);
        EXPECT_EQ(answers.asked.empty() ? "" : answers.asked.front(), std::string(found));
        EXPECT_LE(answers.asked.size(), 1u) << "only the topmost is asked";
    }

    // A layer above wins over the one below; a removed graphic is not found.
    auto pins = graphicsLayer("Pins");
    auto pin = Graphic::graphicWithFeature(place(7, Place));
    pins->addGraphic(pin);
    answers.asked.clear();
    tapAt(Place);
    EXPECT_EQ(answers.asked, std::vector<std::string>{"Pins 7"});
    pins->removeGraphic(pin);
    answers.asked.clear();
    tapAt(Place);
    EXPECT_EQ(answers.asked, std::vector<std::string>{"Results 1"});
    EXPECT_GT(answers.touches, 0) << "the touch delegate hears every touch";
}

TEST_F(GraphicsLayerTest, APinsOffsetLiftsItsTipOntoThePlace)
{
    auto pinPicture = ui::Image::drawn({30, 48}, 2, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::redColor());
        context.fillRect({0, 0, 30, 48});
    });
    auto symbol = std::make_shared<PictureMarkerSymbol>(pinPicture);
    EXPECT_EQ(symbol->size(), (ui::Size{30, 48})) << "the picture's own size";
    symbol->setOffset({0, 24});
    EXPECT_EQ(symbol->frameAt({100, 200}), (ui::Rect{85, 152, 30, 48}));

    auto pins = graphicsLayer("Pins");
    pins->addGraphic(Graphic::graphicWithFeature(place(5, Place), symbol));
    ui::Point at = mapView->toScreenPoint(Place);
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {at.x, at.y - 2}), 0xff0000u) << "the pin stands above its place";
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {at.x, at.y - 46}), 0xff0000u);
    EXPECT_NE(mapkittest::pixelAt(*mapView, {at.x, at.y + 2}), 0xff0000u);
    // The renderer's nearly clear marker is still there to tap but shows nothing.
    auto results = graphicsLayer("Results");
    results->addGraphic(Graphic::graphicWithFeature(place(6, {Place.x + 3, Place.y})));
    EXPECT_EQ(mapkittest::pixelAt(*mapView, mapView->toScreenPoint({Place.x + 3, Place.y})), 0u);

    tapAt(Place, {0, -40});
    EXPECT_EQ(answers.asked, std::vector<std::string>{"Pins 5"}) << "the pin's head is part of it";
}

TEST_F(GraphicsLayerTest, TheCalloutShowsWhereTheDelegateLetsIt)
{
    auto results = graphicsLayer("Results");
    results->addGraphic(Graphic::graphicWithFeature(place(1, Place)));
    Callout& callout = mapView->callout();
    callout.setCustomView(std::make_shared<ui::View>(ui::Rect{0, 0, 100, 40}));

    tapAt(Place, {3, 0});
    EXPECT_FALSE(callout.isHidden());
    EXPECT_NEAR(answers.lastPoint.x, Place.x + 3 * 0.05, 1e-9) << "the tapped point, in map units";
    EXPECT_EQ(callout.mapLocation(), answers.lastPoint);

    tapAt(Place, {0, 100});
    EXPECT_TRUE(callout.isHidden()) << "a tap beside every graphic dismisses it";

    answers.answer = false;
    tapAt(Place);
    EXPECT_EQ(answers.asked.size(), 2u);
    EXPECT_TRUE(callout.isHidden()) << "refused";
}

TEST_F(GraphicsLayerTest, TheCalloutKeepsPointingAtItsPlace)
{
    Callout& callout = mapView->callout();
    auto content = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 40});
    auto button = content->addSubview(std::make_shared<ui::Button>(ui::Rect{60, 0, 40, 40}));
    int pressed = 0;
    button->addTarget(nullptr, [&](ui::Control&) { ++pressed; }, ui::ControlEventTouchUpInside);
    callout.setCustomView(content);
    callout.setMargin({5, 4});
    callout.setCornerRadius(0);
    callout.setBackgroundColor(ui::Color::white(29 / 255.0, 1));

    auto expectPointing = [&] {
        ui::Point tip = mapView->toScreenPoint(Place) + ui::Point{0, -48};
        ui::Rect frame = callout.frame();
        EXPECT_NEAR(frame.midX(), tip.x, 1e-9);
        EXPECT_NEAR(frame.maxY() + Callout::PointerHeight, tip.y, 1e-9);
        EXPECT_EQ(frame.size, (ui::Size{110, 48}));
        EXPECT_EQ(content->frame().origin, (ui::Point{5, 4}));
    };
    callout.showCalloutAt(Place, {0, -48}, true);
    expectPointing();
    mapView->centerAtPoint({Place.x + 2, Place.y - 3}, false);
    expectPointing();
    mapView->zoomToResolution(0.02, Place, true);
    clock.advance(0.1);
    expectPointing();
    clock.advance(1);
    expectPointing();

    // Its button takes its own taps: the map does not treat them as taps on the map.
    ui::TestDriver driver(window);
    EXPECT_TRUE(driver.tap(*button));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(callout.isHidden());

    callout.dismiss();
    EXPECT_TRUE(callout.isHidden());
}
