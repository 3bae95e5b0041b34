#pragma once

// What the HTTP tests share: one loopback server for a whole test suite, and a
// blocking fetch that copies the answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/http/Http.h"
#include "client/http/LoopbackServer.h"

namespace httptest
{
struct Fetched
{
	int status = -1;
	int length = -1;
	bool hasBody = false;
	std::string body;
};

// Takes over a body from the transport, checking its closing zero byte.
inline Fetched take(char* body, int status, int length)
{
	Fetched f;
	f.status = status;
	f.length = length;
	f.hasBody = body != nullptr;
	if (body)
	{
		EXPECT_EQ(body[length], 0) << "the body is followed by a zero byte";
		f.body.assign(body, size_t(length));
	}
	std::free(body);
	return f;
}

// Runs a blocking call given the status and length to fill in.
template <class Call>
Fetched fetch(Call call)
{
	int status = -1, length = -1;
	char* body = call(&status, &length);
	return take(body, status, length);
}

inline Fetched finish(HttpRequest* request)
{
	int status = -1, length = -1;
	char* body = http_request_finish(request, &status, &length);
	return take(body, status, length);
}

inline Fetched get(const std::string& url)
{
	int status = -1, length = -1;
	char* body = http_simple_get(url.c_str(), &status, &length);
	return take(body, status, length);
}

inline std::string UserAgentLine()
{
	return "User-Agent: Fenmoss/84.2 (LIN64; SSE2; M0) FNMPP/84.2.249B.0\r\n";
}

// A fixture with one server for the suite; each test starts with a fresh script,
// the layer started without a proxy and the usual time-out.
class LoopbackTest : public testing::Test
{
public:
	static LoopbackServer& Server() { return *server; }

protected:
	static void SetUpTestSuite() { server = std::make_unique<LoopbackServer>(); }
	static void TearDownTestSuite() { server.reset(); }

	void SetUp() override
	{
		ASSERT_TRUE(server->Running());
		server->Reset();
		http_init(nullptr);
		http_set_timeout(15000);
	}
	void TearDown() override
	{
		http_init(nullptr);
		http_set_timeout(15000);
	}

	static std::unique_ptr<LoopbackServer> server;
};

inline std::unique_ptr<LoopbackServer> LoopbackTest::server;
}
