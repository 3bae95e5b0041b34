// MD5, form boundaries, and the authentication and form-post requests as the
// loopback server receives them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/http/HttpForm.h"
#include "client/http/HttpTestUtil.h"
#include "client/http/Md5.h"
#include "common/Format.h"

using namespace httptest;

namespace
{
// The explicit size lets zero bytes inside the text be hashed. Only an empty string passes length
// 0, which md5_hex takes as "measure the text", and that gives the same empty input.
std::string md5_of(const std::string& text)
{
	// 32 hex digits and the closing zero byte.
	char hex[33];
	md5_hex(hex, text.data(), int(text.size()));
	return hex;
}

TEST(Md5, DigestsOfTheStandardTestSuite)
{
	// The last two inputs, 62 and 80 bytes long, need a second 64-byte block; the others fit in
	// one with their padding.
	struct
	{
		const char* input;
		const char* digest;
	} cases[] = {
		{"", "d41d8cd98f00b204e9800998ecf8427e"},
		{"a", "0cc175b9c0f1b6a831c399e269772661"},
		{"abc", "900150983cd24fb0d6963f7d28e17f72"},
		{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
		{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
		{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
		{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
			"57edf4a22be3c955ac49da2e2107b67a"},
	};
	for (const auto& c : cases)
	{
		char hex[33];
		md5_hex(hex, c.input, 0); // length 0: the text length
		EXPECT_STREQ(hex, c.digest) << '"' << c.input << '"';
	}
	// A zero byte in the middle needs the explicit length 3; measured as text, the input would end
	// after "a".
	EXPECT_EQ(md5_of(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(Md5, PiecesGiveTheSameDigestAsOneBlock)
{
	// Lengths around the 56-byte padding edge and the 64-byte block.
	std::string text;
	for (int i = 0; i < 200; i++)
		text += char('a' + i % 26);
	// Padding adds one marker byte and an 8-byte length, so 55 bytes just fill one block (55 + 1 +
	// 8 = 64) and 56 spill into a second. 119 and 120 are the same edge one block later.
	for (size_t length : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u})
	{
		// Pieces of 3 straddle the block edge because 64 is not a multiple of 3, while pieces of
		// 64 hand over whole blocks.
		for (size_t piece : {1u, 3u, 64u})
		{
			Md5Context c;
			md5_init(&c);
			// The last piece may be shorter: 65 bytes in pieces of 64 go in as 64 and 1. For
			// length 0 the loop never runs and the fresh context is finished directly.
			for (size_t pos = 0; pos < length; pos += piece)
				md5_update(&c, reinterpret_cast<const unsigned char*>(text.data()) + pos, unsigned(std::min(piece, length - pos)));
			unsigned char digest[16];
			md5_final(digest, &c);
			char hex[33];
			// Each write puts its zero byte where the next pair starts, and the last one lands on
			// hex[32].
			for (int i = 0; i < 16; i++)
				std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
			EXPECT_EQ(hex, md5_of(text.substr(0, length))) << length << " bytes in pieces of " << piece;
		}
	}
}

TEST(Md5, LoginHashOfNameAndPassword)
{
	// The save server checks MD5(name + "-" + MD5(password)).
	EXPECT_EQ(md5_of("alice-" + md5_of("secret")), "51f38737ef29f6a5200859d8e6090f8e");
}

TEST(UrlEncode, QueryValuesKeepOnlyLettersAndDigits)
{
	EXPECT_EQ(format::url_encode("A-Z_0.9"), "A%2DZ%5F0%2E9");
}

std::string boundary_of(const std::vector<std::string>& values)
{
	// The pointers refer into the caller's strings, which outlive the call. Lengths go along
	// because values may be empty or hold zero bytes.
	std::vector<const char*> pointers;
	std::vector<int> lengths;
	for (const std::string& v : values)
	{
		pointers.push_back(v.data());
		lengths.push_back(int(v.size()));
	}
	std::string boundary;
	EXPECT_EQ(http_form_boundary(pointers.data(), lengths.data(), int(values.size()), boundary), 0);
	return boundary;
}

TEST(FormBoundary, AvoidsEveryValue)
{
	// Candidates run through digits, capitals, then small letters, and the first one found in no
	// value wins: all ten digits in use give "A". With all 62 characters in use the boundary grows
	// to "00", which that value does not contain.
	struct
	{
		std::vector<std::string> values;
		const char* boundary;
	} cases[] = {
		{{"0123456789"}, "A"},
		{{"0", "A", "a"}, "1"},
		{{"abc"}, "0"},
		{{}, "0"},
		{{"--", "", std::string("\0\n", 2)}, "0"},
		{{"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"}, "00"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(boundary_of(c.values), c.boundary);

	// A value full of short runs still gets a boundary that occurs in it nowhere.
	std::string crowded;
	const char letters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
	// Joins all 62 x 62 ordered pairs, so every boundary of one or two of these characters occurs
	// in the value.
	for (int a = 0; a < 62; a++)
		for (int b = 0; b < 62; b++)
			crowded += std::string(1, letters[a]) + letters[b];
	std::string boundary = boundary_of({crowded});
	EXPECT_GE(boundary.size(), 2u);
	EXPECT_EQ(crowded.find(boundary), std::string::npos);
}

class HttpForm : public LoopbackTest
{
protected:
	// The extra header lines of the last request: the lines after "Host: " (and
	// after "Connection: close", which a POST puts first) up to the first of
	// "Connection: close", "Content-Length: " and "User-Agent: ".
	std::string ExtraLines()
	{
		std::string request = server->Request();
		const std::string close = "Connection: close\r\n";
		// Searching from 2 past the match skips the line break before "Host: ", so the next one
		// found is the end of the Host line itself.
		size_t start = request.find("\r\n", request.find("\r\nHost: ") + 2) + 2;
		// Without this skip a POST would stop at its leading "Connection: close" and give an empty
		// result.
		if (request.compare(0, 5, "POST ") == 0 && request.compare(start, close.size(), close) == 0)
			start += close.size();
		size_t end = request.find("User-Agent: ");
		// A stop that is absent gives npos, the largest value, so min ignores it. A GET ends at
		// "Connection: close", a POST at "Content-Length: ".
		for (const std::string& stop : {close, std::string("Content-Length: ")})
			end = std::min(end, request.find(stop, start));
		return request.substr(start, end - start);
	}
};

TEST_F(HttpForm, AuthenticationLines)
{
	// The password goes into this hash as given, not as its own MD5 first as in the login hash.
	std::string hash = md5_of("7-pw");
	// Without a user nothing is sent, even with a password and session. A session turns
	// X-Auth-User into X-Auth-User-Id, and a password puts the hash line in front.
	struct
	{
		const char* user;
		const char* password;
		const char* session;
		std::string lines;
	} cases[] = {
		{nullptr, "pw", "s", ""},
		{"7", nullptr, nullptr, "X-Auth-User: 7\r\n"},
		{"7", nullptr, "s", "X-Auth-User-Id: 7\r\nX-Auth-Session-Key: s\r\n"},
		{"7", "pw", nullptr, "X-Auth-Hash: " + hash + "\r\nX-Auth-User: 7\r\n"},
		{"7", "pw", "s", "X-Auth-Hash: " + hash + "\r\nX-Auth-User-Id: 7\r\nX-Auth-Session-Key: s\r\n"},
	};
	for (const auto& c : cases)
	{
		Fetched f = fetch([&](int* status, int* length) { return http_auth_get(server->Url("/hello").c_str(), c.user, c.password, c.session, status, length); });
		EXPECT_EQ(f.status, 200);
		EXPECT_EQ(printable(ExtraLines()), printable(c.lines));
	}
}

TEST_F(HttpForm, SignedInGetIsExact)
{
	fetch([&](int* status, int* length) { return http_auth_get(server->Url("/hello").c_str(), "7", nullptr, "sess", status, length); });
	EXPECT_EQ(printable(server->Request()),
		printable("GET /hello HTTP/1.1\r\nHost: " + server->Host() +
			"\r\nX-Auth-User-Id: 7\r\nX-Auth-Session-Key: sess\r\nConnection: close\r\n" + UserAgentLine() + "\r\n"));
}

TEST_F(HttpForm, MultipartPostIsExact)
{
	// The null ends the list. The part after the colon becomes the file name, the part before it
	// the field name.
	const char* names[] = {"Name", "Data:save.bin", nullptr};
	// The literal is split because \x01AB would be read as a single hex escape.
	const char* values[] = {"x", "\0\x01" "AB"};
	const int lengths[] = {1, 4};
	Fetched f = fetch([&](int* status, int* length) {
		return http_multipart_post(server->Url("/echo").c_str(), names, values, lengths, "7", nullptr, "sess", status, length);
	});
	EXPECT_EQ(f.status, 200);
	// The boundary is "0" because neither value contains that character.
	std::string body = "--0\r\nContent-transfer-encoding: binary\r\n"
					   "content-disposition: form-data; name=\"Name\"\r\n\r\nx\r\n"
					   "--0\r\nContent-transfer-encoding: binary\r\n"
					   "content-disposition: form-data; name=\"Data\"; filename=\"save.bin\"\r\n\r\n" +
		std::string("\0\x01" "AB", 4) + "\r\n--0--\r\n";
	std::string expected = "POST /echo HTTP/1.1\r\nHost: " + server->Host() +
		"\r\nConnection: close\r\nX-Auth-User-Id: 7\r\nX-Auth-Session-Key: sess\r\n"
		"Content-type: multipart/form-data, boundary=0\r\nContent-Length: " +
		std::to_string(body.size()) + "\r\n" + UserAgentLine() + "\r\n" + body;
	EXPECT_EQ(printable(server->Request()), printable(expected));
}

TEST_F(HttpForm, ValuesWithoutLengthsAreTexts)
{
	// Null lengths make each value end at its zero byte. This one uses up all ten digits, so the
	// boundary moves on to "A".
	const char* names[] = {"Comment", nullptr};
	const char* values[] = {"0123456789 hello"};
	fetch([&](int* status, int* length) {
		return http_multipart_post(server->Url("/echo").c_str(), names, values, nullptr, nullptr, nullptr, nullptr, status, length);
	});
	std::string request = server->Request();
	EXPECT_NE(request.find("Content-type: multipart/form-data, boundary=A\r\n"), std::string::npos);
	EXPECT_NE(request.find("name=\"Comment\"\r\n\r\n0123456789 hello\r\n--A--\r\n"), std::string::npos);
	EXPECT_EQ(request.find("X-Auth-"), std::string::npos) << "no user, no authentication lines";
}

TEST_F(HttpForm, PasswordPostsListTheirFields)
{
	const char* names[] = {"Name", "Data:save.bin", nullptr};
	const char* values[] = {"a", "b"};
	fetch([&](int* status, int* length) { return http_multipart_post(server->Url("/echo").c_str(), names, values, nullptr, "7", "pw", nullptr, status, length); });
	// X-Auth-Objects names the fields without their file names, hence "Data" and not
	// "Data:save.bin".
	EXPECT_EQ(printable(ExtraLines()),
		printable("X-Auth-Objects: Name Data\r\nX-Auth-Hash: " + md5_of("7-pw") +
			"\r\nX-Auth-User: 7\r\nContent-type: multipart/form-data, boundary=0\r\n"));
}

TEST_F(HttpForm, PostWithoutFieldsIsASignedGet)
{
	Fetched f = fetch([&](int* status, int* length) {
		// A null names pointer turns the call into a GET; an empty list, as in the next test,
		// still posts a body.
		return http_multipart_post(server->Url("/hello").c_str(), nullptr, nullptr, nullptr, "7", nullptr, "sess", status, length);
	});
	EXPECT_EQ(f.status, 200);
	std::string request = server->Request();
	EXPECT_EQ(request.substr(0, 4), "GET ");
	EXPECT_EQ(request.find("Content-type"), std::string::npos);
	EXPECT_EQ(printable(ExtraLines()), printable("X-Auth-User-Id: 7\r\nX-Auth-Session-Key: sess\r\n"));
}

TEST_F(HttpForm, FieldsWithoutNamesSendOnlyTheClosingLine)
{
	const char* names[] = {nullptr};
	fetch([&](int* status, int* length) { return http_multipart_post(server->Url("/echo").c_str(), names, nullptr, nullptr, nullptr, nullptr, nullptr, status, length); });
	std::string request = server->Request();
	// 11 characters: the end of the last header line and the blank line (4), "--0--" (5) and the
	// final line break (2).
	EXPECT_EQ(request.substr(request.size() - 11), "\r\n\r\n--0--\r\n");
}
}
