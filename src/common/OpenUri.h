#pragma once

#include <functional>
#include <string>

namespace fenmoss
{
// Hands a link to the desktop's default handler (xdg-open), without a shell and
// without waiting. Only http:// and https:// links and files of our own below the
// working directory are handed over; anything else is dropped silently.
void open_uri(const std::string& uri);

// Whether open_uri would hand the text over.
bool IsOpenableUri(const std::string& uri);

// Tests install a replacement so nothing is launched; an empty function restores
// the real launcher. Only accepted links reach the launcher.
using UriLauncher = std::function<void(const std::string&)>;
void SetUriLauncher(UriLauncher launcher);
}
