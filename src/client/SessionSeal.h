#pragma once

#include <string>

// The session credentials are kept in the preferences sealed with a key of the user's
// own: "session.key" in the user's configuration folder (XDG_CONFIG_HOME, else
// ~/.config, then "fenmoss/"), 32 random bytes, mode 0600, made on first use.

// The sealed form of text ("sealed:" and base64 of nonce and secretbox). Empty when no
// key can be read or made: the credential is then not stored at all.
std::string seal_session_text(const std::string& text);

// The plain text of a stored value: a sealed one is opened, anything else is a plain
// value of an older file and taken as it is. A sealed value that does not open (another
// user's key, a damaged text) reads as empty text.
std::string unseal_session_text(const std::string& stored);
