// The device simulator's protocol core, driven without a pseudo-terminal.

#include "devicesim/command_catalogue.h"
#include "devicesim/control_channel.h"
#include "devicesim/device.h"
#include "devicesim/fault_plan.h"
#include "devicesim/options.h"
#include "devicesim/reply_ranges.h"

#include <gtest/gtest.h>

namespace kdm::devicesim {
namespace {

// Drives a simulated device with command frames, given without their closing carriage return, and
// compares what comes back. An accepted command answers "A", any data and a carriage return; a
// refused one answers "N\r". Tests of the core go straight to the device through reply() for the
// raw bytes or readData() for the data alone. Fault tests pass the frame through a FaultPlan,
// which may withhold, replace or spoil the reply, and then look at the device directly to see
// whether the command took effect. Settings live in the Device object, so table-driven tests build
// a new one per case.
QByteArray reply(Device& device, const QByteArray& frame)
{
    return device.answer(frame).bytes;
}

QByteArray readData(Device& device, const QByteArray& frame)
{
    const Answer a = device.answer(frame);
    // The check is not fatal: a refused read marks the test failed and still returns, so a caller
    // that indexes the result relies on the read having been accepted.
    EXPECT_TRUE(a.accepted()) << frame.constData();
    return a.data();
}

// Data unlike every factory block, with bit 3 clear in every byte so that the
// input channels' mute bit (reported, never written) does not disturb it.
QByteArray pattern(int length)
{
    QByteArray data;
    // Seven letters give 0x41 to 0x47, so pattern(8) is "ABCDEFGA". An eighth letter, 'H' (0x48),
    // would set bit 3 and break the round trip on the channels' flag byte.
    for (int i = 0; i < length; ++i)
        data += char('A' + i % 7);
    return data;
}

// --- write -> read round trips -------------------------------------------------

struct RoundTrip {
    // Both pointers lead into the command catalogue and own nothing, so the catalogue must outlive
    // the list of trips.
    const CommandSpec* write;
    const CommandSpec* read;
};

std::vector<RoundTrip> roundTrips()
{
    // Pairs a write with its read by swapping the first letter: CIM1 has the stem IM1 and is read
    // by RIM1. A write without such a read is dropped silently, which is why the caller checks how
    // many pairs are left.
    std::vector<RoundTrip> trips;
    for (const CommandSpec& c : commandCatalogue()) {
        // Scene stores are read back through other codes (own test below).
        if (c.isRead() || !c.keepsBlock || c.selector == SelectorKind::Scene)
            continue;
        if (const CommandSpec* read = findCommand("R" + c.stem()))
            trips.push_back({&c, read});
    }
    return trips;
}

TEST(DeviceSimulatorCore, EveryReadReturnsWhatItsWriteStored)
{
    const auto trips = roundTrips();
    ASSERT_GE(trips.size(), 50u); // all channel, routing, group, system and user-command kinds
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.write->code.constData());
        const bool selected = trip.write->selector == SelectorKind::Memory;
        // Memory commands run twice, for the current settings '0' and for scene memory '7'. The
        // "-" only gives the other commands a single pass; it is never put in a frame.
        for (const char selector : selected ? QByteArray("07") : QByteArray("-")) {
            // A new device per selector, so that the data read before the write is still the
            // factory block.
            Device device;
            const QByteArray header = trip.write->code + (selected ? QByteArray(1, selector) : QByteArray());
            const QByteArray readFrame = trip.read->code + (selected ? QByteArray(1, selector) : QByteArray());
            const QByteArray before = readData(device, readFrame);
            const QByteArray data = pattern(trip.write->dataLength());
            ASSERT_EQ(reply(device, header + data), "A\r");

            // This reply is one byte longer than the block written: the device adds the last byte
            // itself, so it is appended to the expected data rather than written.
            QByteArray expected = data;
            if (trip.read->code == "RUDF")
                expected += '9'; // the highest projector protocol code of firmware 1.30
            EXPECT_EQ(readData(device, readFrame), expected);
            EXPECT_EQ(readData(device, readFrame).size(), trip.read->replyLength);
            if (selected) {
                // Another memory keeps its own data.
                const QByteArray other = trip.read->code + (selector == '0' ? '7' : '0');
                // The data read from the written memory beforehand serves as the expected value
                // for the other one, because both start with the same factory block.
                EXPECT_EQ(readData(device, other), before);
            }
        }
    }
}

TEST(DeviceSimulatorCore, SceneStoreFeedsSceneNameAndRecallFilters)
{
    Device device;
    // The ten data bytes are an eight-character name, "OPENING " with its padding space, and two
    // filter bytes, "aA". The two parts are read back through different codes.
    ASSERT_EQ(reply(device, "CSTR3OPENING aA"), "A\r");
    EXPECT_EQ(readData(device, "RSCI3"), "OPENING ");
    const QByteArray filters = readData(device, "RSTR");
    // Two filter bytes for each of 20 scenes. Scene 3 lies at (3 - 1) * 2 = 4 and scene 20 at 38.
    ASSERT_EQ(filters.size(), 40);
    EXPECT_EQ(filters.mid(4, 2), "aA");
    EXPECT_EQ(filters.mid(0, 2), "`@"); // scene 1 still empty
    EXPECT_EQ(filters.mid(38, 2), "`@");
    // Selectors count on in character order from '0', so ':' is 10 and 'D' (0x44 - 0x30) is 20,
    // the last scene. Its name is still eight spaces.
    EXPECT_EQ(readData(device, "RSCID"), "        ");
}

