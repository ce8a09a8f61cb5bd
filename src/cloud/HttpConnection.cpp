/*
 * Carries one client connection through a chain of asynchronous steps: wait, read header, read
 * body, call the handler, send, then wait again if the connection is kept. Each pending
 * operation's callback holds a shared_ptr to the connection, which is destroyed when the last one
 * goes. A request that cannot be read leaves the chain through Refuse and rejoins it at Respond,
 * so the handler words that answer too. Buffer, parser and responses are members because the
 * operations refer to them until they complete.
 */
#include "cloud/HttpConnection.h"

#include "cloud/BodyInflater.h"
#include "engine/Log.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <strings.h>

namespace cloud {

namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;

namespace {
// Big enough for any honest request's headers; a client sending more is refused.
constexpr size_t headerLimit = 16 * 1024;

// Leaves the body empty: Answer unpacks it in afterwards, and a refused request has none.
HttpRequest Plain(const http::request<http::string_body>& in, const std::string& peer) {
    HttpRequest out;
    out.method = std::string(in.method_string());
    out.target = std::string(in.target());
    // "/a?b=1" gives "/a"; without a '?' find returns npos and the whole target is the path.
    out.path = out.target.substr(0, out.target.find('?'));
    for (const auto& field : in)
        out.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    out.peer = peer;
    return out;
}

HttpAnswer Status(int status) {
    HttpAnswer answer;
    answer.status = status;
    return answer;
}
} // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<HttpServerShared> shared,
                               std::string peer)
    : _stream(std::move(socket)), _shared(std::move(shared)), _peer(std::move(peer)) {
    // The set holds raw pointers, so every connection enters it here and leaves it in the
    // destructor, both under liveMutex.
    std::lock_guard lock(_shared->liveMutex);
    _shared->live.insert(this);
}

// HttpServer::Run calls this while it holds liveMutex and walks the set, so it must neither take
// that lock nor destroy the connection.
void HttpConnection::Drop() {
    error_code ignored;
    _stream.socket().close(ignored);
}

HttpConnection::~HttpConnection() {
    {
        std::lock_guard lock(_shared->liveMutex);
        _shared->live.erase(this);
    }
    // Send's callback did not run if the connection was dropped while answering; ending the answer
    // here keeps BeginAnswer and EndAnswer paired. Release pairs with the Admit the server made
    // before it built the connection.
    if (_answering) _shared->limits.EndAnswer();
    _shared->limits.Release(_peer);
}

void HttpConnection::Start() {
    const auto& o = _shared->options;
    // An idle limit of 0 means one request per connection, not no time at all, so the first
    // request is then awaited under the request limit.
    AwaitRequest(o.idle.count() > 0 ? o.idle : o.request);
}

void HttpConnection::AwaitRequest(std::chrono::milliseconds limit) {
    if (_buffer.size() > 0) return ReadHeader(); // the next request came with the last one
    _stream.expires_after(limit);
    // Reads raw bytes without parsing them, so that the idle limit ends at the first byte. commit
    // keeps them in _buffer, where the parser finds them.
    _stream.async_read_some(_buffer.prepare(4096), [self = shared_from_this()](error_code ec, size_t n) {
        if (ec) return self->Close();
        self->_buffer.commit(n);
        self->ReadHeader();
    });
}

void HttpConnection::ReadHeader() {
    // One deadline for the whole request from its first byte: a client trickling bytes gains nothing.
    _stream.expires_after(_shared->options.request);
    // A parser serves a single message, so each request gets a new one; bytes beyond the request
    // stay in _buffer for the next round.
    _parser.emplace();
    _parser->header_limit(headerLimit);
    _parser->body_limit(_shared->options.maxBodyBytes);
    http::async_read_header(_stream, _buffer, *_parser, [self = shared_from_this()](error_code ec, size_t) {
        // A Content-Length above the limit already fails here, before any of the body is awaited.
        if (ec == http::error::body_limit) return self->Refuse(413);
        if (ec == http::error::header_limit) return self->Refuse(431);
        // With the time up or the client gone there is no one to answer, so these close silently;
        // other errors are malformed requests and get 400.
        if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
            !self->_stream.socket().is_open())
            return self->Close();
        if (ec) return self->Refuse(400);
        const auto& request = self->_parser->get();
        if (strcasecmp(std::string(request[http::field::expect]).c_str(), "100-continue") != 0)
            return self->ReadBody();
        // The client waits for this before it sends the body.
        self->_continue = {http::status::continue_, request.version()};
        http::async_write(self->_stream, self->_continue, [self](error_code ec, size_t) {
            if (ec) return self->Close();
            self->ReadBody();
        });
    });
}

