/*
 * Checks the helpers that list files, folders and drives for the file dialog. The listing tests
 * fill a temporary folder and compare names; the tests of trails and of the drive for a folder
 * work on plain path strings, with paths that need not exist. The drive list comes from the
 * machine itself, so only its general properties can be tested.
 */
#include "app/file_listing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace kdm {
namespace {

// Gives each test a temporary folder of its own, removed with the fixture.
class FileListingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Makes an empty file, closed when the local QFile goes. A failed ASSERT leaves only this
    // helper; the test itself runs on.
    void touch(const QString& name)
    {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
};

TEST_F(FileListingTest, FilesMatchTheirTypeWithoutRegardToCase)
{
    // "d.q4t.bak" has the type in the middle, "q4t" lacks the dot and ".hidden.q4t" is hidden, so
    // none of them may be listed.
    for (const char* name : {"b.q4t", "A1.Q4T", "a2.q4t", "c.csv", "d.q4t.bak", ".hidden.q4t", "q4t"})
        touch(QString::fromLatin1(name));
    // A folder whose name fits the pattern is still not a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.q4t")));

    EXPECT_EQ(MatchingFiles(dir.path(), QStringLiteral("*.q4t")),
              (QStringList{QStringLiteral("A1.Q4T"), QStringLiteral("a2.q4t"), QStringLiteral("b.q4t")}));
    EXPECT_EQ(MatchingFiles(dir.path(), QStringLiteral("*.csv")), QStringList{QStringLiteral("c.csv")});
}

TEST_F(FileListingTest, SubFoldersAreTheVisibleOnesSortedWithoutRegardToCase)
{
    for (const char* name : {"beta", "Alpha", "alpha2", ".cache"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
    touch(QStringLiteral("file"));
    EXPECT_EQ(SubFolders(dir.path()),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("beta")}));
}

TEST_F(FileListingTest, AFolderThatCannotBeListedSaysWhy)
{
    // An empty result means that the folder can be listed.
    EXPECT_FALSE(FolderError(dir.path()));
    const auto missing = FolderError(QDir(dir.path()).filePath(QStringLiteral("missing")));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->value(), ENOENT);
}

TEST(FolderTrail, RunsFromTheDriveDownToTheFolder)
{
    struct Case {
        const char* Drive;
        const char* Folder;
        QStringList Trail;
    };
    // "/home/operator" begins with the text "/home/op" but does not lie in that folder, so its
    // trail, like that of "/srv", is the folder alone. A closing slash adds no entry.
    const Case cases[] = {
        {"/", "/srv/show/b", {"/", "/srv", "/srv/show", "/srv/show/b"}},
        {"/home/op", "/home/op/venues", {"/home/op", "/home/op/venues"}},
        {"/home/op", "/home/op/", {"/home/op"}},
        {"/home/op", "/srv", {"/srv"}},
        {"/home/op", "/home/operator", {"/home/operator"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderTrail(QString::fromLatin1(c.Drive), QString::fromLatin1(c.Folder)), c.Trail) << c.Folder;
}

TEST(DriveOf, IsTheDriveWithTheLongestRootThatHoldsTheFolder)
{
    // "/home/op/venues" lies under both "/home/op" and "/", and the longer root wins.
    // "/home/operator" shares only letters with the first and falls to "/".
    const QStringList drives{"/home/op", "/", "/media/usb"};
    struct Case {
        const char* Folder;
        const char* Drive;
    };
    const Case cases[] = {
        {"/home/op/venues", "/home/op"}, {"/media/usb/x", "/media/usb"}, {"/srv", "/"},
        {"/home/operator", "/"},         {"/media/usb", "/media/usb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriveOf(QString::fromLatin1(c.Folder), drives), QString::fromLatin1(c.Drive)) << c.Folder;
    // No listed drive holds the folder, and the only one there is gets returned.
    EXPECT_EQ(DriveOf(QStringLiteral("/srv"), {QStringLiteral("/home/op")}), QStringLiteral("/home/op"));
}

TEST(AvailableDrives, TheHomeFolderComesFirstAndNoDriveTwice)
{
    const QStringList drives = AvailableDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.front(), QDir::cleanPath(QDir::homePath()));
    EXPECT_TRUE(drives.contains(QStringLiteral("/")));
    // A set drops duplicates, so equal sizes mean that no drive is listed twice.
    EXPECT_EQ(drives.size(), QSet<QString>(drives.begin(), drives.end()).size());
}

} // namespace
} // namespace kdm