// --- the status reply follows the device's live state ------------------------

struct MuteCase {
    int muteNumber;
    int statusByte;
    char muted; // the flag set with only this mute on
};

TEST(DeviceSimulatorCore, StatusAndAllMutesFollowEachMute)
{
    // A flag byte is '@' (0x40) with one bit per mute: mute 3 sets bit 3 and gives 'H', mute 13
    // sets bit 5 of its byte and gives '`'. The numbers do not run on through the bytes: 24 to 27
    // share byte 67 with 14 and 15, as its bits 2 to 5, while 16 to 23 lie in bytes 68 and 69.
    const MuteCase cases[] = {
        {0, 64, 'A'},  {3, 64, 'H'},  {6, 65, 'A'},  {7, 65, 'B'},  {8, 66, 'A'},  {13, 66, '`'},
        {14, 67, 'A'}, {15, 67, 'B'}, {24, 67, 'D'}, {25, 67, 'H'}, {26, 67, 'P'}, {27, 67, '`'},
        {16, 68, 'A'}, {17, 68, 'B'}, {18, 69, 'A'}, {23, 69, '`'},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.muteNumber);
        Device device;
        // The mute number is sent as one character counted from '0', so 16 becomes '@' and 27
        // becomes 'K'. The byte after it switches the mute: 'A' on, '@' off.
        const QByteArray code = QByteArray("CMUT") + char('0' + c.muteNumber);
        ASSERT_EQ(reply(device, code + 'A'), "A\r");
        QByteArray status = readData(device, "RAST");
        EXPECT_EQ(status[c.statusByte], c.muted);
        // Five of the six flag bytes still empty means that the mute touched no byte but its own.
        EXPECT_EQ(status.mid(64, 6).count('@'), 5);
        // The mutes of the current settings are the same seven bytes as the status holds from 64
        // on: six flag bytes and the selection.
        EXPECT_EQ(readData(device, "RMTS0")[c.statusByte - 64], c.muted);
        EXPECT_EQ(readData(device, "RMTS1"), "@@@@@@1"); // scene memories keep their own mutes

        ASSERT_EQ(reply(device, code + '@'), "A\r");
        EXPECT_EQ(readData(device, "RAST").mid(64, 7), "@@@@@@1");
    }
}

TEST(DeviceSimulatorCore, InputChannelRepliesReportTheirMuteInBit3)
{
    struct Case {
        char mute;
        QByteArray read;
        int flags;
    };
    // Mutes 0 and 5 belong to the channels read by RIM1 and RIM6, mutes 6 and 7 to those read by
    // RIL3 and RIL4. RIL4 has its flag byte at 54 instead of 9.
    const Case cases[] = {{'0', "RIM10", 9}, {'5', "RIM60", 9}, {'6', "RIL30", 9}, {'7', "RIL40", 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read.constData());
        Device device;
        const char before = readData(device, c.read)[c.flags];
        ASSERT_EQ(reply(device, QByteArray("CMUT") + c.mute + 'A'), "A\r");
        // The other bits must stay as they were, so the expected byte is built from the one read
        // before the mute, not from a constant.
        EXPECT_EQ(readData(device, c.read)[c.flags], char(before | 0x08));
        ASSERT_EQ(reply(device, QByteArray("CMUT") + c.mute + '@'), "A\r");
        EXPECT_EQ(readData(device, c.read)[c.flags], before);
    }
    // A channel write cannot set the mute: the flag byte's bit 3 is the device's own.
    Device device;
    // Eight name bytes, then '0' at 8 and 'H' (0x48, bit 3 set) at 9, then 30 more to make the
    // block's 40. The write is accepted, yet byte 9 reads back as '@', without the bit.
    ASSERT_EQ(reply(device, "CIM10" + pattern(8) + "0H" + pattern(30)), "A\r");
    EXPECT_EQ(readData(device, "RIM10")[9], '@');
}

TEST(DeviceSimulatorCore, AllMutesOfTheCurrentSettingsShowInTheStatus)
{
    Device device;
    // Memory 5 is written first, while the current mutes are still clear, so a write that leaked
    // into the live status would show at once. The same data sent to memory 0 must then appear
    // there.
    ASSERT_EQ(reply(device, "CMTS5ABCDEF3"), "A\r");
    EXPECT_EQ(readData(device, "RAST").mid(64, 7), "@@@@@@1");
    ASSERT_EQ(reply(device, "CMTS0ABCDEF3"), "A\r");
    EXPECT_EQ(readData(device, "RAST").mid(64, 7), "ABCDEF3");
    EXPECT_EQ(readData(device, "RMTS5"), "ABCDEF3");
}

