/*
 * Registers one stateless handler for three methods on both echo paths, which sends the request
 * body back as plain text, so an empty body gives an empty reply. The redirect answers GET only.
 */
#include "standin/EchoService.h"

#include "standin/Server.h"

#include <httplib.h>

namespace standin {

EchoService::EchoService(Server& server)
{
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "text/plain; charset=utf-8");
    };
    for (auto method : {Server::Method::Get, Server::Method::Post, Server::Method::Delete}) {
        server.on(method, Path, echo);
        server.on(method, ProtectedPath, echo);
    }
    server.on(Server::Method::Get, RedirectPath, [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect(request.get_param_value("to"));
    });
}

} // namespace standin
