#include "client/http/Http.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include "client/Version.h"
#include "client/http/HttpAnswer.h"
#include "common/Clock.h"

namespace
{
// The platform token of the user agent: a server must never offer an update
// built for another system.
#if defined(__linux__)
constexpr const char* PlatformToken = sizeof(void*) == 8 ? "LIN64" : "LIN32";
#elif defined(__APPLE__)
constexpr const char* PlatformToken = "MACOSX";
#else
constexpr const char* PlatformToken = sizeof(void*) == 8 ? "UNIX64" : "UNIX32";
#endif

constexpr int ReceiveBlock = 4096;
// How long the blocking calls sleep on an idle socket before polling again.
constexpr int WaitSliceMilliseconds = 50;

enum RequestState
{
	StateResolve = 0,  // find the server's address
	StateResolved = 1, // address known
	StateConnect = 2,  // connecting
	StateBuild = 3,    // connected: build the request text (also the idle kept-alive state)
	StateSend = 4,
	StateReceive = 5,
	StateEnded = 6,    // finished, successfully or not; the status tells which
};

// Process-wide; written by http_init and http_done while no request runs.
struct Layer
{
	std::atomic<bool> ready{false};          // false: every request ends at once with 604
	bool proxyInUse = false;                 // connect to the proxy and send whole URLs
	sockaddr_in proxyAddress{};              // valid while proxyInUse
	// Built by http_init. A plain array, so no destructor at process exit pulls it
	// from under a detached worker still finishing a request.
	char userAgent[128] = {};
	std::atomic<int> timeoutMilliseconds{15000}; // longest time without progress
};
Layer layer;

// A name lookup on a worker thread, so that polling never waits for the resolver.
// The request and the worker share it; a request that is dropped just lets go.
struct ResolveJob
{
	std::string name, port;      // what to look up
	std::atomic<bool> done{false};// set after the fields below are written
	bool found = false;          // an IPv4 address was found
	sockaddr_in address{};       // the first IPv4 result, when found
};

// host and port as an IPv4 stream address; false when there is none.
bool lookup(const std::string& name, const std::string& port, sockaddr_in* address)
{
	addrinfo hints{};
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	hints.ai_flags = AI_NUMERICSERV;
	addrinfo* result = nullptr;
	if (getaddrinfo(name.c_str(), port.c_str(), &hints, &result) || !result)
		return false;
	bool found = result->ai_family == AF_INET && result->ai_addrlen == sizeof(sockaddr_in);
	if (found)
		std::memcpy(address, result->ai_addr, sizeof(sockaddr_in));
	freeaddrinfo(result);
	return found;
}

// A port is a decimal number up to 65535; no service names.
bool valid_port(const std::string& port)
{
	return !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos &&
		std::atoi(port.c_str()) <= 65535;
}

// A dotted IPv4 address and a decimal port need no resolver.
bool lookup_numeric(const std::string& name, const std::string& port, sockaddr_in* address)
{
	in_addr ip{};
	if (!valid_port(port) || inet_pton(AF_INET, name.c_str(), &ip) != 1)
		return false;
	int number = std::atoi(port.c_str());
	*address = sockaddr_in{};
	address->sin_family = AF_INET;
	address->sin_port = htons(uint16_t(number));
	address->sin_addr = ip;
	return true;
}

// "host:port" into its parts; the port is "80" without a colon.
void split_host(const std::string& host, std::string& name, std::string& port)
{
	size_t colon = host.find(':');
	name = host.substr(0, colon);
	port = colon == std::string::npos ? "80" : host.substr(colon + 1);
}

uint64_t now()
{
	return fenmoss::Milliseconds();
}
}

