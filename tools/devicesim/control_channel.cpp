/*
 * Carries out one request line of the simulator's control channel. A request either works on the
 * device at once or leaves an instruction in the fault plan for later commands. Each path returns
 * the text to send back, and a request that cannot be understood gets an error line.
 */
#include "devicesim/control_channel.h"

#include <QList>

namespace kdm::devicesim {

namespace {

QByteArray dump(Device& device)
{
    QByteArray text;
    for (const auto& [key, data] : device.store().blocks()) {
        // The status is put together when it is read, so the stored block alone could show old
        // mutes. This is a full status read: like a poll, it takes the next feedback report.
        const QByteArray shown = key.first == "AST" ? device.answer("RAST").data() : data;
        text += key.first + ' ' + key.second + ' ' + shown.toHex().toUpper() + '\n';
    }
    return text + "end\n";
}

QByteArray set(Device& device, const QList<QByteArray>& words)
{
    if (words.size() != 4 || words[2].size() != 1)
        return "error: expected set STEM SEL HEX\n";
    const QByteArray data = QByteArray::fromHex(words[3]);
    // fromHex skips characters that are not hexadecimal and fills up an odd count, so the bytes
    // are turned back and compared: "4G" comes back as "04" and is refused. Either letter case
    // passes.
    if (data.toHex().toUpper() != words[3].toUpper())
        return "error: data is not hexadecimal\n";
    if (!device.store().setBlock(words[1], words[2][0], data))
        return "error: no block " + words[1] + ' ' + words[2] + " of " + QByteArray::number(data.size())
               + " bytes\n";
    return "ok\n";
}

} // namespace

ControlResponse runControlLine(Device& device, FaultPlan& faults, QByteArrayView line)
{
    // Runs of spaces count as one, and an empty line gives a single empty word, which ends at the
    // unknown request.
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    if (words.value(0) == "dump" && words.size() == 1)
        return {dump(device)};
    if (words.value(0) == "set")
        return {set(device, words)};
    if (words.value(0) == "pull" && words.size() == 1)
        return {"ok\n", true};
    if (words.value(0) == "silence" || words.value(0) == "unsilence") {
        if (words.size() != 2 || words[1].size() != 4)
            return {"error: expected " + words[0] + " CODE of four letters\n"};
        if (words[0] == "silence")
            faults.silence(words[1]);
        else
            faults.unsilence(words[1]);
        return {"ok\n"};
    }
    if (words.value(0) == "refuse" || words.value(0) == "ignore") {
        bool counted = false;
        const int count = words.size() == 2 ? words[1].toInt(&counted) : 0;
        if (!counted || count < 0)
            return {"error: expected " + words[0] + " N, a count of 0 or more\n"};
        if (words[0] == "refuse")
            faults.queueRefusals(count);
        else
            faults.queueSilence(count);
        return {"ok\n"};
    }
    if (words.value(0) == "recall") {
        bool numbered = false;
        const int scene = words.size() >= 2 ? words[1].toInt(&numbered) : 0;
        const bool now = words.size() == 2;
        // TEXT is a single word: a space in it makes five words, which are refused.
        const bool atCommand = words.size() == 4 && (words[2] == "before" || words[2] == "after") && !words[3].isEmpty();
        if (!numbered || scene < 1 || scene > LastSelector - FirstSelector || !(now || atCommand))
            return {"error: expected recall N [before|after TEXT], a scene from 1 to 20\n"};
        // Scene 1 becomes '1', scene 10 ':' and scene 20 'D'.
        const char selector = char(FirstSelector + scene);
        if (now)
            device.recall(selector);
        else
            faults.recallAt(selector, words[3], words[2] == "before");
        return {"ok\n"};
    }
    return {"error: unknown request\n"};
}

} // namespace kdm::devicesim