TEST(DeviceSimulatorCore, StatusFollowsSceneRecallFaderModeLockSelectionAndOutputs)
{
    struct Case {
        QByteArray write;
        int position;
        char shown;
    };
    // Outputs are reported as bits over two bytes: 1 to 6 in byte 38 and 7 to 10 in byte 39.
    // Output 6 is bit 5 of the first, '`'; output ':' is number 10, bit 3 of the second, 'H'.
    const Case cases[] = {
        {"CRCLD", 71, 'D'}, {"CRCL1", 71, '1'}, {"CLCKA", 72, 'A'}, {"CLCKB", 72, 'B'},
        {"CLCKC", 72, 'C'}, {"CSEL6", 70, '6'}, {"CSEL1", 70, '1'}, {"CPON1", 38, 'A'},
        {"CPON6", 38, '`'}, {"CPON7", 39, 'A'}, {"CPON:", 39, 'H'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write.constData());
        Device device;
        ASSERT_EQ(reply(device, c.write), "A\r");
        EXPECT_EQ(readData(device, "RAST")[c.position], c.shown);
    }
    Device device;
    // Outputs 10 and 9 set bits 3 and 2 of byte 39. Switching 10 off must clear its own bit alone,
    // which leaves 0x44, 'D'.
    ASSERT_EQ(reply(device, "CPON:"), "A\r");
    ASSERT_EQ(reply(device, "CPON9"), "A\r");
    ASSERT_EQ(reply(device, "CPOF:"), "A\r");
    EXPECT_EQ(readData(device, "RAST")[39], 'D');
    ASSERT_EQ(reply(device, "CSEL3"), "A\r");
    // The selection is kept with the current mutes as their seventh byte, so a change made by CSEL
    // shows in this reply as well as in the status.
    EXPECT_EQ(readData(device, "RMTS0")[6], '3');
}

TEST(DeviceSimulatorCore, AFeedbackSetupReportsItsProgressThenLeavesNotches)
{
    // The third argument sets how far the feedback run goes; the same 2 is given to
    // FeedbackRun::notches() below for the expected filter bytes.
    Device device(Firmware{}, false, 2);
    const QByteArray flat = readData(device, "RIM30").mid(22, 15);
    ASSERT_EQ(reply(device, "CFRS3"), "A\r");
    QByteArray progress;
    // The run moves on with the status reads, not with a clock, so the number and order of reads
    // matter. The progress byte is '0' plus the count: 8 shows as '8' and 16 as '@' (0x30 + 0x10).
    for (int r = 0; r < 5; ++r)
        progress += readData(device, "RAST")[73];
    EXPECT_EQ(progress, QByteArray("08@00")); // idle at first, 8 and 16, then done
    const QByteArray notches = readData(device, "RIM30").mid(22, 15);
    EXPECT_NE(notches, flat);
    EXPECT_EQ(notches, FeedbackRun::notches(2));
    EXPECT_EQ(readData(device, "RIM20").mid(22, 15), flat); // only the channel set up

    ASSERT_EQ(reply(device, "CFRS1"), "A\r");
    // The first status read after the start still shows '0', as in the run above, so it is read
    // and thrown away to reach the '8'.
    readData(device, "RAST");
    EXPECT_EQ(readData(device, "RAST")[73], '8');
    ASSERT_EQ(reply(device, "CFRS7"), "A\r"); // stopped: no progress, no notches
    // Four reads are as many as the finished run above needed to get back to '0', so a run that
    // had not really stopped would show its progress here.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(readData(device, "RAST")[73], '0');
    EXPECT_EQ(readData(device, "RIM10").mid(22, 15), flat);
    EXPECT_EQ(reply(device, "CFRS8"), "N\r");
}

TEST(DeviceSimulatorCore, ResetRestoresTheFactoryState)
{
    Device fresh;
    Device device;
    // Changes one block in both the current settings and memory 5, then the recalled scene and a
    // mute, so that the reset has stored blocks as well as live status to put back.
    ASSERT_EQ(reply(device, "CIM10" + pattern(40)), "A\r");
    ASSERT_EQ(reply(device, "CIM15" + pattern(40)), "A\r");
    ASSERT_EQ(reply(device, "CRCL7"), "A\r");
    ASSERT_EQ(reply(device, "CMUT0A"), "A\r");
    ASSERT_EQ(reply(device, "CRST"), "A\r");
    EXPECT_EQ(device.store().blocks(), fresh.store().blocks());
    EXPECT_EQ(readData(device, "RIM15"), readData(fresh, "RIM15"));
    EXPECT_EQ(readData(device, "RAST"), readData(fresh, "RAST"));
}

