#pragma once

#include <string>

// A small HTTP/1.1 client over non-blocking IPv4 sockets, for the save server and
// the static content server. Plain functions over a request record:
//
//   HttpRequest* r = http_request_start(nullptr, url, nullptr, 0, false);
//   while (!http_request_poll(r)) { ...one frame... }
//   char* body = http_request_finish(r, &status, &length); // r is freed (no keep-alive)
//   free(body);
//
// Every failure is a status: the answer's HTTP status, or one of the transport's
// own below. Answer bodies are malloc'ed, followed by a zero byte, and freed by
// the caller with free(). A record is used by one thread at a time; requests on
// different records may run on any threads at once.
struct HttpRequest;

enum HttpTransportStatus
{
	HttpInternalError = 600,      // socket, connect, send or receive failed, the peer closed early, or no status line
	HttpUnsupportedProtocol = 601,// the URL was refused (another scheme, no host, or a host ending in ":")
	HttpServerNotFound = 602,     // the host did not resolve to an IPv4 address
	HttpMalformedResponse = 603,  // a status line without a space, or sizes beyond the limits
	HttpNetworkNotAvailable = 604,// the layer is not started, was stopped, or its proxy did not resolve
	HttpTimedOut = 605,           // no progress for longer than the time-out
};

// Starts the layer, with a proxy ("host" or "host:port", port 80 by default) or
// null for none. A later call replaces the proxy. Resolving a proxy name blocks;
// it happens once, at start-up. Returns 0 when the network is ready.
int http_init(const char* proxy);
// Stops the layer: every later request ends at once with 604.
int http_done();
// Milliseconds without progress after which a request ends with 605; 15000 unless
// changed. Tests shorten it.
void http_set_timeout(int milliseconds);
// "Fenmoss/84.2 (LIN64; SSE2; M0) FNMPP/84.2.249B.0", with the token of the
// platform the program was built for; empty before http_init.
const char* http_user_agent();

// Starts a request on the record (or a new one when null) and returns the record.
// A body makes it a POST (length 0 with a body: the body's text length); an empty
// body is a GET. With keep-alive the connection stays open after finishing, for
// the next request to the same host. A request that cannot start has already
// ended (status 600, 601 or 604); so has one started on a record that is still
// busy, whose running request is dropped (status 600).
HttpRequest* http_request_start(HttpRequest* request, const char* url, const char* body, int bodyLength, bool keepAlive);
// The same on a new record without keep-alive.
HttpRequest* http_request_new(const char* url, const char* body, int bodyLength);
// One step that never waits on the network (name resolution runs on a worker).
// 1 when the request has ended, successfully or not; 0 while it goes on.
int http_request_poll(HttpRequest* request);
// Waits for the end of the request (without spinning), then hands over the body
// (null when no body byte arrived) and reports status and body length. Afterwards
// a keep-alive record is ready for its next start; any other record is freed.
char* http_request_finish(HttpRequest* request, int* status, int* length);
// Drops the request at once if it still runs, closes the connection and frees the record.
void http_request_close(HttpRequest* request);
// The "Content-Length" seen so far (0 until then, and for chunked answers) and
// the body bytes received; for progress bars.
void http_request_progress(HttpRequest* request, int* expected, int* received);
// Adds the header line "name: value" to a request that has not been sent yet.
void http_request_add_header(HttpRequest* request, const char* name, const char* value);

// A request driven to its end on the calling thread.
char* http_simple_get(const char* url, int* status, int* length);
char* http_simple_post(const char* url, const char* body, int bodyLength, int* status, int* length);

// "http://host:port/path" (the scheme is optional) into host ("host:port") and
// path ("/" when there is none). 0 on success, 1 when the URL is refused.
int http_split_url(const std::string& url, std::string& host, std::string& path);
// The text of an HTTP or transport status; "Unknown Status Code" for others.
const char* http_status_text(int code);
