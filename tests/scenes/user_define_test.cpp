/*
 * Checks how a projector-command set is reset, validated, laid out as 600 bytes, saved and loaded.
 * The tests build a set in a ParameterImage, encode it or write it into a temporary folder, then
 * read it back and compare whole images or bytes. PutSampleSet supplies a format that differs from
 * the defaults in each field, so a field that was skipped or wrongly overwritten shows up. The
 * refusal tests spoil one place of a valid encoding and expect an error with the image unchanged.
 * The index preview has its own reading function, which accepts files that the full loader
 * refuses.
 */
#include "scenes/user_define.h"

#include "support/sample_image.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::Text;

CommandText48 Command(const char* hex)
{
    return Text<48>(hex);
}

// A set that uses every field, with a full-length command and values at the
// ends of their code ranges.
void PutSampleSet(ParameterImage& image)
{
    // The space and the tilde are the two ends of printable ASCII; the refused cases below try
    // 0x0D, 0x7F and 0xE9, which lie outside it.
    image.defPJ_Format.Index = Text<8>("PJ-1 ~x");
    image.defPJ_Format.Bps = '2';
    image.defPJ_Format.Parity = '1';
    // Wait codes count up from '0', so 'C' (67 - 48 = 19) is the twentieth and last step and '0'
    // the first. The refused cases use the neighbours 'D' and '/'.
    image.defPJ_Format.Time = {'C', '0', '7', '3'};
    // Blank and short commands alternate, so a command read from the wrong slot does not match.
    // Slots 0 and 11 are overwritten afterwards, which puts distinct texts at both ends of the
    // table.
    for (std::size_t k = 0; k < image.UserCommands.size(); ++k)
        image.UserCommands[k] = Command(k % 2 ? "0D0A" : "");
    image.UserCommands[0] = Command("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    image.UserCommands[11] = Command("2150574F4E0D");
}

// The test framework builds a new fixture for each test, so each gets its own folder and file
// names can repeat between tests. The folder goes away with the fixture.
class UserDefineFile : public testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Replaces what the file held before. The QFile closes on return, so the bytes are on disk
    // before the caller hands the path to a reader.
    QString WriteBytes(const char* name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir_;
};

// The image is dirtied first, since a fresh one could already hold the defaults. Changing one
// character of the last command catches a reset that stops short of the twelfth slot.
TEST(InitUserDefine, PutsTheDefaultSetIntoTheImage)
{
    ParameterImage image;
    image.defPJ_Format.Bps = '2';
    image.UserCommands[11][0] = 'F';
    image.UserInputSelect = 3;

    InitUserDefine(image);

    EXPECT_EQ(image.defPJ_Format.Index, Text<8>(""));
    EXPECT_EQ(image.defPJ_Format.Bps, '0');
    EXPECT_EQ(image.defPJ_Format.Parity, '0');
    const std::array<Integer, 4> waits{'5', '9', '0', '8'};
    EXPECT_EQ(image.defPJ_Format.Time, waits);
    for (const CommandText48& command : image.UserCommands)
        EXPECT_EQ(command, Command(""));
    // The default set has to pass the same check that saving and loading apply, otherwise a newly
    // reset set could not be stored.
    EXPECT_EQ(CheckUserDefineSet(image.defPJ_Format, image.UserCommands), std::nullopt);
    EXPECT_EQ(image.UserInputSelect, 0); // the editor shows VIDEO again
}

// The position in the list is the code less '0': 38400 is the third speed, so its code is '2'. The
// waits have no such list and give nullopt.
TEST(FormatComboEntries, ListTheChoicesAtTheirCodePositions)
{
    EXPECT_EQ(FormatComboEntries(QStringLiteral("defPJ_Format.Bps")),
              (QStringList{QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")}));
    EXPECT_EQ(FormatComboEntries(QStringLiteral("defPJ_Format.Parity")),
              (QStringList{QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN")}));
    EXPECT_EQ(FormatComboEntries(QStringLiteral("defPJ_Format.Time")), std::nullopt);
}

TEST(EncodeUserDefineFile, LaysOutTheVersionTheFormatAndTheCommands)
{
    ParameterImage image;
    InitUserDefine(image);
    image.UserCommands[11] = Command("AB");

    const QByteArray bytes = EncodeUserDefineFile(image.defPJ_Format, image.UserCommands);

    ASSERT_EQ(bytes.size(), UserDefineFileSize);
    EXPECT_EQ(bytes.left(4), QByteArray("1.30"));
    EXPECT_EQ(bytes.mid(4, 8), QByteArray(8, ' '));
    // Each format number takes two bytes, low byte first: speed, parity, then the four waits. The
    // literal is split because "\0" followed by a digit would be read as one octal escape, and the
    // length is given because the text contains zero bytes.
    EXPECT_EQ(bytes.mid(12, 12), QByteArray("0\0" "0\0" "5\0" "9\0" "0\0" "8\0", 12));
    EXPECT_EQ(bytes.mid(24, 48 * 11), QByteArray(48 * 11, ' '));
    // The twelfth command starts at 24 + 48 * 11 = 552. Its two digits are followed by 46 blanks,
    // which brings the file to 600 bytes.
    EXPECT_EQ(bytes.mid(24 + 48 * 11), QByteArray("AB") + QByteArray(46, ' '));
}

// The expected image is the loaded one with just the format and the commands taken from the saved
// set. Comparing whole images therefore also catches a loader that touches anything else.
TEST_F(UserDefineFile, RoundTripRestoresTheSetAndNothingElse)
{
    ParameterImage saved = test::SampleImage();
    PutSampleSet(saved);
    const QString path = PathOf("set.pj4");
    ASSERT_EQ(WriteUserDefineFile(saved, path), std::nullopt);
    EXPECT_EQ(QFile(path).size(), UserDefineFileSize);

    ParameterImage loaded = test::SampleImage();
    InitUserDefine(loaded);
    loaded.UserInputSelect = 4; // not in the file: it keeps its value
    ParameterImage expected = loaded;
    expected.defPJ_Format = saved.defPJ_Format;
    expected.UserCommands = saved.UserCommands;

    ASSERT_EQ(ReadUserDefineFile(loaded, path), std::nullopt);
    EXPECT_EQ(loaded, expected);

    NameText preview{};
    ASSERT_EQ(ReadUserDefineIndex(path, preview), std::nullopt);
    EXPECT_EQ(preview, Text<8>("PJ-1 ~x"));
}

// The old file is 2000 bytes long, so a save that did not shorten it would leave 1400 old bytes
// behind the new set.
TEST_F(UserDefineFile, SavingOverALongerFileLeavesExactlyTheNewSet)
{
    const QString path = WriteBytes("old.pj4", QByteArray(2000, 'x'));
    ParameterImage image;
    PutSampleSet(image);

    ASSERT_EQ(WriteUserDefineFile(image, path), std::nullopt);

    EXPECT_EQ(ReadBytes(path), EncodeUserDefineFile(image.defPJ_Format, image.UserCommands));
}

// The version text is not a condition for loading. Four characters replace four, so the offsets of
// the rest do not move.
TEST_F(UserDefineFile, AnotherVersionTextStillLoads)
{
    ParameterImage source;
    PutSampleSet(source);
    QByteArray bytes = EncodeUserDefineFile(source.defPJ_Format, source.UserCommands);
    bytes.replace(0, 4, "1.10");
    ParameterImage image;

    ASSERT_EQ(ReadUserDefineFile(image, WriteBytes("v11.pj4", bytes)), std::nullopt);
    EXPECT_EQ(image.UserCommands, source.UserCommands);
}

// Earlier installations saved over a longer file in place, leaving the set in
// its first 600 bytes and the old tail behind it.
TEST_F(UserDefineFile, ALongerFileGivesTheSetInItsFirstBytes)
{
    ParameterImage source;
    PutSampleSet(source);
    const QByteArray set = EncodeUserDefineFile(source.defPJ_Format, source.UserCommands);
    // One extra byte is the smallest excess, and 1400 make a file of 2000 bytes. The 0xFF bytes
    // would be refused inside the set, so loading also proves that the tail is not checked.
    for (const QByteArray& tail : {QByteArray(1, 'x'), QByteArray(1400, '\xFF')}) {
        const QString path = WriteBytes("long.pj4", set + tail);
        ParameterImage image;
        InitUserDefine(image);

        ASSERT_EQ(ReadUserDefineFile(image, path), std::nullopt) << tail.size();
        EXPECT_EQ(image.defPJ_Format, source.defPJ_Format) << tail.size();
        EXPECT_EQ(image.UserCommands, source.UserCommands) << tail.size();
        NameText preview{};
        ASSERT_EQ(ReadUserDefineIndex(path, preview), std::nullopt) << tail.size();
        EXPECT_EQ(preview, source.defPJ_Format.Index) << tail.size();
    }
}

// Describes one way to spoil a valid file. Size counts only when Offset is negative, while Tail is
// appended in either case.
struct RefusedCase {
    const char* Name;
    qsizetype Offset; // where Patch goes into a valid file; -1 resizes to Size instead
    QByteArray Patch;
    qsizetype Size = UserDefineFileSize;
    QByteArray Tail = {}; // what follows the set
};

class RefusedUserDefineFile : public UserDefineFile, public testing::WithParamInterface<RefusedCase> {};

// The source is the default set, so the patch or the changed length is the only fault in it. The
// image holds the sample set instead, so that even a partly applied load would change it.
TEST_P(RefusedUserDefineFile, IsReportedAndLeavesTheSetAlone)
{
    const RefusedCase& c = GetParam();
    ParameterImage source;
    InitUserDefine(source);
    QByteArray bytes = EncodeUserDefineFile(source.defPJ_Format, source.UserCommands);
    if (c.Offset >= 0)
        bytes.replace(c.Offset, c.Patch.size(), c.Patch);
    else
        bytes.resize(c.Size, ' ');
    const QString path = WriteBytes("bad.pj4", bytes + c.Tail);

    ParameterImage image;
    PutSampleSet(image);
    const ParameterImage before = image;
    const std::optional<FileError> error = ReadUserDefineFile(image, path);

    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->Number, UserDefineInvalidFileNumber);
    EXPECT_TRUE(error->Description.contains(QStringLiteral("bad.pj4"))) << error->Description.toStdString();
    EXPECT_EQ(image, before);

    // The preview reads the index alone, whatever follows it.
    QByteArray index = bytes.mid(4, 8);
    // A file too short to hold the index previews as blanks: the empty file gives no bytes here
    // and is padded to eight.
    index.resize(8, ' ');
    NameText preview = Text<8>("KEEP");
    ASSERT_EQ(ReadUserDefineIndex(path, preview), std::nullopt);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(preview.data()), 8), index);
}

// The commands follow the 24 bytes of version, index and format. CommandAt(2) + 47 = 167 is thus
// the last character of the third command.
constexpr qsizetype CommandAt(int k) { return 24 + 48 * k; }

// Most patches sit one step outside a valid range: '3' follows the last speed, and '/' comes just
// before '0'. In "BpsHighByteSet" the low byte is a valid '0' and the high byte makes the number
// 304, so a reader that looks at the low byte alone would accept it. Patches with a zero byte need
// their explicit length, as the text would otherwise end there.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedUserDefineFile, testing::Values(
    RefusedCase{"Empty", -1, {}, 0},
    RefusedCase{"OneByteShort", -1, {}, 599},
    RefusedCase{"IndexControlByte", 4, QByteArray("\r", 1)},
    RefusedCase{"IndexDelete", 11, QByteArray("\x7F", 1)},
    RefusedCase{"IndexHighByte", 5, QByteArray("\xE9", 1)},
    RefusedCase{"BpsAboveList", 12, QByteArray("3\0", 2)},
    RefusedCase{"BpsHighByteSet", 12, QByteArray("0\1", 2)},
    RefusedCase{"ParityBelowList", 14, QByteArray("/\0", 2)},
    RefusedCase{"WaitAboveTwentySteps", 16, QByteArray("D\0", 2)},
    RefusedCase{"WaitBelowFirstStep", 22, QByteArray("/\0", 2)},
    RefusedCase{"CarriageReturnInCommand", CommandAt(0), QByteArray("0D\r", 3)},
    RefusedCase{"LowerCaseDigit", CommandAt(3), QByteArray("ab")},
    RefusedCase{"NotAHexDigit", CommandAt(5), QByteArray("1G")},
    RefusedCase{"OddDigitCount", CommandAt(11), QByteArray("ABC")},
    RefusedCase{"BlankInsideCommand", CommandAt(7), QByteArray("AB CD")},
    RefusedCase{"ZeroPadding", CommandAt(2) + 47, QByteArray("\0", 1)},
    // A longer file is read for its set alone: a fault there still refuses it.
    RefusedCase{"LongerFileWithABadSpeed", 12, QByteArray("3\0", 2), UserDefineFileSize, QByteArray(600, ' ')}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

// A missing file has its own error number, distinct from the one for a file with bad contents.
TEST_F(UserDefineFile, MissingFileIsReportedAndLeavesTheSetAlone)
{
    ParameterImage image;
    PutSampleSet(image);
    const ParameterImage before = image;

    const std::optional<FileError> error = ReadUserDefineFile(image, PathOf("none.pj4"));

    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->Number, FileErrorNumber::FileNotFound);
    EXPECT_EQ(image, before);
}

// The check has to come before the old file is touched; opening it for writing first would already
// have emptied it. The message names the faulty input, here slot 4, rather than its number.
TEST_F(UserDefineFile, ASetThatCouldNotBeLoadedAgainIsNotSaved)
{
    const QString path = WriteBytes("keep.pj4", QByteArray("previous"));
    ParameterImage image;
    InitUserDefine(image);
    image.UserCommands[4] = Command("0D\r");

    const std::optional<FileError> error = WriteUserDefineFile(image, path);

    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->Number, UserDefineInvalidFileNumber);
    EXPECT_TRUE(error->Description.contains(QStringLiteral("S VIDEO 1"))) << error->Description.toStdString();
    EXPECT_EQ(ReadBytes(path), QByteArray("previous"));
}

// Saving does not create the missing folder. No particular error number is expected, just that the
// failure is reported.
TEST_F(UserDefineFile, UnwritableFolderIsReported)
{
    ParameterImage image;
    InitUserDefine(image);

    const std::optional<FileError> error = WriteUserDefineFile(image, PathOf("missing/set.pj4"));

    ASSERT_NE(error, std::nullopt);
    EXPECT_FALSE(QFile::exists(PathOf("missing/set.pj4")));
}

} // namespace
} // namespace kdm
