#pragma once

// The start-up steps between the password prompt and the first window: the
// command line, the start-up file, the language, the fixed tables, the level
// resets and the port discovery.

#include "app/command_line.h"
#include "app/link_session.h"
#include "app/parameter_file.h"

#include <QString>

#include <optional>

namespace kdm {

inline constexpr char StartupFileName[] = "Initial.i4t";
inline constexpr char FactoryFileName[] = "factory.i4t";

// 81 on a Japanese user locale, 1 otherwise.
Integer GetLanguageCode();

// The interface font: Arial 8 points, or a Japanese gothic 9 points on a Japanese locale.
struct AppFontChoice {
    QString Family;
    int PointSize = 8;
};
AppFontChoice AppFontFor(Integer languageCode);

struct StartupOutcome {
    StartupRequest Request;
    // A start-up file that could not be read; start-up goes on with the image as it is.
    std::optional<FileError> StartupFileError;
};

// Runs the start-up steps on the session. programDir holds the start-up
// file; devicePort is the path of the port where the device was found, empty
// when none was.
StartupOutcome PrepareStartup(LinkSession& session, const QString& programDir, const QStringList& arguments,
                              const QString& devicePort, Integer languageCode);

// For a command line of two words or more, which skips the start-up file,
// whose file then cannot be loaded: loads the start-up file as a start with
// no file named does, so that the editor never holds an image nothing loaded.
std::optional<FileError> LoadSkippedStartupFile(LinkSession& session, const QString& programDir);

} // namespace kdm