struct HttpRequest
{
	int state = StateResolve;      // RequestState
	uint64_t lastActivity = 0;     // milliseconds of the last progress
	bool keepAlive = false;        // keep the connection after finishing; no "Connection: close"
	std::string host;              // "name" or "name:port" of this request; empty once finished
	std::string path;              // from "/"; the whole URL while a proxy is in use
	std::string extraHeaders;      // "Name: value\r\n" lines
	std::string body;              // to send; not empty makes a POST
	sockaddr_in address{};         // the server's (or the proxy's) address
	std::shared_ptr<ResolveJob> resolving; // the lookup in flight in StateResolve, if any
	std::string requestText;       // built in StateBuild, sent in StateSend
	size_t sent = 0;               // bytes of requestText already sent
	HttpAnswer answer;             // the parsed answer and its status
	bool peerClosed = false;       // the server closed the connection
	int socket = -1;               // -1 when none
	bool connectPending = false;   // a non-blocking connect is under way
	std::string connectedHost;     // host the open socket belongs to; empty without one

	~HttpRequest() { CloseSocket(); }

	void CloseSocket()
	{
		if (socket >= 0)
			::close(socket);
		socket = -1;
		connectPending = false;
		connectedHost.clear();
	}

	int End(int status)
	{
		answer.status = status;
		state = StateEnded;
		return 1;
	}

	// Ends the step: 605 after too long without progress, else "go on".
	int CheckTimeout()
	{
		if (now() - lastActivity > uint64_t(layer.timeoutMilliseconds.load()))
			return End(HttpTimedOut);
		return 0;
	}
};

int http_init(const char* proxy)
{
	layer.proxyInUse = false;
	layer.ready = true;
	if (proxy)
	{
		std::string name, port;
		split_host(proxy, name, port);
		if (valid_port(port) && (lookup_numeric(name, port, &layer.proxyAddress) || lookup(name, port, &layer.proxyAddress)))
			layer.proxyInUse = true;
		else
			layer.ready = false;
	}
	std::snprintf(layer.userAgent, sizeof(layer.userAgent), "Fenmoss/%d.%d (%s; SSE2; M0) FNMPP/%d.%d.%dB.0",
		VersionMajor, VersionMinor, PlatformToken, VersionMajor, VersionMinor, VersionBuild);
	return layer.ready ? 0 : 1;
}

int http_done()
{
	layer.ready = false;
	return 0;
}

void http_set_timeout(int milliseconds)
{
	layer.timeoutMilliseconds = milliseconds;
}

const char* http_user_agent()
{
	return layer.userAgent;
}

int http_split_url(const std::string& url, std::string& host, std::string& path)
{
	size_t start = url.compare(0, 7, "http://") == 0 ? 7 : 0;
	size_t slash = url.find('/', start);
	std::string h = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
	if (h.empty() || h.back() == ':')
		return 1;
	host = h;
	path = slash == std::string::npos ? "/" : url.substr(slash);
	return 0;
}

HttpRequest* http_request_start(HttpRequest* request, const char* url, const char* body, int bodyLength, bool keepAlive)
{
	if (!request)
		request = new HttpRequest();
	if (!layer.ready)
	{
		request->End(HttpNetworkNotAvailable);
		return request;
	}
	if (request->state != StateResolve && request->state != StateBuild)
	{
		// A caller's mistake; the running request cannot be resumed, so it is dropped.
		std::fputs("HTTP: unclean request restart state.\n", stderr);
		request->CloseSocket();
		request->resolving.reset();
		request->answer.Reset();
		request->host.clear();
		request->End(HttpInternalError);
		return request;
	}
	request->answer.Reset();
	request->keepAlive = keepAlive;
	std::string host, path;
	if (!url || http_split_url(url, host, path))
	{
		request->End(HttpUnsupportedProtocol);
		return request;
	}
	request->host = host;
	request->path = layer.proxyInUse ? std::string(url) : path;
	if (request->socket >= 0 && request->connectedHost != host)
	{
		request->CloseSocket();
		request->state = StateResolve;
	}
	if (body && bodyLength <= 0)
		bodyLength = int(std::strlen(body));
	request->body.assign(body ? body : "", body ? size_t(bodyLength) : 0);
	request->resolving.reset();
	request->requestText.clear();
	request->sent = 0;
	request->peerClosed = false;
	request->lastActivity = now();
	return request;
}

HttpRequest* http_request_new(const char* url, const char* body, int bodyLength)
{
	return http_request_start(nullptr, url, body, bodyLength, false);
}

