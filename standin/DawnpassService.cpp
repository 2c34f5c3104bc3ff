/*
 * Serves a page that echoes its query and two cover pictures drawn with cairo. The page is built
 * for each request, while the covers are drawn once at registration and kept inside their
 * handlers, so requests share no changing state.
 */
#include "standin/DawnpassService.h"

#include "platform/foundation/MarkupEscape.h"
#include "standin/Server.h"

#include <httplib.h>
#include <cairo.h>

namespace standin {

namespace {

std::string echoPage(const httplib::Request& request)
{
    std::string page = "<!DOCTYPE html><html><head><title>Dawnpass</title></head><body><h1>Dawnpass</h1><ul>";
    // The parameters are a multimap: a key given twice yields two items, and items come in key
    // order, not in the order of the address.
    for (const auto& [key, value] : request.params)
        page += "<li>" + foundation::escapeMarkup(key) + " = " + foundation::escapeMarkup(value) + "</li>";
    return page + "</ul></body></html>";
}

} // namespace

DawnpassService::DawnpassService(Server& server)
{
    server.on(Server::Method::Get, SitePath, [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(echoPage(request), "text/html; charset=utf-8");
    });
    // The init capture draws the PNG while the route is being registered, so each handler owns its
    // finished bytes and no request draws anything.
    for (auto [path, width, height] : {std::tuple{PhoneCoverPath, 300, 400}, std::tuple{TabletCoverPath, 600, 800}}) {
        server.on(Server::Method::Get, path, [png = cover(width, height)](const httplib::Request&, httplib::Response& response) {
            response.set_content(png, "image/png");
        });
    }
}

std::string DawnpassService::cover(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // All shapes below are placed on a 300 by 400 grid. A 600 by 800 cover scales by 2 both ways;
    // another proportion would stretch the drawing.
    cairo_scale(cr, width / 300.0, height / 400.0);
    // A deep blue page, a sun over a runway, the masthead band across the top.
    cairo_set_source_rgb(cr, 0.08, 0.17, 0.36);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.98, 0.72, 0.25);
    cairo_arc(cr, 150, 210, 70, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_rectangle(cr, 0, 290, 300, 110);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Six runway dashes, at x = 20, 70 and so on to 270; the last ends at 296, just inside the
    // page.
    for (int x = 20; x < 300; x += 50) {
        cairo_rectangle(cr, x, 340, 26, 6);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.72, 0.12, 0.32);
    cairo_rectangle(cr, 0, 0, 300, 70);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 24, 18, 150, 34);
    cairo_fill(cr);
    // The context goes first, as it holds its own reference to the surface; the surface must live
    // until the PNG is written.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo may deliver the PNG in several pieces, so each one is appended.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

} // namespace standin
