// The transport against the loopback server: what goes on the wire, how answers
// of every shape end, time-outs, keep-alive, the proxy and misuse.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "client/http/HttpTestUtil.h"
#include "Polling.h"

using namespace httptest;

namespace
{
// Adds nothing to the shared fixture but a name of its own. The absolute counts checked below,
// such as one connection or no requests, depend on the Reset that the inherited SetUp sends before
// each test.
class HttpTransport : public LoopbackTest
{
};

// One scripted answer and what a blocking get must report for it. A body here also fixes the
// length as its strlen; a null body demands a null pointer and length 0.
struct ModeCase
{
	const char* mode;
	const char* path;
	int status;
	const char* body; // null: no body
};

// Statuses from 600 up come from the transport, not from the server. An answer cut short gives 600
// but keeps what arrived: nine bytes promised and "abc" sent yields 600 with "abc". An answer that
// breaks the format, or a length that is negative or too large such as 99999999999, gives 603 and
// no body.
const ModeCase ModeCases[] = {
	{"normal", "/hello", 200, "hello"},
	{"chunked-ext", "/text?text=hello%20world", 200, "hello world"},
	{"no-length", "/hello", 200, nullptr},
	{"lower-case", "/hello", 200, nullptr},
	{"continue", "/hello", 200, "hello"},
	{"no-space", "/hello", 603, nullptr},
	{"close-mid-body", "/text?text=0123456789", 600, "01234"},
	{"close", "/hello", 600, nullptr},
	{"huge", "/hello", 603, nullptr},
	{"length -5", "/hello", 603, nullptr},
	{"length 99999999999", "/hello", 603, nullptr},
	{"chunk-size ffffffffffff", "/hello", 603, nullptr},
	{"normal", "/missing", 404, "not found"},
	{"raw:HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nabc", "/x", 404, "abc"},
	{"raw:HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", "/x", 600, "abc"},
	{"raw:HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", "/x", 600, "abc"},
	{"raw:", "/x", 600, nullptr},
};

// Queues a mode; "raw:" followed by the bytes to answer with.
void queue(LoopbackServer& server, const std::string& mode)
{
	// The bytes after the four-character prefix go out untouched. With "raw:" alone nothing is
	// left, so the connection closes without an answer and the caller sees 600.
	if (mode.compare(0, 4, "raw:") == 0)
		server.NextRaw(mode.substr(4));
	else
		server.Next(mode);
}

TEST_F(HttpTransport, EveryShapeOfAnswerEndsAsExpected)
{
	for (const ModeCase& c : ModeCases)
	{
		SCOPED_TRACE(c.mode);
		// The mode must be in place before the get, because the server applies it to the next
		// request it receives.
		queue(*server, c.mode);
		Fetched f = get(server->Url(c.path));
		EXPECT_EQ(f.status, c.status) << http_status_text(f.status);
		EXPECT_EQ(f.hasBody, c.body != nullptr);
		if (c.body)
		{
			EXPECT_EQ(f.body, c.body);
			EXPECT_EQ(f.length, int(std::strlen(c.body)));
		}
		else
			EXPECT_EQ(f.length, 0);
	}
}

TEST_F(HttpTransport, GetAndPostRequestTextsAreExact)
{
	std::string host = "Host: " + server->Host() + "\r\n";
	HttpRequest* get = http_request_new(server->Url("/hello").c_str(), nullptr, 0);
	http_request_add_header(get, "X-Test", "1");
	EXPECT_EQ(finish(get).status, 200);
	// In a GET the added header stands before "Connection: close". Both sides pass through
	// printable so that a failure message shows the line ends.
	EXPECT_EQ(printable(server->Request()),
		printable("GET /hello HTTP/1.1\r\n" + host + "X-Test: 1\r\nConnection: close\r\n" + UserAgentLine() + "\r\n"));

	// "Connection: close" goes before the extra lines in a POST.
	HttpRequest* post = http_request_new(server->Url("/echo").c_str(), "a\0c", 3);
	http_request_add_header(post, "X-Test", "1");
	Fetched f = finish(post);
	// The body is appended with its length of 3, since building a string from the plain literal
	// would stop at the zero byte and leave "a".
	std::string expected = "POST /echo HTTP/1.1\r\n" + host + "Connection: close\r\nX-Test: 1\r\nContent-Length: 3\r\n" +
		UserAgentLine() + "\r\n" + std::string("a\0c", 3);
	EXPECT_EQ(printable(server->Request()), printable(expected));
	EXPECT_EQ(printable(f.body), printable(expected)) << "the echo route returns the request";
}

TEST_F(HttpTransport, UrlForms)
{
	// No scheme works; no path asks for "/"; an empty body is a GET.
	std::string plain = server->Url("/hello").substr(7);
	EXPECT_EQ(get(plain).status, 200);
	EXPECT_EQ(server->Request().substr(0, 21), "GET /hello HTTP/1.1\r\n");
	// The 404 is an answer from the server, so the URL without a path was accepted and sent.
	EXPECT_EQ(get(server->Url("")).status, 404);
	EXPECT_EQ(server->Request().substr(0, 16), "GET / HTTP/1.1\r\n");
	// The body pointer is not null here, so it is the length of 0 that makes this a GET.
	EXPECT_EQ(finish(http_request_new(server->Url("/hello").c_str(), "", 0)).status, 200);
	EXPECT_EQ(server->Request().substr(0, 4), "GET ");

	// Refused URLs never reach the network.
	int connections = server->Connections();
	// The list mixes foreign schemes with missing hosts and with a colon that has no port after
	// it; all of them share status 601.
	for (const char* url : {"https://127.0.0.1/", "http://127.0.0.1:/x", "127.0.0.1:", "", "http:///x", "ftp://a/b"})
	{
		SCOPED_TRACE(url);
		EXPECT_EQ(get(url).status, 601);
	}
	EXPECT_EQ(server->Connections(), connections);
}

TEST_F(HttpTransport, SplitUrl)
{
	// A split that works returns 0 and keeps the port in the host part; without a path it supplies
	// "/". A refusal returns 1 and leaves both strings empty.
	struct
	{
		const char* url;
		int result;
		const char* host;
		const char* path;
	} cases[] = {
		{"http://a.b:8080/x/y?z=1", 0, "a.b:8080", "/x/y?z=1"},
		{"a.b/x", 0, "a.b", "/x"},
		{"http://a.b", 0, "a.b", "/"},
		{"HTTP://a.b/", 1, "", ""}, // the scheme is matched as written
		{"https://a.b/", 1, "", ""},
		{"a.b:/", 1, "", ""},
		{"/x", 1, "", ""},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.url);
		std::string host, path;
		EXPECT_EQ(http_split_url(c.url, host, path), c.result);
		EXPECT_EQ(host, c.host);
		EXPECT_EQ(path, c.path);
	}
}

