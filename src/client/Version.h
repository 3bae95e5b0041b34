#pragma once

// The running version: the user agent announces it and the update check compares
// the server's versions with it.
constexpr int VersionMajor = 84;
constexpr int VersionMinor = 2;
constexpr int VersionBuild = 249;