TEST(DeviceSimulatorCore, FactoryBlocksGivenReplaceTheDefaultOnesAtStartAndAfterTheReset)
{
    Device device;
    // Length and selector must both fit the block. IM1 is kept per memory, so '-', which stands
    // for a block without memories, is turned down although the 40 bytes are right.
    ASSERT_FALSE(device.store().setFactoryBlock("IM1", '0', pattern(39))); // not the block's length
    ASSERT_FALSE(device.store().setFactoryBlock("IM1", '-', pattern(40)));
    ASSERT_TRUE(device.store().setFactoryBlock("IM1", '0', pattern(40)));
    // The new block shows without a reset, since nothing has been written over it yet.
    EXPECT_EQ(readData(device, "RIM10"), pattern(40));
    // Overwrites the block with other data first; otherwise the read after the reset would pass
    // even if the reset did nothing.
    ASSERT_EQ(reply(device, "CIM10" + QByteArray(40, 'B')), "A\r");
    ASSERT_EQ(reply(device, "CRST"), "A\r");
    EXPECT_EQ(readData(device, "RIM10"), pattern(40));
    EXPECT_EQ(readData(device, "RIM15"), pattern(40)) << "a scene memory never written holds the factory block";
    Device fresh;
    // Replacing one factory block must leave its neighbours at their defaults.
    EXPECT_EQ(readData(device, "RIM20"), readData(fresh, "RIM20"));
}

// --- firmware generations -------------------------------------------------------