TEST_F(HttpTransport, LargeBodiesArriveWhole)
{
	Fetched f = get(server->Url("/bytes?n=300000"));
	ASSERT_EQ(f.status, 200);
	ASSERT_EQ(f.length, 300000);
	// The expected byte at index i is i % 251, so byte 256 must be 5. Because 251 does not divide
	// the usual buffer sizes, a lost or repeated block shifts the pattern and is noticed. The cast
	// matters where char is signed: values above 127 would compare as negative.
	for (int i = 0; i < f.length; i++)
		if ((unsigned char)f.body[size_t(i)] != i % 251)
			FAIL() << "byte " << i << " differs";
}

TEST_F(HttpTransport, AsynchronousRequestsReportProgress)
{
	// A chunked answer announces no total, so its expected length stays 0. The received count
	// covers the decoded text, 11 for "hello world", without chunk sizes or extensions.
	struct
	{
		const char* mode;
		const char* path;
		int expected, received;
	} cases[] = {
		{"normal", "/hello", 5, 5},
		{"chunked-ext", "/text?text=hello%20world", 0, 11},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.mode);
		server->Next(c.mode);
		HttpRequest* r = http_request_start(nullptr, server->Url(c.path).c_str(), nullptr, 0, false);
		int polls = 0;
		// The limit of 100000 polls with at least 200 microseconds between them allows 20 seconds
		// or more, which leaves room for the usual 15 second time-out to end the request first.
		while (!http_request_poll(r) && polls < 100000)
		{
			polls++;
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		int expected = -1, received = -1;
		// Progress is read before finish, which takes the body and is the last use of this record.
		// The records started with keep-alive are closed explicitly instead.
		http_request_progress(r, &expected, &received);
		EXPECT_EQ(expected, c.expected);
		EXPECT_EQ(received, c.received);
		EXPECT_EQ(http_request_poll(r), 1) << "an ended request stays ended";
		EXPECT_EQ(finish(r).length, c.received);
	}
}

