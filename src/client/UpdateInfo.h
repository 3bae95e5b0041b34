#pragma once

#include <string>
#include <utility>

// A newer version the save server offers.
class UpdateInfo
{
public:
	enum BuildType
	{
		Stable = 0,
		Beta = 1,
		Snapshot = 2
	};

	std::string File; // path of the update image on the save server
	int Major = 0;
	int Minor = 0;
	int Build = 0;
	int Time = 0;     // build time of a snapshot, Unix seconds; 0 for numbered versions
	BuildType Type = Stable;

	UpdateInfo() = default;
	UpdateInfo(int major, int minor, int build, std::string file, BuildType type)
		: File(std::move(file)), Major(major), Minor(minor), Build(build), Type(type)
	{
	}
	UpdateInfo(int time, std::string file, BuildType type) : File(std::move(file)), Time(time), Type(type) {}
};
