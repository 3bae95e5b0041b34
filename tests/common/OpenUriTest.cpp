#include "common/OpenUri.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A working folder with one file of its own, and a file outside it, both removed afterwards.
struct WorkingFolder : testing::Test
{
	std::string root, inside, outside;
	char old[4096] = {};

	void SetUp() override
	{
		char tmpl[] = "/tmp/fenmoss-links-XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		root = tmpl;
		inside = root + "/work";
		outside = root + "/secret.txt";
		ASSERT_EQ(mkdir(inside.c_str(), 0755), 0);
		ASSERT_EQ(mkdir((inside + "/saves").c_str(), 0755), 0);
		std::ofstream(outside) << "outside";
		std::ofstream(inside + "/saves/own.cps") << "own";
		ASSERT_NE(getcwd(old, sizeof old), nullptr);
		ASSERT_EQ(chdir(inside.c_str()), 0);
	}
	void TearDown() override
	{
		ASSERT_EQ(chdir(old), 0);
		for (const char* name : {"/to-secret", "/to-root", "/to-parent", "/to-own", "/saves/own.cps"})
			unlink((inside + name).c_str());
		rmdir((inside + "/saves").c_str());
		rmdir(inside.c_str());
		std::remove(outside.c_str());
		rmdir(root.c_str());
	}
};

TEST_F(WorkingFolder, LinksAreFollowedBeforeTheFolderTest)
{
	ASSERT_EQ(symlink(outside.c_str(), "to-secret"), 0);
	ASSERT_EQ(symlink("/", "to-root"), 0);
	ASSERT_EQ(symlink(root.c_str(), "to-parent"), 0);
	ASSERT_EQ(symlink("saves/own.cps", "to-own"), 0);
	struct Case
	{
		const char* uri;
		bool opened;
	} const cases[] = {
		{"saves/own.cps", true},
		{"to-own", true},         // a link that stays inside
		{"to-secret", false},     // a link to a file outside
		{"to-root", false},       // a link to a folder
		{"to-parent/secret.txt", false}, // through a linked folder
		{"saves", false},         // not a file
	};
	for (const Case& c : cases)
		EXPECT_EQ(fenmoss::IsOpenableUri(c.uri), c.opened) << c.uri;
}
}
