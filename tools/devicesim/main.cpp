/*
 * Turns the command line into a running simulator: options first, then the terminal, then a device
 * loaded with its factory blocks, which the serve loop runs. The exit code is 2 for a bad option,
 * 1 when no terminal opens, and otherwise the loop's own result.
 */
#include "devicesim/options.h"
#include "pseudo_terminal.h"
#include "serve_loop.h"

#include <cstdio>

using namespace kdm::devicesim;

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QLatin1String("--help"))) {
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    const auto parsed = parseOptions(arguments);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "devicesim: %s (see --help)\n", error->toLocal8Bit().constData());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);

    PseudoTerminal line;
    QString error;
    if (!line.open(error)) {
        std::fprintf(stderr, "devicesim: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // Whoever started the simulator waits for this line before opening the port.
    std::printf("%s\n", line.slavePath().toLocal8Bit().constData());
    // Into a pipe stdout is usually block-buffered, so without the flush the path could stay
    // unsent while the loop runs.
    std::fflush(stdout);

    Device device(options.firmware, options.faderResetPending, options.feedbackReplies);
    // The result isn't looked at because the parser has already tested stem, selector and length
    // by the same rules.
    for (const FactoryBlock& block : options.factoryBlocks)
        device.store().setFactoryBlock(block.stem, block.selector, block.data);
    FaultPlan faults(options.faults);
    return serve(line, device, faults, options);
}
