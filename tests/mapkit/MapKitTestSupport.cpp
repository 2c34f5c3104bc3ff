/*
 * Runs an HTTP server on its own thread for the map tests and builds the window, map view and
 * report log they check. A test gives paths canned replies; the handler thread logs each request,
 * looks up the reply and sends it, while the test runs the main loop until a predicate holds.
 * Replies, request log and counters are shared by both threads, so they are touched under one
 * mutex. Teardown order matters: layers go and the main loop drains while the server and the
 * reports still exist.
 */
#include "MapKitTestSupport.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace mapkittest {

namespace {

// CRC-32 as PNG uses it, worked bit by bit from the low end without a table; "IEND" gives
// 0xae426082.
std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // When the low bit is 1, 0u - 1u is all ones and the polynomial is mixed in; when it is 0
        // the mask is zero and only the shift remains.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores integers most significant byte first, so 256 becomes the bytes 0, 0, 1, 0 whatever
// the machine's own order.
std::string bigEndian(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The length counts the data alone, while the checksum covers type and data; a PNG reader rejects
// a chunk that mixes these up.
std::string chunk(const std::string& type, const std::string& data)
{
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

bool isTilePath(const std::string& path, int& level)
{
    std::string prefix = std::string(MapServer::TiledPath) + "/tile/";
    if (!path.starts_with(prefix))
        return false;
    // atoi stops at the next slash, so "3/12/7" after the prefix gives level 3; row and column are
    // not looked at.
    level = std::atoi(path.c_str() + prefix.size());
    return true;
}

} // namespace

MapServer::MapServer()
    : m_server(std::make_unique<httplib::Server>())
{
    // One request per connection: nothing lingers in keep-alive when the server stops.
    m_server->set_keep_alive_max_count(1);
    // The default replies are in place before the listening thread starts, so the first request
    // already finds them.
    setReply(TiledPath, {200, tiledDescription()});
    setReply(DynamicPath, {200, dynamicDescription()});
    setReply(FeaturePath, {200, featureDescription()});
    setReply(std::string(FeaturePath) + "/query", {200, queryReply()});
    // One handler takes every GET path; replyFor decides what belongs to it.
    m_server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Request request{req.path, {}};
        for (const auto& [key, value] : req.params)
            request.params[key] = value;
        {
            // The lock covers only the bookkeeping. It is released before the lookup, which takes
            // the same non-recursive mutex, and before any delay, so a slow reply does not hold up
            // other requests or the test.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            ++m_received;
        }
        Reply reply = replyFor(request);
        if (reply.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
        {
            // Counted after the sleep, so allAnswered() stays false while a slow reply is still
            // waiting.
            std::lock_guard lock(m_mutex);
            ++m_answered;
        }
        if (reply.drop) {
            // Headers, then the connection closes before the promised body.
            res.set_content_provider(1024, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    });
    // Binding happens here rather than on the thread, so the port is known to url() as soon as the
    // constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Gives the thread up to 5000 sleeps of 1 ms to start listening before a test can send a
    // request or destroy the server.
    for (int waited = 0; !m_server->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MapServer::~MapServer()
{
    // Stopping makes listen_after_bind return, which lets join finish; the thread uses this
    // object's members, so it must end before they are destroyed.
    m_server->stop();
    m_thread.join();
}

std::string MapServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void MapServer::setReply(const std::string& path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void MapServer::setTileReply(int level, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_tileReplies[level] = std::move(reply);
}

// The most specific reply wins: exact path, then the tile's level, then a generated picture, then
// 404. A reply set for one tile of level 2 therefore beats setTileReply(2, ...). Returns a copy,
// so the caller can wait on it without the lock.
Reply MapServer::replyFor(const Request& request) const
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_replies.find(request.path); it != m_replies.end())
        return it->second;
    int level = 0;
    if (isTilePath(request.path, level)) {
        if (auto it = m_tileReplies.find(level); it != m_tileReplies.end())
            return it->second;
        // Each level's picture is drawn once and kept for later requests, since every tile of a
        // level looks the same.
        static std::map<int, std::string> tiles;
        if (!tiles.contains(level))
            tiles[level] = solidPng(256, 256, tileColor(level));
        return {200, tiles[level], "image/png"};
    }
    if (request.path == std::string(DynamicPath) + "/export") {
        int width = 1, height = 1;
        // "320,568" gives a picture of that size. Without a size parameter sscanf reads an empty
        // string and both stay 1.
        std::sscanf(request.params.count("size") ? request.params.at("size").c_str() : "", "%d,%d", &width, &height);
        return {200, solidPng(width, height, 0x2060c0), "image/png"};
    }
    return {404, R"({"error":{"code":404,"message":"not found"}})"};
}

bool MapServer::allAnswered() const
{
    std::lock_guard lock(m_mutex);
    // Compares counters instead of the log, so clearRequests() does not disturb it. With no
    // request yet it is true at once.
    return m_answered == m_received;
}

std::vector<Request> MapServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<Request> MapServer::requestsUnder(const std::string& prefix) const
{
    std::vector<Request> found;
    // Walks the copy that requests() returns, so the lock is not held during the search.
    for (auto& request : requests())
        if (request.path.starts_with(prefix))
            found.push_back(request);
    return found;
}

void MapServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::string MapServer::tiledDescription()
{
    // Each level halves the resolution, from 0.4 down to 0.0125. A level 0 tile covers 256 * 0.4 =
    // 102.4 units, and the origin is the extent's top left corner.
    return R"({"spatialReference":{"wkid":0},
      "fullExtent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200},
      "initialExtent":{"xmin":1950,"ymin":12800,"xmax":2250,"ymax":13050},
      "tileInfo":{"rows":256,"cols":256,"origin":{"x":1800,"y":13200},
        "lods":[{"level":0,"resolution":0.4},{"level":1,"resolution":0.2},{"level":2,"resolution":0.1},
                {"level":3,"resolution":0.05},{"level":4,"resolution":0.025},{"level":5,"resolution":0.0125}]},
      "layers":[{"id":0,"name":"Terminal"}]})";
}

std::string MapServer::dynamicDescription()
{
    // Without tileInfo, which is what sets it apart from the tiled description.
    return R"({"spatialReference":{"wkid":0},
      "fullExtent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200},
      "layers":[{"id":0,"name":"POI"},{"id":1,"name":"Labels nb"},{"id":6,"name":"Labels en"}]})";
}

