/*
 * Holds the lowest and highest permitted byte for each position of a read reply and tests data
 * against them. The first lookup expands a table of printable bound strings into a map with one
 * entry per four-letter read code; later lookups only search it. The map is not changed after
 * that, so the pointers handed out stay valid between calls.
 */
#include "devicesim/reply_ranges.h"

#include <map>

namespace kdm::devicesim {

namespace {

// The bounds are written as printable strings: every '!' opens a window of
// eight bytes without bounds (names, texts), every '#' stands for 127.
QByteArray expand(QByteArray text, char windowValue)
{
    // A window swallows any further '!' within its eight bytes, so eight in a row make one window
    // and 48 make six. The loop ends only because windowValue is never '!' itself.
    for (qsizetype at = text.indexOf('!'); at >= 0; at = text.indexOf('!')) {
        for (qsizetype k = at; k < at + 8 && k < text.size(); ++k)
            text[k] = windowValue;
    }
    text.replace('#', char(127));
    return text;
}

QByteArray times(int count, const char* part)
{
    return QByteArray(part).repeated(count);
}

// Codes that share the same bounds are run together in one string. Both bounds must expand to the
// same length, because admits() checks the data's size against min alone and then indexes max too.
struct Record {
    const char* codes;
    QByteArray min;
    QByteArray max;
};

std::map<QByteArray, ReplyRange> buildRanges()
{
    const Record records[] = {
        {"RIM1RIM2RIM3RIM4RIM5RIM6", "!!!!!!!!0@ .0 .0 .0&/0 .0 .0 .0 .0 .0000",
         "!!!!!!!!?O~Jl~Jl~Jl&/0~Jl~Jl~Jl~Jl~Jl3Iw"},
        {"RIL3", "!!!!!!!!0@ .0 .000", "!!!!!!!!?\\~Jl~JlIw"},
        {"RIL4", times(48, "!") + "000000@ .0 .000", times(48, "!") + "??????\\~Jl~JlIw"},
        {"RAMX", "00000", "#####"},
        {"RRL1RRL2RRL3RRL4RRL5RRL6RRL7RRL8RRR1RRR2", "0000000000000000000", "YYYYYYYYYYYYYYYY#O#"},
        {"ROL1ROL2", "!!!!!!!!0@ .0 .0 .0 .0 .0 .0 .0 .0 .0 .0 .0000",
         "!!!!!!!!?K~Jl~Jl~Jl~Jl~Jl~Jl~Jl~Jl~Jl~Jl~JldIw"},
        {"ROL3ROL4ROL5ROL6ROL7ROL8", "!!!!!!!!0@ .0 .0 .0 .0000", "!!!!!!!!?K~Jl~Jl~Jl~JldIw"},
        {"ROR1ROR2", "!!!!!!!!0", "!!!!!!!!?"},
        {"ROSP", "@!!!!!!!!00!!!!!!!!00", "G!!!!!!!!9Y!!!!!!!!9Y"},
        {"RPIO", times(44, "0"), times(12, ";G") + times(10, "6C")},
        {"RSIO", "0@0@0@0@0@0@0@@@00000000", "!O!O!O!O!O!O!O!K777777z0"},
        {"RGFARGFBRGF1RGF2RGF3RGF4RGF5RGF6", "!!!!!!!!@@@@", "!!!!!!!!#C#G"},
        {"RSTR", times(40, "@"), times(20, "!_")},
        {"RAST", "000000000000000000000000@@@@@@@@@@@@@@@@000000000000000000000000@@@@@@00@0",
         "@@@@@@@@@@@@@@@@@@@@@@@@#C#C#C#O#OG####Ovvvvvvvvvvvvvvvvvvvvvvvv#C##C#6D#@"},
        {"RSCI", "!!!!!!!!", "!!!!!!!!"},
        {"RINF", "0" + times(128, "!"), "2" + times(128, "!")},
        {"RVER", "!!!!!!!!", "!!!!!!!!"},
        {"RMTS", "@@@@@@0", "#C##C#6"},
        {"RUDF", "!!!!!!!!0000000", "!!!!!!!!22CCCCz"},
        {"RUONRUSTRUV1RUV2RUS1RUS2RUR1RUR2RUC1RUC2RUL1RUL2", times(48, "!"), times(48, "!")},
        {"RAMP", " 000 00 00@@@@", "p=LLpLLpLLO##O"},
        {"RCSB", "0", "#"},
    };
    std::map<QByteArray, ReplyRange> ranges;
    for (const Record& r : records) {
        const ReplyRange range{expand(r.min, char(0)), expand(r.max, char(255))};
        const QByteArray codes(r.codes);
        // Steps through the codes four characters at a time: "ROR1ROR2" gives ROR1 at 0 and ROR2
        // at 4.
        for (qsizetype at = 0; at + 4 <= codes.size(); at += 4)
            ranges.emplace(codes.mid(at, 4), range);
    }
    return ranges;
}

} // namespace

bool ReplyRange::admits(QByteArrayView data) const
{
    if (data.size() != min.size())
        return false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        // Compared unsigned: where char is signed, a window's upper bound of 255 would read as -1
        // and admit nothing. Both bounds are inclusive, so the last byte of RMTS may be '0' to
        // '6', 48 to 54.
        const quint8 b = quint8(data[i]);
        if (b < quint8(min[i]) || b > quint8(max[i]))
            return false;
    }
    return true;
}

const ReplyRange* replyRangeFor(QByteArrayView readCode)
{
    static const std::map<QByteArray, ReplyRange> ranges = buildRanges();
    const auto it = ranges.find(readCode.toByteArray());
    return it == ranges.end() ? nullptr : &it->second;
}

} // namespace kdm::devicesim
