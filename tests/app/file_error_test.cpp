// The number and heading of a file error follow the system's reason where
// the program cannot bring it about in a whole-program test: too many files
// open, a full disk, a file system mounted read-only.

#include "app/file_error.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace kdm {
namespace {

// No file can be opened while it lives: the limit of open files is the
// lowest free descriptor. The limit is taken back at the end, before the
// error is looked at, as the sanitizers need files of their own.
class NoFreeFileDescriptor {
public:
    NoFreeFileDescriptor()
    {
        ::getrlimit(RLIMIT_NOFILE, &kept_);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit lowered = kept_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        lowered_ = lowestFree >= 0 && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoFreeFileDescriptor() { ::setrlimit(RLIMIT_NOFILE, &kept_); }
    NoFreeFileDescriptor(const NoFreeFileDescriptor&) = delete;
    NoFreeFileDescriptor& operator=(const NoFreeFileDescriptor&) = delete;

    bool Lowered() const { return lowered_; }

private:
    rlimit kept_{};
    bool lowered_ = false;
};

struct ErrorCase {
    const char* Name;
    // Fails at path's file and returns the error, as the program's file operations do.
    std::function<FileError(const QString& path)> Fail;
    int Number;
    const char* Heading;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.Name; }

FileError ReadWithNoFreeDescriptor(const QString& path)
{
    QFile file(path);
    bool lowered = false;
    bool opened = false;
    {
        const NoFreeFileDescriptor noneFree;
        lowered = noneFree.Lowered();
        opened = file.open(QIODevice::ReadOnly);
    }
    const FileError error = FileReadError(file, path);
    EXPECT_TRUE(lowered);
    EXPECT_FALSE(opened);
    return error;
}

FileError SaveWithNoFreeDescriptor(const QString& path)
{
    QSaveFile file(path);
    // The sanitizer learns the file's type while it can still read its own files.
    EXPECT_EQ(file.fileName(), path);
    bool lowered = false;
    bool opened = false;
    {
        const NoFreeFileDescriptor noneFree;
        lowered = noneFree.Lowered();
        opened = file.open(QIODevice::WriteOnly);
    }
    const FileError error = FileSaveError(file, path);
    EXPECT_TRUE(lowered);
    EXPECT_FALSE(opened);
    return error;
}

// A device that takes no byte, as a full disk takes none.
FileError SaveOnAFullDisk(const QString&)
{
    const QString full = QStringLiteral("/dev/full");
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const qint64 written = file.write("site");
    const FileError error = FileSaveError(file, full);
    EXPECT_EQ(written, -1);
    return error;
}

// A file opened on a file system mounted read-only. Mounting one takes
// privileges that a test machine need not give, so the open's failure is
// made as the system makes it: its error number, and Qt's words for it.
class OpenRefusedBySystem : public QFile {
public:
    OpenRefusedBySystem(const QString& path, int error) : QFile(path)
    {
        setErrorString(qt_error_string(error));
        errno = error;
    }
};

FileError SaveOnAReadOnlyFileSystem(const QString& path)
{
    const OpenRefusedBySystem file(path, EROFS);
    return FileSaveError(file, path);
}

const ErrorCase Cases[] = {
    {"ReadWithTooManyFilesOpen", ReadWithNoFreeDescriptor, FileErrorNumber::TooManyFiles, "Too many files: "},
    {"SaveWithTooManyFilesOpen", SaveWithNoFreeDescriptor, FileErrorNumber::TooManyFiles, "Too many files: "},
    {"SaveOnAFullDisk", SaveOnAFullDisk, FileErrorNumber::DiskFull, "Disk full: "},
    {"SaveOnAReadOnlyFileSystem", SaveOnAReadOnlyFileSystem, FileErrorNumber::PermissionDenied, "Permission denied: "},
};

class FileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrorTest, NumberAndHeadingFollowTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("site.q4t"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    const FileError error = GetParam().Fail(path);
    EXPECT_EQ(error.Number, GetParam().Number) << error.Description.toStdString();
    EXPECT_TRUE(error.Description.startsWith(QLatin1String(GetParam().Heading))) << error.Description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Causes, FileErrorTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