TEST_F(HttpTransport, SilenceEndsWithATimeOut)
{
	// Shortened from the usual 15000 milliseconds to keep the test quick; TearDown puts the usual
	// value back.
	http_set_timeout(300);
	server->Next("silent");
	auto start = std::chrono::steady_clock::now();
	Fetched f = get(server->Url("/hello"));
	auto waited = std::chrono::steady_clock::now() - start;
	EXPECT_EQ(f.status, 605);
	EXPECT_STREQ(http_status_text(f.status), "Request Timed Out");
	// The clock starts before the request does, so the wait must exceed the full 300 milliseconds;
	// a time-out that fires early fails here.
	EXPECT_GT(waited, std::chrono::milliseconds(300));
	EXPECT_FALSE(f.hasBody);
}

TEST_F(HttpTransport, KeepAliveReusesTheConnectionForTheSameHost)
{
	// A null record asks for a new one. With keep-alive on, the record survives finish and is
	// handed to the next start, which is how the connection gets reused.
	HttpRequest* r = http_request_start(nullptr, server->Url("/hello").c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).body, "hello");
	r = http_request_start(r, server->Url("/text?text=again").c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).body, "again");
	EXPECT_EQ(server->Connections(), 1);
	EXPECT_EQ(server->Request().find("Connection: close"), std::string::npos);

	// Another host text means another connection (and the resolver for "localhost").
	std::string other = "http://localhost:" + std::to_string(server->Port()) + "/hello";
	r = http_request_start(r, other.c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).status, 200);
	EXPECT_EQ(server->Connections(), 2);

	// An answer that announces the close makes the next start connect anew.
	server->NextRaw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
	// This start still goes over the second connection, whose answer announces the close. The
	// start after it has to open the third, which is why the final count is 3 and not 4.
	r = http_request_start(r, other.c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).status, 200);
	r = http_request_start(r, other.c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).status, 200);
	EXPECT_EQ(server->Connections(), 3);
	http_request_close(r);
}

TEST_F(HttpTransport, AProxyGetsTheWholeUrl)
{
	// The loopback server plays the proxy. Names under .invalid never resolve, so a 200 shows that
	// the target's name was not looked up here. The http_init(nullptr) in TearDown removes the
	// proxy again.
	ASSERT_EQ(http_init(server->Host().c_str()), 0);
	Fetched f = get("http://saves.fenmoss.invalid/hello");
	EXPECT_EQ(f.status, 200);
	EXPECT_EQ(f.body, "hello");
	std::string request = server->Request();
	std::string line = "GET http://saves.fenmoss.invalid/hello HTTP/1.1\r\n";
	EXPECT_EQ(request.substr(0, line.size()), line);
	EXPECT_NE(request.find("\r\nHost: saves.fenmoss.invalid\r\n"), std::string::npos);
	// Without a scheme the request line carries the URL as given.
	EXPECT_EQ(get("saves.fenmoss.invalid/hello").status, 200);
	line = "GET saves.fenmoss.invalid/hello HTTP/1.1\r\n";
	EXPECT_EQ(server->Request().substr(0, line.size()), line);
}

// Finds a port with no listener: binding to port 0 lets the system choose one, getsockname reads
// the choice back, and the socket is closed without ever listening.
int free_port()
{
	int s = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
	getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
	close(s);
	return ntohs(address.sin_port);
}

TEST_F(HttpTransport, TransportFailuresHaveTheirOwnStatus)
{
	EXPECT_EQ(get("http://127.0.0.1:" + std::to_string(free_port()) + "/").status, 600) << "connection refused";
	EXPECT_EQ(get("http://127.0.0.1:http/").status, 602) << "a port that is no number";
	EXPECT_EQ(get("http://127.0.0.1:99999/").status, 602);
	// Comes last because after http_done even a URL the server could answer gives 604. TearDown
	// starts the layer again for the next test.
	http_done();
	EXPECT_EQ(get(server->Url("/hello")).status, 604);
	EXPECT_EQ(server->Requests(), 0);
}

