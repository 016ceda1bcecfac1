#include "serve_loop.h"

#include "devicesim/control_channel.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdm::devicesim {

namespace {

using Clock = std::chrono::steady_clock;

// 9600 baud, one start bit, eight data bits, odd parity, one stop bit.
constexpr Clock::duration ByteTime = std::chrono::nanoseconds(11'000'000'000 / 9600);
// A pulled cable waits for the program to read the last answer: at least long
// enough for the bytes to cross the pty (they reach the program's side
// asynchronously), at most the grace time, long enough for a program kept
// waiting by a busy machine.
constexpr auto LastAnswerCrossing = std::chrono::milliseconds(100);
constexpr auto LastAnswerGrace = std::chrono::seconds(10);
// A converter's buffer passes on its bytes at once when this many wait.
constexpr qsizetype BatchBytes = 62;
// Longer than any command; what comes beyond is dropped and the frame refused.
constexpr qsizetype MaxFrame = 512;

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// A pipe, socket or terminal on standard input belongs to whoever started the
// simulator, and its end means they are gone; /dev/null or a file does not.
bool standardInputIsControl()
{
    struct stat st{};
    if (fstat(STDIN_FILENO, &st) != 0)
        return false;
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || isatty(STDIN_FILENO);
}

class TrafficLog {
public:
    explicit TrafficLog(const QString& path)
        : file_(path.isEmpty() ? nullptr : std::fopen(path.toLocal8Bit().constData(), "a")), start_(Clock::now())
    {
    }
    ~TrafficLog()
    {
        if (file_)
            std::fclose(file_);
    }
    void write(const char* what, const QByteArray& bytes = {})
    {
        if (!file_)
            return;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        std::fprintf(file_, "%10.3f %s %s\n", ms, what, bytes.toHex(' ').toUpper().constData());
        std::fflush(file_);
    }

private:
    std::FILE* file_;
    Clock::time_point start_;
};

class Server {
public:
    Server(PseudoTerminal& line, Device& device, FaultPlan& faults, const Options& options)
        : line_(line), device_(device), faults_(faults), pace_(options.pace),
          latency_(std::chrono::milliseconds(options.latencyMs)),
          restart_(std::chrono::milliseconds(options.restartMs)),
          refusalDelay_(std::chrono::milliseconds(options.refusalDelayMs)), log_(options.logFile)
    {
    }

    int run();

private:
    struct Outgoing {
        Clock::time_point due;
        char byte;
    };

    void receive(Clock::time_point now);
    void answer(const QByteArray& frame, Clock::time_point now);
    bool sendDue(Clock::time_point now);
    qsizetype dueCount(Clock::time_point now) const;
    Clock::time_point nextHandOver() const;
    bool serveControl();
    void pullCable();
    int pollTimeoutMs(Clock::time_point now) const;

    PseudoTerminal& line_;
    Device& device_;
    FaultPlan& faults_;
    const bool pace_;
    const Clock::duration latency_;
    const Clock::duration restart_;
    const Clock::duration refusalDelay_;
    TrafficLog log_;
    const bool watchInput_ = standardInputIsControl();

    QByteArray frame_;
    Clock::time_point frameStart_;
    std::deque<Outgoing> outgoing_;
    Clock::time_point lineFree_;
    Clock::time_point restartEnds_; // a restarting device hears nothing until then
    bool writeBlocked_ = false;
    bool pulling_ = false;
    Clock::time_point pullAfter_;
    QByteArray controlInput_;
};

int Server::run()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    // The stop signals are only let in while waiting, so none is lost between
    // a check of stopRequested and the wait.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    struct sigaction stop{};
    stop.sa_handler = requestStop;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    while (!stopRequested) {
        Clock::time_point now = Clock::now();
        if (!sendDue(now))
            return 1;
        if (pulling_ && outgoing_.empty() && now >= pullAfter_
            && (line_.unreadByProgram() == 0 || now >= pullAfter_ + LastAnswerGrace)) {
            pullCable();
            return 0;
        }
        pollfd fds[2] = {{line_.masterFd(), 0, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (!pulling_)
            fds[0].events |= POLLIN;
        if (writeBlocked_)
            fds[0].events |= POLLOUT;
        const int timeoutMs = pollTimeoutMs(now);
        const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
        const int ready = ppoll(fds, watchInput_ ? 2 : 1, timeoutMs < 0 ? nullptr : &timeout, &waitMask);
        if (ready < 0)
            continue; // a stop signal; the loop condition sees it
        now = Clock::now();
        if (fds[0].revents & POLLOUT)
            writeBlocked_ = false;
        if (fds[0].revents & POLLIN)
            receive(now);
        else if (fds[0].revents & (POLLERR | POLLHUP))
            return 1;
        if (watchInput_ && (fds[1].revents & (POLLIN | POLLHUP)) && !serveControl())
            return 0;
    }
    log_.write("stopped");
    return 0;
}

int Server::pollTimeoutMs(Clock::time_point now) const
{
    using std::chrono::milliseconds;
    if (pulling_ && outgoing_.empty())
        return 10; // watching the program read the last answer
    if (outgoing_.empty() || writeBlocked_)
        return -1;
    const auto wait = nextHandOver() - now;
    return wait <= Clock::duration::zero()
               ? 0
               : int(std::chrono::ceil<milliseconds>(wait).count());
}

void Server::receive(Clock::time_point now)
{
    char buffer[256];
    const ssize_t count = read(line_.masterFd(), buffer, sizeof buffer);
    for (ssize_t i = 0; i < count && !pulling_; ++i) {
        if (frame_.isEmpty())
            frameStart_ = now;
        if (buffer[i] == '\r') {
            answer(frame_, now);
            frame_.clear();
        } else if (frame_.size() < MaxFrame) {
            frame_ += buffer[i];
        }
    }
}

void Server::answer(const QByteArray& frame, Clock::time_point now)
{
    log_.write("rx", frame + '\r');
    if (now < restartEnds_) {
        log_.write("unheard");
        return;
    }
    const std::optional<QByteArray> reply = faults_.respond(device_, frame, now);
    if (!reply) {
        log_.write("silent");
        return;
    }
    log_.write("tx", *reply);
    Clock::time_point due = reply->startsWith('N') ? now + refusalDelay_ : now;
    if (restart_ > Clock::duration::zero() && frame.startsWith("CRST") && reply->startsWith('A')) {
        restartEnds_ = now + restart_;
        due = restartEnds_;
    }
    if (pace_) {
        // The device has the command only once its last byte and the CR have
        // come in at 9600 baud, and it answers after its previous reply.
        const Clock::time_point received = frameStart_ + ByteTime * int(frame.size() + 1);
        due = std::max({due, received, lineFree_});
    }
    for (char byte : *reply) {
        if (pace_)
            due += ByteTime;
        outgoing_.push_back({due, byte});
    }
    lineFree_ = due;
    if (faults_.cablePulled()) {
        pulling_ = true;
        pullAfter_ = due + LastAnswerCrossing;
    }
}

qsizetype Server::dueCount(Clock::time_point now) const
{
    return std::find_if(outgoing_.begin(), outgoing_.end(), [now](const Outgoing& o) { return o.due > now; })
           - outgoing_.begin();
}

// When the first byte waiting may go: when it is due, or with a latency timer
// once the timer has run from its arrival or a full batch has come in.
Clock::time_point Server::nextHandOver() const
{
    const Clock::time_point first = outgoing_.front().due;
    if (latency_ == Clock::duration::zero())
        return first;
    Clock::time_point handOver = first + latency_;
    if (outgoing_.size() >= BatchBytes)
        handOver = std::min(handOver, outgoing_[BatchBytes - 1].due);
    return handOver;
}

bool Server::sendDue(Clock::time_point now)
{
    if (writeBlocked_ || outgoing_.empty() || nextHandOver() > now)
        return true;
    QByteArray chunk;
    for (qsizetype i = 0, due = dueCount(now); i < due; ++i)
        chunk += outgoing_[std::size_t(i)].byte;
    if (chunk.isEmpty())
        return true;
    const ssize_t written = write(line_.masterFd(), chunk.constData(), size_t(chunk.size()));
    if (written < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        writeBlocked_ = true;
        return true;
    }
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + written);
    writeBlocked_ = written < chunk.size();
    return true;
}

// False when standard input has ended or the cable has been pulled.
bool Server::serveControl()
{
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0)
        return count < 0 && errno == EINTR;
    controlInput_.append(buffer, count);
    for (qsizetype end = controlInput_.indexOf('\n'); end >= 0; end = controlInput_.indexOf('\n')) {
        const ControlResponse response = runControlLine(device_, faults_, controlInput_.left(end));
        controlInput_.remove(0, end + 1);
        std::fwrite(response.text.constData(), 1, size_t(response.text.size()), stdout);
        std::fflush(stdout);
        if (response.pullCable) {
            pullCable();
            return false;
        }
    }
    return true;
}

void Server::pullCable()
{
    log_.write("cable pulled");
    line_.close();
}

} // namespace

int serve(PseudoTerminal& line, Device& device, FaultPlan& faults, const Options& options)
{
    return Server(line, device, faults, options).run();
}

} // namespace kdm::devicesim
