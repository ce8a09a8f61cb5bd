#pragma once

#include "cloud/ConnectionLimits.h"
#include "cloud/HttpExchange.h"
#include "cloud/HttpServerOptions.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace cloud {

class HttpConnection;

// What every connection of one server reads by, and the connections alive (for the server to drop them
// once its threads have stopped).
struct HttpServerShared {
    HttpServerOptions options;
    HttpHandler handler;
    ConnectionLimits limits;
    std::mutex liveMutex;
    std::unordered_set<HttpConnection*> live;
};

// One client connection, driven by the server's threads without holding one while it waits: an idle wait
// for the next request (the keep-alive limit), then the whole request under one deadline from its first
// byte, the answer, and the answer's writing under the same kind of deadline. A connection that misses a
// deadline is closed. Lives as long as an operation of it is pending.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<HttpServerShared> shared,
                   std::string peer);
    ~HttpConnection();

    void Start();
    // Closes the socket at once, from outside the server's threads once they have stopped.
    void Drop();

  private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    // Waits, idle, for the first byte of the next request.
    void AwaitRequest(std::chrono::milliseconds limit);
    void ReadHeader();
    void ReadBody();
    void Answer(const Request& request);
    // Answers with `status` and closes (a request that could not be read).
    void Refuse(int status);
    void Respond(HttpRequest request, unsigned version, bool keepAlive);
    void Write(HttpAnswer answer, unsigned version, bool keepAlive);
    // Fills in the answer's status, headers and connection line and sends it.
    template <class Response>
    void Send(Response& response, HttpAnswer& answer, unsigned version, bool keepAlive);
    void Close();

    boost::beast::tcp_stream _stream;
    std::shared_ptr<HttpServerShared> _shared;
    std::string _peer;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _parser;
    boost::beast::http::response<boost::beast::http::empty_body> _continue;
    boost::beast::http::response<boost::beast::http::string_body> _response;
    boost::beast::http::response<boost::beast::http::file_body> _fileResponse;
    bool _answering = false;
};

} // namespace cloud