TEST(DeviceSimulatorCore, FirmwareDecidesVersionTextAndKnownCommands)
{
    struct Case {
        const char* version;
        bool userDefine;
        char maxProjector;
        bool automix;
        bool machineLimit;
    };
    // Each version knows at least what the one before it knew. The 0 in the first row is never
    // compared, because that firmware refuses RUDF.
    const Case cases[] = {
        {"1.02", false, 0, false, false},
        {"1.15", true, '6', false, false},
        {"1.20", true, '9', true, false},
        {"1.30", true, '9', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const auto firmware = Firmware::parse(QString::fromLatin1(c.version));
        ASSERT_TRUE(firmware);
        Device device(*firmware);
        // The eight data bytes are the four-character version, three spaces and a flag, '0' here.
        EXPECT_EQ(reply(device, "RVER"), "A" + QByteArray(c.version) + "   0\r");
        // Asks the device directly instead of through readData(), which would fail the test on the
        // refusals expected from older firmware.
        EXPECT_EQ(device.answer("RUDF").accepted(), c.userDefine);
        EXPECT_EQ(device.answer("CUON" + pattern(48)).accepted(), c.userDefine);
        if (c.userDefine)
            EXPECT_EQ(readData(device, "RUDF").back(), c.maxProjector);
        EXPECT_EQ(device.answer("RAMP").accepted(), c.automix);
        EXPECT_EQ(device.answer("CAMP" + pattern(14)).accepted(), c.automix);
        EXPECT_EQ(reply(device, "RCSB"), c.machineLimit ? QByteArray("A;\r") : QByteArray("N\r"));
    }
    // The second constructor argument shows as the last byte of the version reply, '1' instead of
    // '0'. A default Firmware is 1.30.
    Device asking(Firmware{}, true);
    EXPECT_EQ(reply(asking, "RVER"), "A1.30   1\r");
}

TEST(DeviceSimulatorCore, FirmwareTextMustBeAVersion)
{
    // The version is kept as a whole number of hundredths, 1 * 100 + 4. The refused texts show
    // that it takes one digit, a point and exactly two digits.
    EXPECT_EQ(Firmware::parse(u"1.04")->hundredths, 104);
    for (const char* text : {"", "1.3", "130", "1.300", "a.bc", "1,30"})
        EXPECT_FALSE(Firmware::parse(QString::fromLatin1(text))) << text;
}

// --- refusals ---------------------------------------------------------------------

TEST(DeviceSimulatorCore, MalformedFramesAreRefusedAndChangeNothing)
{
    // Most frames miss a limit by one: memory or scene 'E' is 21 where 'D' (20) is the last, 'L'
    // is mute 28 after 27, and ';' is output 11 after 10. Others lack a selector, have a byte too
    // few or too many, or use a flag other than 'A' and '@'. The last one still carries the
    // carriage return that a frame must come without.
    const QByteArray frames[] = {
        "",           "XXXX",          "RAS",           "RAST0",         "RIM1",
        "RIM1E",      "RSCI0",         "RSCIE",         "CRCL0",         "CRCLE",
        "CSTR0" + pattern(10),          "CIM1E" + pattern(40),           "CIM10" + pattern(39),
        "CMUTL@",     "CMUT0B",        "CSEL7",         "CPON0",         "CPOF;",
        "CRST0",      "RVER\r",
    };
    for (const QByteArray& frame : frames) {
        // Shown as hex, because one frame is empty and another ends in a control character.
        SCOPED_TRACE(frame.toHex().constData());
        Device device;
        const auto before = device.store().blocks();
        EXPECT_EQ(reply(device, frame), "N\r");
        EXPECT_EQ(device.store().blocks(), before);
    }
}

// --- the factory state passes the program's reply check ------------------------

// The checks beyond the byte ranges that some replies must pass.
bool passesFurtherRules(const QByteArray& code, const QByteArray& data)
{
    if (code == "RIL3")
        return (data[9] & 3) == 0;
    // Bounds part of a byte, which a plain minimum and maximum cannot do: in each of the first
    // seven pairs the low three bits of the second byte must be 0 to 4.
    if (code == "RSIO") {
        for (int m = 0; m < 7; ++m) {
            if ((data[2 * m + 1] & 7) > 4)
                return false;
        }
    }
    if (code == "RINF")
        return data[0] >= '0' && data[0] <= '2';
    if (code == "RPIO") {
        // The largest second byte allowed for each function number, used as the index: function 1
        // admits up to '6', function 2 up to 'G'. The reply holds twelve input pairs and then ten
        // output pairs, 44 bytes.
        const char inMax[] = {'0', '6', 'G', 'G', 'G', 'G', 'C', '9', '9', '0', 0};
        const char outMax[] = {'0', '6', 'A', 'A', 'C', '1', 0};
        for (int i = 0; i < 12; ++i) {
            const int function = data[2 * i] & 15;
            // The function is tested first, as it indexes the table: the low four bits can reach
            // 15, but the last entry is 10.
            if (function > 10 || data[2 * i + 1] > inMax[function])
                return false;
        }
        for (int i = 0; i < 10; ++i) {
            // The output pairs start at byte 24, after the twelve input pairs, and have their own
            // table, which ends at function 6.
            const int function = data[24 + 2 * i] & 15;
            if (function > 6 || data[25 + 2 * i] > outMax[function])
                return false;
        }
    }
    return true;
}

TEST(DeviceSimulatorCore, EveryFactoryReplyPassesTheReplyCheck)
{
    Device device;
    for (const CommandSpec& c : commandCatalogue()) {
        if (!c.isRead())
            continue;
        SCOPED_TRACE(c.code.constData());
        // Tries the ends of the valid selectors: memories '0' and 'D', scene '1' and the last four
        // scenes. '-' means that the code is sent alone.
        QByteArray selectors("-");
        if (c.selector == SelectorKind::Memory)
            selectors = "0D";
        else if (c.selector == SelectorKind::Scene)
            selectors = "1ABCD";
        for (const char selector : selectors) {
            const QByteArray frame = c.code + (selector == '-' ? QByteArray() : QByteArray(1, selector));
            const QByteArray data = readData(device, frame);
            EXPECT_EQ(data.size(), c.replyLength);
            // RRSA is the one read allowed to have no range. Any other read command added without
            // one fails here.
            if (const ReplyRange* range = replyRangeFor(c.code))
                EXPECT_TRUE(range->admits(data)) << data.constData();
            else
                EXPECT_EQ(c.code, "RRSA");
            EXPECT_TRUE(passesFurtherRules(c.code, data));
        }
    }
}

TEST(DeviceSimulatorCore, RangesExpandTheirMarksAsTheCheckTableDoes)
{
    for (const CommandSpec& c : commandCatalogue()) {
        // Writes yield a null range and are skipped, as is a read without one.
        if (const ReplyRange* range = c.isRead() ? replyRangeFor(c.code) : nullptr) {
            EXPECT_EQ(range->length(), c.replyLength) << c.code.constData();
            EXPECT_EQ(range->max.size(), range->min.size()) << c.code.constData();
        }
    }
    const ReplyRange* sio = replyRangeFor("RSIO");
    ASSERT_TRUE(sio);
    // Compared as unsigned, because a plain char may be signed and would then hold 255 as -1.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(quint8(sio->max[i]), 255) << i; // the "O" and "K" there are covered by windows
    EXPECT_EQ(sio->max[16], '7');
    const ReplyRange* str = replyRangeFor("RSTR");
    EXPECT_EQ(str->max, QByteArray(40, char(255)));
    EXPECT_EQ(str->min, QByteArray(40, '@'));
    EXPECT_EQ(replyRangeFor("RAMX")->max, QByteArray(5, char(127)));
    const ReplyRange* im = replyRangeFor("RIM3");
    // A window leaves its bytes unchecked by spanning 0 to 255. Here it covers the eight name
    // bytes, and the first real limit, '?', follows at byte 8.
    EXPECT_EQ(im->min.left(8), QByteArray(8, 0)); // the name window
    EXPECT_EQ(im->max.left(9), QByteArray(8, char(255)) + '?');
    EXPECT_EQ(replyRangeFor("RVER")->max, QByteArray(8, char(255)));
}

// --- faults -------------------------------------------------------------------------

TEST(DeviceSimulatorFaults, SilenceStartsAfterTheAnsweredCountAndChangesNothing)
{
    Device device;
    // One answer is let through, then two commands get no reply at all, and after that the plan
    // has run out.
    FaultPlan plan({.silent = 2, .silentAfter = 1});
    EXPECT_EQ(plan.respond(device, "RVER"), QByteArray("A1.30   0\r"));
    EXPECT_FALSE(plan.respond(device, "CMUT0A"));
    EXPECT_FALSE(plan.respond(device, "CMUT0A"));
    // Reads through the device and not the plan, so this read neither uses up a fault nor adds to
    // the answered count.
    EXPECT_EQ(readData(device, "RAST")[64], '@');
    EXPECT_EQ(plan.respond(device, "CMUT1A"), QByteArray("A\r"));
    // 'B' is mute 1 alone. Had either silenced command reached the device, mute 0 would be on too
    // and the byte would be 'C'.
    EXPECT_EQ(readData(device, "RAST")[64], 'B');
    EXPECT_EQ(plan.answered(), 2);
}

TEST(DeviceSimulatorFaults, SilenceMeetsOnlyTheCommandsThatBeginSo)
{
    Device device;
    // The text is compared with the start of the frame, and just the matching commands use up the
    // two silences, however many others come between.
    FaultPlan plan({.silent = 2, .silentOn = "CMUT1"});
    EXPECT_EQ(plan.respond(device, "RVER"), QByteArray("A1.30   0\r"));
    EXPECT_EQ(plan.respond(device, "CMUT0A"), QByteArray("A\r"));
    EXPECT_FALSE(plan.respond(device, "CMUT1A"));
    EXPECT_EQ(plan.respond(device, "CMUT0@"), QByteArray("A\r"));
    EXPECT_FALSE(plan.respond(device, "CMUT1A"));
    EXPECT_EQ(plan.respond(device, "CMUT1A"), QByteArray("A\r"));
    // RVER, the two CMUT0 commands and the last CMUT1A; the two silenced ones are not counted.
    EXPECT_EQ(plan.answered(), 4);
}

TEST(DeviceSimulatorFaults, RefusalsComeFirstAndChangeNothing)
{
    Device device;
    FaultPlan plan({.refuse = 2});
    EXPECT_EQ(plan.respond(device, "CRCL5"), QByteArray("N\r"));
    EXPECT_EQ(plan.respond(device, "RVER"), QByteArray("N\r"));
    // The refused recall never reached the device, so the scene byte still has its factory value.
    EXPECT_EQ(readData(device, "RAST")[71], '0');
    EXPECT_EQ(plan.respond(device, "CRCL5"), QByteArray("A\r"));
    EXPECT_EQ(readData(device, "RAST")[71], '5');
}

TEST(DeviceSimulatorFaults, RefusalsOnACodeLetTheOtherCommandsThrough)
{
    Device device;
    FaultPlan plan({.refuse = 1, .refuseOn = "CRCL"});
    EXPECT_EQ(plan.respond(device, "CLCKA"), QByteArray("A\r"));
    EXPECT_EQ(plan.respond(device, "CRCL5"), QByteArray("N\r"));
    EXPECT_EQ(readData(device, "RAST")[71], '0');
    EXPECT_EQ(plan.respond(device, "CRCL5"), QByteArray("A\r"));
    EXPECT_EQ(readData(device, "RAST")[71], '5');
}

TEST(DeviceSimulatorFaults, RefusalsForAWhileEndAtTheirTimeAndChangeNothing)
{
    using namespace std::chrono_literals;
    // Times are passed in, so the three seconds are checked to the millisecond without waiting.
    const FaultPlan::Clock::time_point start{};
    Device device;
    FaultPlan plan({.refuseForMs = 3000, .refuseOn = "CRCL"});
    EXPECT_EQ(plan.respond(device, "CLCKA", start), QByteArray("A\r"));
    // The first refused command starts the time.
    EXPECT_EQ(plan.respond(device, "CRCL5", start + 1000ms), QByteArray("N\r"));
    // A command that does not match passes in the middle of the refusing time and does not end it.
    EXPECT_EQ(plan.respond(device, "CLCKA", start + 2000ms), QByteArray("A\r"));
    // Refusals began at 1000 ms and last 3000: 3999 is still refused, and 4000, the end itself, is
    // let through.
    EXPECT_EQ(plan.respond(device, "CRCL5", start + 3999ms), QByteArray("N\r"));
    EXPECT_EQ(readData(device, "RAST")[71], '0');
    EXPECT_EQ(plan.respond(device, "CRCL5", start + 4000ms), QByteArray("A\r"));
    EXPECT_EQ(readData(device, "RAST")[71], '5');
}

TEST(DeviceSimulatorFaults, NoiseAndSurplusSpoilOnlyTheFirstReadReply)
{
    Device device;
    FaultPlan plan({.noise = true, .surplusByte = true});
    // The reply to a write stays clean and does not use up the faults, which wait for the first
    // read.
    EXPECT_EQ(plan.respond(device, "CLCKA"), QByteArray("A\r"));
    // Noise goes ahead of the "A" and the surplus byte just before the carriage return, so the
    // data itself is unchanged but the reply is too long.
    EXPECT_EQ(plan.respond(device, "RVER"), NoiseBytes + "A1.30   0" + SurplusByte + '\r');
    EXPECT_EQ(plan.respond(device, "RVER"), QByteArray("A1.30   0\r"));
}

TEST(DeviceSimulatorFaults, BadByteBreaksTheFirstBoundedByteOfTheFirstCheckedReply)
{
    struct Case {
        QByteArray read;
        int position;
        char broken;
    };
    // The broken byte is one below its lower limit, '0' (0x30) giving '/' (0x2F). A position of -1
    // means that the reply is expected unchanged.
    const Case cases[] = {
        {"RAST", 0, '/'},       // meter: one below '0'
        {"RCSB", 0, '/'},
        {"RIM10", 8, '/'},      // the name is unchecked; the sensitivity is the first bound
        {"RSCI1", -1, 0},       // nothing to break in a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read.constData());
        Device device;
        const QByteArray clean = readData(device, c.read);
        FaultPlan plan({.badByte = true});
        const QByteArray sent = *plan.respond(device, "RVER" /* unchecked: passes untouched */);
        EXPECT_EQ(sent, "A1.30   0\r");
        QByteArray expected = clean;
        if (c.position >= 0)
            expected[c.position] = c.broken;
        EXPECT_EQ(*plan.respond(device, c.read), 'A' + expected + '\r');
        // The fault is spent after one reply, so the same read now matches what the device gave
        // before the plan was made.
        EXPECT_EQ(*plan.respond(device, c.read), 'A' + clean + '\r');
    }
}

TEST(DeviceSimulatorFaults, CableIsPulledAfterTheAnsweredCount)
{
    Device device;
    FaultPlan plan({.silent = 1, .refuse = 1, .closeAfter = 2});
    // Silence is applied before the refusal and does not count towards closing.
    EXPECT_FALSE(plan.respond(device, "RVER"));
    EXPECT_FALSE(plan.cablePulled());
    EXPECT_TRUE(plan.respond(device, "RVER"));
    EXPECT_FALSE(plan.cablePulled());
    // A refusal is an answer too: with the one in this plan, this is the second, and the cable
    // goes only once that reply has been given.
    EXPECT_TRUE(plan.respond(device, "RVER"));
    EXPECT_TRUE(plan.cablePulled());
    // Without a closing count the cable stays in, even though zero answers have been given.
    EXPECT_FALSE(FaultPlan({}).cablePulled());
}

TEST(DeviceSimulatorFaults, CableIsPulledAfterTheAnswersCountedFromACommand)
{
    Device device;
    FaultPlan plan({.closeAfter = 2, .closeFrom = "CRST"});
    EXPECT_TRUE(plan.respond(device, "RVER"));
    EXPECT_TRUE(plan.respond(device, "RVER"));
    EXPECT_FALSE(plan.cablePulled());
    // The two answers before it were not counted. CRST starts the count and is itself the first,
    // so the next reply pulls the cable.
    EXPECT_TRUE(plan.respond(device, "CRST"));
    EXPECT_FALSE(plan.cablePulled());
    EXPECT_TRUE(plan.respond(device, "RVER"));
    EXPECT_TRUE(plan.cablePulled());
}

// --- control channel ----------------------------------------------------------------

TEST(DeviceSimulatorControl, DumpListsEveryBlockAsHex)
{
    Device device;
    FaultPlan faults({});
    ASSERT_EQ(reply(device, "CGFB3" + pattern(12)), "A\r");
    ASSERT_EQ(reply(device, "CMUT0A"), "A\r");
    const QList<QByteArray> lines = runControlLine(device, faults, "dump").text.split('\n');
    // Fatal, because the next line indexes from the end. The text ends in a line feed, so the
    // split leaves an empty last item and "end" is the one before it.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 2], "end");
    // A line is the stem, the selector and the data in upper-case hex, with '-' as the selector of
    // a block that has no memories.
    EXPECT_TRUE(lines.contains("GFB 3 " + pattern(12).toHex().toUpper()));
    EXPECT_TRUE(lines.contains("GFB 0 " + readData(device, "RGFB0").toHex().toUpper()));
    EXPECT_TRUE(lines.contains("AST - " + readData(device, "RAST").toHex().toUpper()));
    EXPECT_TRUE(lines.contains("AMX - " + QByteArray(";31@@").toHex().toUpper()));
    // Memory 4 must not show the data written to memory 3.
    EXPECT_FALSE(lines.contains("GFB 4 " + pattern(12).toHex().toUpper()));
}

TEST(DeviceSimulatorControl, SetReplacesABlockOfTheRightShapeOnly)
{
    Device device;
    FaultPlan faults({});
    // toHex() gives lower-case digits, so set takes these as well as the upper-case ones that dump
    // prints.
    EXPECT_EQ(runControlLine(device, faults, "set OSP 2 " + pattern(21).toHex()).text, "ok\n");
    EXPECT_EQ(readData(device, "ROSP2"), pattern(21));
    const QByteArray rejected[] = {
        "set OSP 2 " + pattern(20).toHex(), // length
        "set OSP - " + pattern(21).toHex(), // selector
        "set OSP E " + pattern(21).toHex(),
        "set STR 0 " + pattern(10).toHex(), // scene 0 does not exist
        "set XYZ - 41",
        "set OSP 2 4G",                     // not hexadecimal
        "set OSP 2",
        "set MUT - 3041",                   // a command, not a block
    };
    for (const QByteArray& line : rejected)
        EXPECT_TRUE(runControlLine(device, faults, line).text.startsWith("error:")) << line.constData();
    // None of the rejected lines may have touched the block, including those that named it with
    // bad data.
    EXPECT_EQ(readData(device, "ROSP2"), pattern(21));
    EXPECT_TRUE(runControlLine(device, faults, "hello").text.startsWith("error:"));
}

TEST(DeviceSimulatorControl, OnlyPullPullsTheCable)
{
    Device device;
    FaultPlan faults({});
    // The response only carries the request in pullCable; acting on it is left to the caller.
    const ControlResponse pull = runControlLine(device, faults, "pull");
    EXPECT_EQ(pull.text, "ok\n");
    EXPECT_TRUE(pull.pullCable);
    // The word must stand alone: "pull now" is an error and leaves the cable in.
    for (const char* line : {"dump", "set OSP 2 00", "pull now", "hello"})
        EXPECT_FALSE(runControlLine(device, faults, line).pullCable) << line;
}

TEST(DeviceSimulatorControl, SilenceMutesEveryLaterCommandOfOneCodeUntilUnsilenced)
{
    Device device;
    FaultPlan faults({});
    ASSERT_TRUE(faults.respond(device, "RCSB"));
    EXPECT_EQ(runControlLine(device, faults, "silence RCSB").text, "ok\n");
    // Unlike the counted silences of the command line, this one does not run out; it lasts until
    // the code is unsilenced.
    EXPECT_FALSE(faults.respond(device, "RCSB"));
    EXPECT_FALSE(faults.respond(device, "RCSB"));
    EXPECT_EQ(faults.respond(device, "RVER"), QByteArray("A1.30   0\r"));
    EXPECT_EQ(faults.answered(), 2);
    EXPECT_EQ(runControlLine(device, faults, "unsilence RCSB").text, "ok\n");
    EXPECT_TRUE(faults.respond(device, "RCSB"));
    // Both commands take exactly one code of four characters, so a missing, short, long or second
    // code is an error.
    for (const char* line : {"silence", "silence RCS", "silence RCSB RVER", "unsilence", "unsilence RCSBX"})
        EXPECT_TRUE(runControlLine(device, faults, line).text.startsWith("error:")) << line;
}

// --- command line -----------------------------------------------------------------

TEST(DeviceSimulatorOptions, ParsesEveryFlag)
{
    // A factory block takes three values, stem, selector and hex data, and the flag may be
    // repeated.
    const auto parsed = parseOptions({"--version", "1.15", "--pace", "--silent", "3", "--silent-after", "2",
                                      "--silent-on", "CIM61", "--refuse", "4", "--refuse-on", "CRST", "--noise",
                                      "--bad-byte", "--surplus-byte", "--close-after", "5", "--log", "/tmp/x.log",
                                      "--fader-reset", "--refuse-for", "3000", "--refusal-delay", "100",
                                      "--close-from", "CRST", "--factory-block", "AMX", "-", "3B33314040",
                                      "--factory-block", "GFA", "0", "484F55534520202040404040"});
    // The parser returns either Options or an error text. This stops the test on an error, where
    // std::get would throw.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.firmware.hundredths, 115);
    EXPECT_TRUE(o.pace);
    EXPECT_TRUE(o.faderResetPending);
    EXPECT_EQ(o.faults.silent, 3);
    EXPECT_EQ(o.faults.silentAfter, 2);
    EXPECT_EQ(o.faults.silentOn, "CIM61");
    EXPECT_EQ(o.faults.refuse, 4);
    EXPECT_EQ(o.faults.refuseOn, "CRST");
    EXPECT_TRUE(o.faults.noise && o.faults.badByte && o.faults.surplusByte);
    EXPECT_EQ(o.faults.closeAfter, 5);
    EXPECT_EQ(o.faults.closeFrom, "CRST");
    EXPECT_EQ(o.faults.refuseForMs, 3000);
    EXPECT_EQ(o.refusalDelayMs, 100);
    ASSERT_EQ(o.factoryBlocks.size(), 2U);
    // Blocks keep their order on the command line. The data is decoded from hex: 3B 33 31 40 40
    // becomes ";31@@".
    EXPECT_EQ(o.factoryBlocks[0].stem, "AMX");
    EXPECT_EQ(o.factoryBlocks[0].selector, '-');
    EXPECT_EQ(o.factoryBlocks[0].data, ";31@@");
    EXPECT_EQ(o.factoryBlocks[1].data, "HOUSE   @@@@");
    EXPECT_EQ(o.logFile, "/tmp/x.log");

    const Options defaults = std::get<Options>(parseOptions({}));
    EXPECT_EQ(defaults.firmware.text, "1.30");
    EXPECT_FALSE(defaults.pace);
}

TEST(DeviceSimulatorOptions, RejectsWhatItCannotUse)
{
    // Covers flags without their value, numbers that are negative or not numbers, and an unknown
    // flag. Factory blocks are checked against the known ones: AMX needs five bytes, so three are
    // too few, and it takes '-', not '0'.
    const QStringList bad[] = {
        {"--version"}, {"--version", "2"}, {"--silent"}, {"--silent", "-1"}, {"--refuse", "x"},
        {"--close-after"}, {"--silent-on"}, {"--refuse-on"}, {"--log"}, {"--frobnicate"},
        {"--refuse-for"}, {"--refusal-delay", "x"}, {"--close-from"}, {"--factory-block", "AMX", "-"},
        {"--factory-block", "AMX", "-", "3B3331"}, {"--factory-block", "AMX", "0", "3B33314040"},
        {"--factory-block", "XYZ", "0", "3B33314040"}, {"--factory-block", "AMX", "-", "3B33314G40"},
    };
    for (const QStringList& arguments : bad)
        EXPECT_TRUE(std::holds_alternative<QString>(parseOptions(arguments))) << qPrintable(arguments.join(' '));
}

} // namespace
} // namespace kdm::devicesim
