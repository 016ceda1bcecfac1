// Starts the editor off line, as the program does, and prints the time from
// the launch (KDM_BENCH_T0, nanoseconds of the realtime clock, set by the
// script just before it started this process) to the main window's first
// exposure, and the peak resident memory at that moment.

#include "program/editor_application.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

long long NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

class FirstExposure : public QObject {
public:
    explicit FirstExposure(long long t0) : t0_(t0) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Show) {
            const long long elapsed = NowNs() - t0_;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("launch_to_main_window_ms %.1f\npeak_rss_mb %.1f\n", static_cast<double>(elapsed) / 1e6,
                        static_cast<double>(usage.ru_maxrss) / 1024.0);
            std::fflush(stdout);
            std::quick_exit(0); // measured: nothing after this matters
        }
        return false;
    }

private:
    long long t0_;
};

} // namespace

int main(int argc, char** argv)
{
    const char* t0 = std::getenv("KDM_BENCH_T0");
    const long long start = t0 ? std::atoll(t0) : NowNs();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kdm::EditorApplication editor(QApplication::applicationDirPath());
    FirstExposure probe(start);
    // The main window is created inside Start; watch every window for its first show.
    app.installEventFilter(&probe);
    if (!editor.Start({}))
        return 1;
    return QApplication::exec();
}