// Polls until the server has the whole request (the record is then receiving).
void poll_until_received(HttpRequest* r)
{
	// The condition is a request count other than 0, so this works for the first request after a
	// reset; an earlier one would end the wait at once.
	PollUntil([&] { return LoopbackTest::Server().Requests() != 0; }, [&] { http_request_poll(r); });
}

TEST_F(HttpTransport, StartingABusyRecordFailsThatRequestOnly)
{
	// A silent server keeps the first request unfinished, so the second start meets a record that
	// is still busy.
	server->Next("silent");
	HttpRequest* r = http_request_start(nullptr, server->Url("/hello").c_str(), nullptr, 0, true);
	poll_until_received(r);
	ASSERT_EQ(server->Requests(), 1);
	testing::internal::CaptureStderr();
	HttpRequest* again = http_request_start(r, server->Url("/hello").c_str(), nullptr, 0, true);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "HTTP: unclean request restart state.\n");
	// The caller gets the same record back, already ended with 600, so it can be polled and
	// finished like any other failure.
	EXPECT_EQ(again, r);
	EXPECT_EQ(http_request_poll(r), 1);
	EXPECT_EQ(finish(r).status, 600);
	// The record is usable again afterwards.
	r = http_request_start(r, server->Url("/hello").c_str(), nullptr, 0, true);
	EXPECT_EQ(finish(r).body, "hello");
	// Finishing it again, with no request started, sends nothing.
	int requests = server->Requests();
	EXPECT_EQ(finish(r).status, 600);
	EXPECT_EQ(server->Requests(), requests);
	http_request_close(r);
}

TEST_F(HttpTransport, ClosingARunningRequestDoesNotWaitForIt)
{
	server->Next("silent");
	HttpRequest* r = http_request_new(server->Url("/hello").c_str(), nullptr, 0);
	poll_until_received(r);
	http_request_close(r);
	// The silent mode was spent on the closed request, so this one is answered normally.
	EXPECT_EQ(get(server->Url("/hello")).status, 200);
}

TEST_F(HttpTransport, RequestsOnManyThreadsAtOnce)
{
	std::vector<std::thread> threads;
	// One counter per thread, all allocated before the threads start, so each thread writes its
	// own element without a lock. The thread number is captured by value because the loop variable
	// moves on.
	std::vector<int> good(8, 0);
	for (int t = 0; t < 8; t++)
		threads.emplace_back([&, t] {
			// Half the threads go through the resolver.
			std::string base = t % 2 ? server->Url("") : "http://localhost:" + std::to_string(server->Port());
			for (int i = 0; i < 5; i++)
			{
				// Every request asks for a different text, such as "t3r2", so an answer delivered
				// to the wrong thread is caught.
				std::string text = "t" + std::to_string(t) + "r" + std::to_string(i);
				Fetched f = get(base + "/text?text=" + text);
				good[size_t(t)] += f.status == 200 && f.body == text;
			}
		});
	for (std::thread& t : threads)
		t.join();
	for (int t = 0; t < 8; t++)
		EXPECT_EQ(good[size_t(t)], 5) << "thread " << t;
}

TEST(HttpStatusText, KnownAndUnknownCodes)
{
	// The known codes have gaps: 508 is unknown although 510 has a text.
	struct
	{
		int code;
		const char* text;
	} cases[] = {
		{200, "OK"}, {418, "I'm a teapot"}, {450, "Blocked by Windows Parental Controls"}, {510, "Not Extended"},
		{600, "Internal Client Error"}, {601, "Unsupported Protocol"}, {602, "Server Not Found"},
		{603, "Malformed Response"}, {604, "Network Not Available"}, {605, "Request Timed Out"},
		{9999, "Unknown Status Code"}, {508, "Unknown Status Code"}, {0, "Unknown Status Code"},
	};
	for (const auto& c : cases)
		EXPECT_STREQ(http_status_text(c.code), c.text) << c.code;
}

TEST(HttpUserAgent, NamesThisPlatform)
{
	// There is no fixture here, so the test starts the layer itself. The text must agree with
	// UserAgentLine, which the exact request comparisons use.
	http_init(nullptr);
	EXPECT_STREQ(http_user_agent(), "Fenmoss/84.2 (LIN64; SSE2; M0) FNMPP/84.2.249B.0");
}
}
