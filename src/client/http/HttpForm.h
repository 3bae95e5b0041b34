#pragma once

#include <string>

#include "client/http/Http.h"

// What the save server asks beyond plain requests: who is signed in, as header
// lines, and multipart/form-data posts. Query values are encoded with
// format::url_encode (common/Format.h).

// Adds the authentication lines: with a password "X-Auth-Hash" (MD5 of the user
// id, "-" and the password); with a session id "X-Auth-User-Id" and
// "X-Auth-Session-Key", else "X-Auth-User". Nothing without a user id.
void http_request_add_auth(HttpRequest* request, const char* userID, const char* password, const char* sessionID);

// A GET with the authentication lines, driven to its end on the calling thread.
char* http_auth_get(const char* url, const char* userID, const char* password, const char* sessionID, int* status,
	int* length);

// A multipart/form-data post, driven to its end on the calling thread. names is
// null-terminated; a name "field:file" makes a file part. lengths may be null
// (then every value is a zero-terminated text). Without names the request is a
// GET. When no boundary of at most 31 characters avoids every value, nothing is
// sent and the status is 600.
char* http_multipart_post(const char* url, const char* const* names, const char* const* values, const int* lengths,
	const char* userID, const char* password, const char* sessionID, int* status, int* length);

// The boundary of a form: built one letter or digit at a time, each the one that
// least often follows the letters chosen so far in the values, until it occurs
// in none. 0 on success; 1 when 31 characters do not suffice.
int http_form_boundary(const char* const* values, const int* lengths, int count, std::string& boundary);