std::string MapServer::featureDescription()
{
    // Holds a field of each kind the reader must tell apart: coded values, a range domain and no
    // domain. The spatial reference appears only inside the extent.
    return R"({"id":0,"name":"POI","geometryType":"point",
      "fields":[{"name":"POIID","type":"integer"},
        {"name":"SUB_KATEGORI_NORSK","type":"integer","domain":{"type":"codedValue",
          "codedValues":[{"code":22,"name":"Gate"},{"code":12,"name":"Apotek"}]}},
        {"name":"OMRADE_NORSK","type":"integer","domain":{"type":"codedValue","codedValues":[{"code":1,"name":"Pir A"}]}},
        {"name":"HOYDE","type":"double","domain":{"type":"range","range":[0,10]}},
        {"name":"NAVN","type":"string"}],
      "extent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200,"spatialReference":{"wkid":0}}})";
}

std::string MapServer::queryReply()
{
    // Besides a plain record it has one with a null attribute, one without geometry and one entry
    // that is no object, so tests can see which are kept.
    return R"({"features":[
      {"attributes":{"POIID":1,"SUB_KATEGORI_NORSK":22,"NAVN":"A1"},"geometry":{"x":2108,"y":12930}},
      {"attributes":{"POIID":2,"SUB_KATEGORI_NORSK":12,"NAVN":null},"geometry":{"x":2150.5,"y":12900}},
      {"attributes":{"POIID":3,"NAVN":"No place"}},
      "not a feature"]})";
}

