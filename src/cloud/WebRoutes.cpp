#include "cloud/WebRoutes.h"

#include "cloud/InfoPages.h"

#include <httplib.h>

#include <fstream>

namespace cloud {

namespace {
// Sends a file from disk in pieces with its length known up front: the server neither holds it whole
// nor compresses it again.
void SendFile(const StaticReply& reply, httplib::Response& res) {
    auto in = std::make_shared<std::ifstream>(reply.file, std::ios::binary);
    in->seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(std::max<std::streamoff>(0, in->tellg()));
    res.set_content_provider(size, reply.Header("Content-Type"),
                             [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                 char chunk[64 * 1024];
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 in->read(chunk, static_cast<std::streamsize>(std::min(length, sizeof chunk)));
                                 const auto got = in->gcount();
                                 return got > 0 && sink.write(chunk, static_cast<size_t>(got));
                             });
}

void Send(const StaticReply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        if (name != "Content-Type") res.set_header(name, value);
    if (!reply.file.empty())
        SendFile(reply, res);
    else if (!reply.body.empty())
        res.set_content(reply.body, reply.Header("Content-Type"));
}
} // namespace

void AddWebRoutes(httplib::Server& server, std::shared_ptr<const StaticFiles> files) {
    server.Get(R"(/.*)", [files](const httplib::Request& req, httplib::Response& res) {
        StaticReply reply;
        if (InfoPages::Knows(req.path))
            reply = InfoPages::Get(req.path, req.get_param_value("lang"), req.get_header_value("Accept-Language"));
        else if (files)
            reply = files->Get(req.path, req.get_header_value("Accept-Encoding"), req.get_header_value("If-None-Match"));
        Send(reply, res);
    });
}

} // namespace cloud
