#pragma once

#include <QString>

namespace kdm::devicesim {

// The simulator's end of a pseudo-terminal pair. The program opens the other
// end (slavePath) as its serial port. The simulator keeps an end of the
// program's side open itself, so the line stays up while the program has its
// port closed (between reconnections) instead of hanging up.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // Creates the pair in raw mode, 9600 baud 8O1; false with a reason on failure.
    bool open(QString& error);
    // Both ends closed: the program's port fails as if the cable were pulled.
    void close();

    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }
    // Bytes sent to the program that it has not read yet.
    int unreadByProgram() const;

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

} // namespace kdm::devicesim