std::string MapServer::solidPng(int width, int height, unsigned rgb)
{
    // Drawn at scale 1, so one point is one pixel and the PNG has exactly the size asked for.
    auto image = ui::Image::drawn({double(width), double(height)}, 1, [&](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::hex(rgb));
        context.fillRect({0, 0, double(width), double(height)});
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

unsigned MapServer::tileColor(int level)
{
    static constexpr std::array<unsigned, 6> colors{0xc00000, 0x00a000, 0x0000c0, 0xc0c000, 0x00c0c0, 0xc000c0};
    // Levels past the table wrap around: level 6 has the colour of level 0.
    return colors[std::size_t(level) % colors.size()];
}

std::string MapServer::pngHeaderClaiming(unsigned width, unsigned height)
{
    // Width and height take 8 bytes and the five settings after them complete the 13 that a PNG
    // header chunk must have.
    std::string header = bigEndian(width) + bigEndian(height) + std::string{8, 6, 0, 0, 0};
    // The length is given because the data contains zero bytes, at which a plain literal would be
    // cut off. The data is the same whatever size is claimed.
    static const std::string idat("\x78\xda\x63\x60\xa0\x0c\x00\x00\x00\x40\x00\x01", 12);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

} // namespace mapkittest

namespace mapkittest {

void Reports::featureLayerDidSelectFeatures(map::FeatureLayer& layer, const std::vector<map::FeatureRef>& selected)
{
    // Keeps only the latest selection, while the lines pile up over the whole test.
    features = selected;
    lines.push_back("selected " + layer.name() + " " + std::to_string(selected.size()));
}

void Reports::featureLayerDidFailToSelectFeatures(map::FeatureLayer& layer, const foundation::Error& failure)
{
    error = failure;
    lines.push_back("selection failed " + layer.name());
}

bool Reports::has(const std::string& line) const
{
    return indexOf(line) >= 0;
}

int Reports::indexOf(const std::string& line) const
{
    // Matches whole lines and returns the first of duplicates, so comparing two positions shows
    // which report came first.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return int(i);
    return -1;
}

MapTest::MapTest()
    : window(std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568}))
    , mapView(std::make_shared<map::MapView>(ui::Rect{0, 0, 320, 568}))
{
    window->addSubview(mapView);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    mapView->setLayerDelegate(&reports);
}

MapTest::~MapTest()
{
    // The body runs before the members are destroyed, so work still queued on the main loop runs
    // here while the reports and server exist.
    mapView->removeAllMapLayers();
    mapView->setLayerDelegate(nullptr);
    foundation::RunLoop::main().runUntilIdle();
}

void MapTest::hook(map::Layer& layer)
{
    // add() calls this before the layer joins the map, so reports made while it is being added are
    // caught too.
    layer.setDelegate(&reports);
    if (auto* features = dynamic_cast<map::FeatureLayer*>(&layer))
        features->setQueryDelegate(&reports);
}

std::shared_ptr<map::Layer> MapTest::loadBase()
{
    auto base = add<map::TiledMapServiceLayer>("Base", MapServer::TiledPath);
    // A timeout records a failure but the layer is still returned, so the test goes on.
    EXPECT_TRUE(waitFor([&] { return mapView->isLoaded(); }));
    return base;
}

bool MapTest::waitForReport(const std::string& line, double seconds)
{
    // Reports are never cleared here, so a line logged earlier satisfies the wait at once.
    return waitFor([&] { return reports.has(line); }, seconds);
}

} // namespace mapkittest

#include "platform/ui/Renderer.h"

namespace mapkittest {

unsigned pixelAt(ui::View& view, ui::Point point)
{
    auto image = ui::Renderer::render(view, 1);
    cairo_surface_t* surface = image->surface();
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Checked before the casts below, which would round -0.5 to pixel 0.
    if (point.x < 0 || point.y < 0 || point.x >= image->pixelWidth() || point.y >= image->pixelHeight()) {
        ADD_FAILURE() << "no pixel at " << point.x << "," << point.y;
        return 0;
    }
    // Rows are stride bytes apart, which can be more than width * 4. Each pixel is a native 32-bit
    // word with alpha in the top byte, so the shift works on either byte order.
    auto argb = *reinterpret_cast<const std::uint32_t*>(data + int(point.y) * stride + int(point.x) * 4);
    // Cairo's colours are premultiplied by alpha, so a see-through pixel would not show its true
    // colour; it counts as 0, the same as opaque black.
    if ((argb >> 24) < 0xff)
        return 0;
    return argb & 0xffffff;
}

} // namespace mapkittest
