/*
 * Builds authenticated GETs and multipart form POSTs on top of the request functions in Http.h. A
 * form arrives as parallel arrays: the names end at a null pointer, and the lengths may be left
 * out. The post checks the sizes, picks a boundary that occurs in no value, lays out the body and
 * starts a request. Headers must be added before http_request_finish, which polls the request and
 * so builds its text.
 */
#include "client/http/HttpForm.h"

#include <climits>
#include <cstring>
#include <vector>

#include "client/http/Md5.h"

namespace
{
constexpr int MaxBoundary = 31;
const char Candidates[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int CandidateCount = 62;

// Must match the order of Candidates: '9' is 9, 'A' is 10, 'a' is 36, 'z' is 61.
int candidate_index(unsigned char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'Z')
		return c - 'A' + 10;
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 36;
	return -1;
}

// Without lengths the values must be zero-terminated; with them they may contain zero bytes.
int value_length(const char* const* values, const int* lengths, int i)
{
	return lengths ? lengths[i] : int(std::strlen(values[i]));
}

// The user's login hash line; the password itself never goes on the wire.
void add_hash(HttpRequest* request, const char* userID, const char* password)
{
	std::string joined = std::string(userID) + "-" + password;
	// 32 hex digits and the closing zero.
	char hash[33];
	md5_hex(hash, joined.c_str(), int(joined.size()));
	http_request_add_header(request, "X-Auth-Hash", hash);
}

void add_session(HttpRequest* request, const char* userID, const char* sessionID)
{
	if (sessionID)
	{
		http_request_add_header(request, "X-Auth-User-Id", userID);
		http_request_add_header(request, "X-Auth-Session-Key", sessionID);
	}
	else
		http_request_add_header(request, "X-Auth-User", userID);
}

// The field name of a part: for a file part the text before its colon.
std::string field_name(const char* name)
{
	const char* colon = std::strchr(name, ':');
	return colon ? std::string(name, colon) : std::string(name);
}

std::string form_body(const char* const* names, const char* const* values, const int* lengths, int count,
	const std::string& boundary)
{
	std::string body;
	for (int i = 0; i < count; i++)
	{
		body += "--" + boundary + "\r\nContent-transfer-encoding: binary\r\n";
		// "file:a.bin" becomes name "file" with filename "a.bin".
		const char* colon = std::strchr(names[i], ':');
		if (colon)
			body += "content-disposition: form-data; name=\"" + field_name(names[i]) + "\"; filename=\"" +
				std::string(colon + 1) + "\"\r\n\r\n";
		else
			body += "content-disposition: form-data; name=\"" + std::string(names[i]) + "\"\r\n\r\n";
		body.append(values[i], size_t(value_length(values, lengths, i)));
		body += "\r\n";
	}
	body += "--" + boundary + "--\r\n";
	return body;
}

char* refuse(int* status, int* length)
{
	if (status)
		*status = HttpInternalError;
	if (length)
		*length = 0;
	return nullptr;
}
}

void http_request_add_auth(HttpRequest* request, const char* userID, const char* password, const char* sessionID)
{
	if (!userID)
		return;
	if (password)
		add_hash(request, userID, password);
	add_session(request, userID, sessionID);
}

char* http_auth_get(const char* url, const char* userID, const char* password, const char* sessionID, int* status,
	int* length)
{
	HttpRequest* request = http_request_new(url, nullptr, 0);
	http_request_add_auth(request, userID, password, sessionID);
	return http_request_finish(request, status, length);
}

// Grows the boundary one character a round. Each round counts which candidates follow the prefix
// so far in the values and appends the rarest, the first one on a tie. A count of 0 means the
// longer string occurs nowhere: for the single value "0a01" the result is "2". Each round leaves
// at most 1/62 of the matches, so totals within the post's limit need at most six characters.
int http_form_boundary(const char* const* values, const int* lengths, int count, std::string& boundary)
{
	boundary.clear();
	for (int k = 0; k < MaxBoundary; k++)
	{
		int counts[CandidateCount] = {};
		for (int i = 0; i < count; i++)
		{
			const unsigned char* v = reinterpret_cast<const unsigned char*>(values[i]);
			int n = value_length(values, lengths, i);
			// A prefix at the very end of a value has no next character and cannot match a longer
			// boundary.
			for (int pos = 0; pos + k < n; pos++)
			{
				if (k && std::memcmp(v + pos, boundary.data(), size_t(k)) != 0)
					continue;
				int c = candidate_index(v[pos + k]);
				if (c >= 0)
					counts[c]++;
			}
		}
		int best = 0;
		for (int c = 1; c < CandidateCount; c++)
			if (counts[c] < counts[best])
				best = c;
		boundary += Candidates[best];
		if (!counts[best])
			return 0;
	}
	boundary.clear();
	return 1;
}

char* http_multipart_post(const char* url, const char* const* names, const char* const* values, const int* lengths,
	const char* userID, const char* password, const char* sessionID, int* status, int* length)
{
	int count = 0;
	while (names && names[count])
		count++;
	std::string boundary, body;
	if (names)
	{
		long long total = 0;
		bool negative = false;
		for (int i = 0; i < count; i++)
		{
			total += value_length(values, lengths, i);
			negative |= value_length(values, lengths, i) < 0;
		}
		// The order matters: a negative length must be refused before it is cast to size_t. Half
		// of INT_MAX leaves room for the part headers, as the body size is passed on as an int.
		if (negative || total > INT_MAX / 2 || http_form_boundary(values, lengths, count, boundary))
			return refuse(status, length);
		body = form_body(names, values, lengths, count, boundary);
	}
	// Null names give a GET; an empty list still posts the closing delimiter "--0--".
	HttpRequest* request = http_request_new(url, body.empty() ? nullptr : body.data(), int(body.size()));
	if (userID)
	{
		if (password && names)
		{
			std::string objects;
			for (int i = 0; i < count; i++)
				objects += (i ? " " : "") + field_name(names[i]);
			http_request_add_header(request, "X-Auth-Objects", objects.c_str());
		}
		http_request_add_auth(request, userID, password, sessionID);
	}
	if (!body.empty())
		http_request_add_header(request, "Content-type", ("multipart/form-data, boundary=" + boundary).c_str());
	return http_request_finish(request, status, length);
}
