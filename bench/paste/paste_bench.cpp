// Times one paste of 100,000 characters by Ctrl+V, as the user makes it,
// into an empty BLOCK name box (8 bytes) and into SCENE's information box
// (128 bytes) on a Western system: a text of letters the code page holds and
// one of Chinese characters it cannot hold. Prints the median of each in
// milliseconds.

#include "scenes/ui/info_text_box.h"
#include "screens/ui/name_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace kdm;
using Clock = std::chrono::steady_clock;

constexpr qsizetype PastedCharacters = 100000;
constexpr int InfoBytes = 128;

struct SilentBeeper final : Beeper {
    void Beep() override {}
};

// clear empties the box and length tells how many characters it holds; the
// paste itself is timed. Negative when a paste did not fill the box.
template <typename Clear, typename Length>
double MedianPasteMs(int rounds, QWidget& box, Clear clear, Length length, qsizetype filled)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        clear();
        const auto start = Clock::now();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (length() != filled)
            return -1;
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    SilentBeeper beeper;
    NameEntry nameEntry(beeper, CodePage::Western1252);
    NameBox name(nameEntry, CodePage::Western1252);
    NameEntry infoEntry(beeper, CodePage::Western1252, InfoBytes);
    InfoTextBox info(infoEntry);

    const struct {
        const char* Name;
        QString Text;
    } texts[] = {{"held", QString(PastedCharacters, u'x')},
                 {"unheld", QStringLiteral("会").repeated(PastedCharacters)}};
    for (const auto& text : texts) {
        QGuiApplication::clipboard()->setText(text.Text);
        std::printf("name_%s_ms %.3f\n", text.Name,
                    MedianPasteMs(rounds, name, [&] { name.clear(); }, [&] { return name.text().size(); }, NameBytes));
        std::printf("info_%s_ms %.3f\n", text.Name,
                    MedianPasteMs(rounds, info, [&] { info.clear(); }, [&] { return info.toPlainText().size(); },
                                  InfoBytes));
    }
    return 0;
}