namespace
{
int step_resolve(HttpRequest* r)
{
	if (layer.proxyInUse)
	{
		r->address = layer.proxyAddress;
		r->state = StateResolved;
		return 0;
	}
	if (!r->resolving)
	{
		std::string name, port;
		split_host(r->host, name, port);
		if (!valid_port(port))
			return r->End(HttpServerNotFound);
		if (lookup_numeric(name, port, &r->address))
		{
			r->state = StateResolved;
			return 0;
		}
		auto job = std::make_shared<ResolveJob>();
		job->name = name;
		job->port = port;
		try
		{
			std::thread([job] {
				job->found = lookup(job->name, job->port, &job->address);
				job->done.store(true, std::memory_order_release);
			}).detach();
		}
		catch (const std::system_error&)
		{
			return r->End(HttpInternalError);
		}
		r->resolving = job;
	}
	if (!r->resolving->done.load(std::memory_order_acquire))
		return r->CheckTimeout();
	bool found = r->resolving->found;
	r->address = r->resolving->address;
	r->resolving.reset();
	if (!found)
		return r->End(HttpServerNotFound);
	r->state = StateResolved;
	return 0;
}

int step_connect(HttpRequest* r)
{
	if (r->socket < 0)
	{
		r->socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
		if (r->socket < 0)
			return r->End(HttpInternalError);
		r->connectedHost = r->host;
		if (::connect(r->socket, reinterpret_cast<const sockaddr*>(&r->address), sizeof(r->address)) == 0)
			r->state = StateBuild;
		else if (errno == EINPROGRESS || errno == EAGAIN)
			r->connectPending = true;
		else
			return r->End(HttpInternalError);
	}
	else if (r->connectPending)
	{
		pollfd p{r->socket, POLLOUT, 0};
		if (::poll(&p, 1, 0) > 0)
		{
			int error = 0;
			socklen_t size = sizeof(error);
			if (getsockopt(r->socket, SOL_SOCKET, SO_ERROR, &error, &size) || error)
				return r->End(HttpInternalError);
			r->connectPending = false;
			r->state = StateBuild;
		}
	}
	return r->CheckTimeout();
}

void step_build(HttpRequest* r)
{
	const char* close = r->keepAlive ? "" : "Connection: close\r\n";
	std::string& text = r->requestText;
	text = (r->body.empty() ? "GET " : "POST ") + r->path + " HTTP/1.1\r\n";
	text += "Host: " + r->host + "\r\n";
	if (r->body.empty())
		text += r->extraHeaders + close;
	else
		text += close + r->extraHeaders + "Content-Length: " + std::to_string(r->body.size()) + "\r\n";
	text += "User-Agent: ";
	text += layer.userAgent;
	text += "\r\n\r\n";
	text += r->body;
	r->extraHeaders.clear();
	r->body.clear();
	r->sent = 0;
	r->state = StateSend;
	r->lastActivity = now();
}

bool would_block()
{
	return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

int step_send(HttpRequest* r)
{
	ssize_t count = ::send(r->socket, r->requestText.data() + r->sent, r->requestText.size() - r->sent, MSG_NOSIGNAL);
	if (count < 0)
		return would_block() ? r->CheckTimeout() : r->End(HttpInternalError);
	r->sent += size_t(count);
	r->lastActivity = now();
	if (r->sent == r->requestText.size())
	{
		r->requestText.clear();
		r->requestText.shrink_to_fit();
		r->sent = 0;
		r->state = StateReceive;
	}
	return 0;
}

int step_receive(HttpRequest* r)
{
	char block[ReceiveBlock];
	ssize_t count = ::recv(r->socket, block, sizeof(block), 0);
	if (count < 0)
		return would_block() ? r->CheckTimeout() : r->End(HttpInternalError);
	if (count == 0)
	{
		r->peerClosed = true;
		return r->End(HttpInternalError);
	}
	r->lastActivity = now();
	r->answer.Feed(block, size_t(count));
	if (r->answer.complete)
	{
		r->state = StateEnded;
		return 1;
	}
	return 0;
}

// Sleeps until the socket can make progress, or a short while.
void wait_for_progress(HttpRequest* r)
{
	short events = r->state == StateReceive ? POLLIN : (r->state == StateSend || r->state == StateConnect) ? POLLOUT : 0;
	if (events && r->socket >= 0)
	{
		pollfd p{r->socket, events, 0};
		::poll(&p, 1, WaitSliceMilliseconds);
	}
	else if (r->state == StateResolve)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}

int http_request_poll(HttpRequest* r)
{
	// A kept-alive record between requests has nothing to send.
	if (r->host.empty() && r->state != StateEnded)
		return r->End(HttpInternalError);
	switch (r->state)
	{
	case StateResolve:
		return step_resolve(r);
	case StateResolved:
		r->state = StateConnect;
		r->lastActivity = now();
		return 0;
	case StateConnect:
		return step_connect(r);
	case StateBuild:
		step_build(r);
		return 0;
	case StateSend:
		return step_send(r);
	case StateReceive:
		return step_receive(r);
	default:
		return 1;
	}
}

char* http_request_finish(HttpRequest* r, int* status, int* length)
{
	while (!http_request_poll(r))
		wait_for_progress(r);
	if (status)
		*status = r->answer.status;
	if (length)
		*length = r->answer.bodyLength;
	char* body = r->answer.TakeBody();
	r->host.clear();
	r->path.clear();
	r->body.clear();
	r->extraHeaders.clear();
	r->answer.line.clear();
	r->answer.line.shrink_to_fit();
	if (!r->keepAlive)
	{
		delete r;
		return body;
	}
	// A transport failure leaves the connection in an unknown state: start afresh.
	bool closed = r->peerClosed || r->answer.closeAnnounced || r->answer.status >= HttpInternalError;
	if (closed || r->socket < 0)
	{
		r->CloseSocket();
		r->state = StateResolve;
	}
	else
		r->state = StateBuild;
	return body;
}

void http_request_close(HttpRequest* r)
{
	delete r;
}

void http_request_progress(HttpRequest* r, int* expected, int* received)
{
	if (expected)
		*expected = r->answer.contentLength;
	if (received)
		*received = r->answer.bodyLength;
}

void http_request_add_header(HttpRequest* r, const char* name, const char* value)
{
	r->extraHeaders += std::string(name) + ": " + value + "\r\n";
}

char* http_simple_get(const char* url, int* status, int* length)
{
	return http_simple_post(url, nullptr, 0, status, length);
}

char* http_simple_post(const char* url, const char* body, int bodyLength, int* status, int* length)
{
	return http_request_finish(http_request_new(url, body, bodyLength), status, length);
}

const char* http_status_text(int code)
{
	struct Entry
	{
		int code;
		const char* text;
	};
	static const Entry texts[] = {
		{100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"},
		{200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"}, {204, "No Content"},
		{205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"},
		{300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
		{304, "Not Modified"}, {305, "Use Proxy"}, {306, "Switch Proxy"}, {307, "Temporary Redirect"},
		{400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
		{404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
		{407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"},
		{411, "Length Required"}, {412, "Precondition Failed"}, {413, "Request Entity Too Large"},
		{414, "Request URI Too Long"}, {415, "Unsupported Media Type"}, {416, "Requested Range Not Satisfiable"},
		{417, "Expectation Failed"}, {418, "I'm a teapot"}, {422, "Unprocessable Entity"}, {423, "Locked"},
		{424, "Failed Dependency"}, {425, "Unordered Collection"}, {426, "Upgrade Required"},
		{444, "No Response"}, {450, "Blocked by Windows Parental Controls"}, {499, "Client Closed Request"},
		{500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
		{503, "Service Unavailable"}, {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"},
		{506, "Variant Also Negotiates"}, {507, "Insufficient Storage"}, {509, "Bandwidth Limit Exceeded"},
		{510, "Not Extended"},
		{600, "Internal Client Error"}, {601, "Unsupported Protocol"}, {602, "Server Not Found"},
		{603, "Malformed Response"}, {604, "Network Not Available"}, {605, "Request Timed Out"},
	};
	for (const Entry& e : texts)
		if (e.code == code)
			return e.text;
	return "Unknown Status Code";
}