void HttpConnection::ReadBody() {
    // A request without a body is complete once its header is parsed.
    if (_parser->is_done()) return Answer(_parser->get());
    http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](error_code ec, size_t) {
        // A chunked body announces no total size, so its excess only shows while it is being read.
        if (ec == http::error::body_limit) return self->Refuse(413);
        if (ec) return self->Close();
        self->Answer(self->_parser->get());
    });
}

// The body limit applies twice: the parser held the received bytes to it, and Inflate holds the
// unpacked ones. A body that fails to unpack still goes to the handler, with `refusal` set.
void HttpConnection::Answer(const Request& request) {
    HttpRequest plain = Plain(request, _peer);
    const auto unpacked = BodyInflater::Inflate(std::string(request[http::field::content_encoding]),
                                                request.body(), _shared->options.maxBodyBytes, plain.body);
    if (unpacked == BodyInflater::Result::tooLarge) plain.refusal = 413;
    if (unpacked == BodyInflater::Result::unknownEncoding) plain.refusal = 415;
    if (unpacked == BodyInflater::Result::damaged) plain.refusal = 400;
    Respond(std::move(plain), request.version(), request.keep_alive() && _shared->options.idle.count() > 0);
}

void HttpConnection::Refuse(int status) {
    // The rest of what the client sent is not read: the connection cannot carry another request.
    HttpRequest plain = Plain(_parser->get(), _peer);
    plain.refusal = status;
    Respond(std::move(plain), _parser->get().version(), false);
}

void HttpConnection::Respond(HttpRequest request, unsigned version, bool keepAlive) {
    // Stays true until the answer is sent, so that either Send's callback or the destructor ends
    // it, not both.
    _answering = true;
    _shared->limits.BeginAnswer();
    HttpAnswer answer;
    // An exception let through would leave the event loop's run() and the client would get no
    // answer.
    try {
        answer = _shared->handler(request);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("http: a request failed inside the service: ") + e.what());
        answer = Status(500);
    }
    Write(std::move(answer), version, keepAlive && request.refusal == 0);
}

void HttpConnection::Write(HttpAnswer answer, unsigned version, bool keepAlive) {
    // Once a stop has begun, even a client that asked to keep the connection is told it closes.
    keepAlive = keepAlive && !_shared->limits.stopping();
    if (!answer.file.empty()) {
        error_code failed;
        _fileResponse = {};
        _fileResponse.body().open(answer.file.c_str(), beast::file_mode::scan, failed);
        if (!failed) return Send(_fileResponse, answer, version, keepAlive);
        // A file that cannot be opened replaces the whole answer, so the handler's headers for it
        // are dropped as well.
        answer = Status(404);
    }
    // The member still holds the connection's previous answer; resetting it keeps old headers out
    // of this one.
    _response = {};
    _response.body() = std::move(answer.body);
    Send(_response, answer, version, keepAlive);
}

template <class Response>
void HttpConnection::Send(Response& response, HttpAnswer& answer, unsigned version, bool keepAlive) {
    response.version(version);
    response.result(static_cast<unsigned>(answer.status));
    for (auto& [name, value] : answer.headers)
        response.set(name, value);
    response.keep_alive(keepAlive);
    // Derives Content-Length from the body, so the body must be in place by now.
    response.prepare_payload();
    _stream.expires_after(_shared->options.request);
    http::async_write(_stream, response, [self = shared_from_this(), keepAlive](error_code ec, size_t) {
        // Cleared before the next wait, or the destructor would end the same answer a second time.
        self->_answering = false;
        self->_shared->limits.EndAnswer();
        if (ec || !keepAlive) return self->Close();
        self->AwaitRequest(self->_shared->options.idle);
    });
}

void HttpConnection::Close() {
    _stream.close();
}

} // namespace cloud
