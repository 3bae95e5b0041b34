#pragma once

// Matches text against a POSIX basic regular expression (link signs use
// "^{[c|t]:[0-9]*|.*}$", where bar and braces are literal). 0 on a match, the
// matcher's non-zero code when it does not match, 1 when the pattern does not
// compile (or either text is null). Callers test for 0.
int regex_match(const char* text, const char* pattern);
