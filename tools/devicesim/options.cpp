/*
 * Turns the command line's words into one Options value, or into the message for the first word
 * that doesn't fit, and holds the help text. parseOptions walks the list with one index: an option
 * that takes values moves it onto its last value, and the loop's own step then passes to the next
 * option. The helpers move the same index by reference and report failure by false, with the
 * message in error. Nothing is opened or applied here, so the order of the options matters only
 * where one is repeated.
 */
#include "devicesim/options.h"

#include "devicesim/device_store.h"

namespace kdm::devicesim {

// Names, defaults and the order of the faults are written out by hand, so a change in
// parseOptions, the defaults or FaultPlan needs the same change here. The 1.146 ms a byte is 11
// bits at 9600 baud; at that pace 62 bytes take about 71 ms. Scenes 1 to 20 match the selector
// bytes '1' to 'D', 0x31 to 0x44.
QString helpText()
{
    return QStringLiteral(
        "Usage: devicesim [options]\n"
        "Simulates a KDM-Q410T mixer on a pseudo-terminal. The first line on standard\n"
        "output is the terminal's path (e.g. /dev/pts/7); open it at 9600 baud 8O1.\n"
        "The simulator serves until SIGTERM or SIGINT, or until its standard input\n"
        "ends (when standard input is a pipe, socket or terminal).\n"
        "\n"
        "Device:\n"
        "  --version V       firmware version reported by RVER, d.dd (default 1.30).\n"
        "                    Below 1.10 the user-defined projector commands (CUDF,\n"
        "                    CUxx, CUTS, RUDF, RUxx), below 1.20 CAMP/RAMP and below\n"
        "                    1.30 RCSB are refused like unknown commands.\n"
        "  --fader-reset     RVER's last byte asks for a fader reset ('1').\n"
        "  --feedback-replies N  A feedback-reducer set-up started by CFRS reports\n"
        "                    its progress over N status replies (default 4).\n"
        "  --restart MS      The reset (CRST) restarts the device for MS ms: it\n"
        "                    hears no command meanwhile and acknowledges the reset\n"
        "                    at the end (default 0: at once).\n"
        "  --factory-block STEM SEL HEX  The factory state holds this block (as\n"
        "                    'set' takes it, below) in place of the one that the\n"
        "                    program's factory.i4t holds: the device starts with it\n"
        "                    and the reset brings it back. Repeat for more blocks.\n"
        "  --pace            Time the line at 9600 baud 8O1 (11 bits, ~1.146 ms a\n"
        "                    byte): the reply starts once the command's bytes and\n"
        "                    CR would have been received, and each reply byte\n"
        "                    leaves when it would have been sent.\n"
        "  --latency MS      Hand the bytes over in batches, as a USB-serial\n"
        "                    converter with an MS millisecond latency timer does:\n"
        "                    what has come in is passed on MS ms after its first\n"
        "                    byte, or at once when 62 bytes wait (with --pace, the\n"
        "                    bytes come in at 9600 baud).\n"
        "\n"
        "Faults (counts are commands; they combine: silence is served first, then\n"
        "refusals, and a silenced or refused command changes nothing):\n"
        "  --silent N        the next N commands get no answer at all ...\n"
        "  --silent-after M  ... once M commands have been answered (default 0) ...\n"
        "  --silent-on TEXT  ... among those that begin with TEXT (CIM61: MIC 6\n"
        "                    written into scene memory 1), however many others,\n"
        "                    repeated after a time-out or not, came first.\n"
        "  --refuse N        the first N commands answered get 'N' CR ...\n"
        "  --refuse-for MS   ... or every command heard within MS ms of the first\n"
        "                    one answered (a device busy for a while) ...\n"
        "  --refuse-on TEXT  ... among those that begin with TEXT (CRST: the reset).\n"
        "  --refusal-delay MS  every 'N' leaves MS ms after its command (default 0).\n"
        "  --noise           the bytes 00 0D FF go out before the 'A' of the first\n"
        "                    read reply.\n"
        "  --bad-byte        in the first read reply that has a byte with a lowest\n"
        "                    allowed value above 0 (not RVER, RSCI or RUxx: their\n"
        "                    bytes are unchecked), the first such byte is one\n"
        "                    below that value: the program's check must fail.\n"
        "  --surplus-byte    the first read reply carries one extra data byte '0'\n"
        "                    before its CR.\n"
        "  --close-after N   once N commands have been answered (an 'N' counts,\n"
        "                    silence does not) and the answer has been read or 10 s\n"
        "                    has passed, close the pty and exit: the cable pulled.\n"
        "  --close-from TEXT --close-after counts from the first command that\n"
        "                    begins with TEXT, its answer the first counted.\n"
        "\n"
        "Other:\n"
        "  --log FILE        append every frame received and sent, in hexadecimal.\n"
        "  --help            this text.\n"
        "\n"
        "Control requests on standard input, one a line:\n"
        "  dump              every block held, 'STEM SEL HEX' a line, then 'end'.\n"
        "                    STEM is the three letters a write and its read share\n"
        "                    (IM1 for CIM1/RIM1), SEL the selector byte ('-' none).\n"
        "                    A block holds the write's data without code and\n"
        "                    selector; AST is the status reply as RAST returns it.\n"
        "  set STEM SEL HEX  replace a block; answers 'ok' or 'error: ...'.\n"
        "  pull              answers 'ok', then closes the pty at once and exits:\n"
        "                    the cable pulled when the caller chooses.\n"
        "  silence CODE      answers 'ok'; from then on every command with the\n"
        "                    four-letter CODE (e.g. RCSB) gets no answer at all.\n"
        "  unsilence CODE    answers 'ok'; commands with CODE are answered again.\n"
        "  refuse N          answers 'ok'; the next N commands get 'N' CR ...\n"
        "  ignore N          answers 'ok'; the next N commands get no answer ...\n"
        "                    ... each after the commands of the refuse and ignore\n"
        "                    requests before it, and before the faults above.\n"
        "  recall N          answers 'ok'; scene N (1 to 20) is recalled as on the\n"
        "                    device's panel: as by CRCL, the status's scene set last.\n"
        "  recall N before TEXT, recall N after TEXT\n"
        "                    answers 'ok'; the same once the device takes the next\n"
        "                    command that begins with TEXT (e.g. CIM15), just before\n"
        "                    it carries the command out or just after; a command\n"
        "                    refused or unanswered by the faults is not taken.\n");
}

namespace {

// Reads the word after the flag as a decimal number. On success the index is left on that word; on
// failure it stays on the flag and count may hold 0 or the negative number read, so the caller
// must give up the options.
bool takeCount(const QStringList& arguments, qsizetype& at, int& count, QString& error)
{
    const QString flag = arguments[at];
    bool ok = false;
    // toInt refuses a word that is only partly a number or doesn't fit an int, so 5ms and a
    // following --noise both end in the error. With no following word, ok keeps its false.
    count = at + 1 < arguments.size() ? arguments[at + 1].toInt(&ok) : 0;
    if (!ok || count < 0) {
        error = flag + QStringLiteral(" needs a count of 0 or more");
        return false;
    }
    ++at;
    return true;
}

// --factory-block's three words: a block the device keeps, its selector and
// its data in hexadecimal.
bool takeFactoryBlock(const QStringList& arguments, qsizetype& at, Options& options, QString& error)
{
    // Set beforehand so that both failing returns below share it. It stays set on success too, so
    // the caller must go by the result and not by whether error is empty.
    error = QStringLiteral("--factory-block needs STEM SEL HEX of a block the device keeps");
    if (at + 3 >= arguments.size())
        return false;
    const QByteArray stem = arguments[at + 1].toLatin1();
    const QByteArray selector = arguments[at + 2].toLatin1();
    const QByteArray hex = arguments[at + 3].toLatin1();
    const QByteArray data = QByteArray::fromHex(hex);
    // fromHex skips characters that aren't hexadecimal digits and pads an odd count, so the data
    // is turned back into text and compared: 4G gives 04 and 123 gives 0123, and both are refused.
    // The selector's size is tested first because selector[0] needs a byte there. selectorFits
    // turns down a stem without a block, whose length of 0 would otherwise match empty data. AST,
    // for one, takes '-' and 148 digits for its 74 bytes.
    if (selector.size() != 1 || data.toHex().toUpper() != hex.toUpper() || !selectorFits(stem, selector[0])
        || data.size() != blockLength(stem))
        return false;
    // Appended and later loaded in this order, so a block given twice ends up with the later data.
    options.factoryBlocks.push_back({stem, selector[0], data});
    at += 3;
    return true;
}

} // namespace

std::variant<Options, QString> parseOptions(const QStringList& arguments)
{
    Options options;
    QString error;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& a = arguments[at];
        if (a == QLatin1String("--version")) {
            // value() gives an empty string past the end of the list, so a missing version fails
            // the parse like a malformed one and needs no bounds test.
            const auto firmware = Firmware::parse(arguments.value(at + 1));
            if (!firmware)
                return QStringLiteral("--version needs a version of the form d.dd");
            options.firmware = *firmware;
            ++at;
        } else if (a == QLatin1String("--fader-reset")) {
            options.faderResetPending = true;
        } else if (a == QLatin1String("--feedback-replies")) {
            // A count of 0 passes here; FeedbackRun raises it to 1, since it divides by this
            // number.
            if (!takeCount(arguments, at, options.feedbackReplies, error))
                return error;
        } else if (a == QLatin1String("--restart")) {
            if (!takeCount(arguments, at, options.restartMs, error))
                return error;
        } else if (a == QLatin1String("--factory-block")) {
            if (!takeFactoryBlock(arguments, at, options, error))
                return error;
        } else if (a == QLatin1String("--pace")) {
            options.pace = true;
        } else if (a == QLatin1String("--latency")) {
            if (!takeCount(arguments, at, options.latencyMs, error))
                return error;
        } else if (a == QLatin1String("--noise")) {
            // Noise, the bad byte and the surplus byte happen at most once: FaultPlan clears each
            // in its own copy, so the values parsed here stay as they are.
            options.faults.noise = true;
        } else if (a == QLatin1String("--bad-byte")) {
            options.faults.badByte = true;
        } else if (a == QLatin1String("--surplus-byte")) {
            options.faults.surplusByte = true;
        } else if (a == QLatin1String("--silent")) {
            // With --silent 2 and --silent-after 3, and no other faults, commands 1 to 3 are
            // answered and 4 and 5 are not.
            if (!takeCount(arguments, at, options.faults.silent, error))
                return error;
        } else if (a == QLatin1String("--silent-after")) {
            if (!takeCount(arguments, at, options.faults.silentAfter, error))
                return error;
        } else if (a == QLatin1String("--silent-on")) {
            // Tested here because the index operator, unlike value(), must not go past the end of
            // the list.
            if (at + 1 >= arguments.size())
                return QStringLiteral("--silent-on needs the beginning of a command");
            // One byte per character, as it is compared with the start of the raw frame. The word
            // is taken as it stands, with its case and even leading dashes kept.
            options.faults.silentOn = arguments[++at].toLatin1();
        } else if (a == QLatin1String("--refuse")) {
            // These are used up before the window of --refuse-for opens: with --refuse 2 and
            // --refuse-for 500, the third matching command starts the 500 ms.
            if (!takeCount(arguments, at, options.faults.refuse, error))
                return error;
        } else if (a == QLatin1String("--refuse-for")) {
            if (!takeCount(arguments, at, options.faults.refuseForMs, error))
                return error;
        } else if (a == QLatin1String("--refusal-delay")) {
            if (!takeCount(arguments, at, options.refusalDelayMs, error))
                return error;
        } else if (a == QLatin1String("--refuse-on")) {
            if (at + 1 >= arguments.size())
                return QStringLiteral("--refuse-on needs the beginning of a command");
            options.faults.refuseOn = arguments[++at].toLatin1();
        } else if (a == QLatin1String("--close-after")) {
            // A count of 0 is accepted and means that the cable isn't pulled.
            if (!takeCount(arguments, at, options.faults.closeAfter, error))
                return error;
        } else if (a == QLatin1String("--close-from")) {
            if (at + 1 >= arguments.size())
                return QStringLiteral("--close-from needs the beginning of a command");
            options.faults.closeFrom = arguments[++at].toLatin1();
        } else if (a == QLatin1String("--log")) {
            if (at + 1 >= arguments.size())
                return QStringLiteral("--log needs a file name");
            // Only the name is kept, so parsing doesn't notice a file that can't be opened.
            options.logFile = arguments[++at];
        } else {
            // A stray value ends here too, such as a second number after a count. main answers
            // --help before parsing, so it needs no branch above.
            return QStringLiteral("unknown option ") + a;
        }
    }
    return options;
}

} // namespace kdm::devicesim
