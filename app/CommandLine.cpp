#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace hordeway {

ParseOutcome ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Hordeway: ride an armoured car through a zombie city, wave after wave."};
    cli.set_version_flag("--version", "hordeway " HORDEWAY_VERSION);
    Options o;
    cli.add_option("--profile", o.profileDir, "Folder for the save store and logs (default: the per-user data folder)");
    cli.add_option("--seed", o.seed, "Seed for every random stream, for reproducible runs");
    cli.add_option("--log-level", o.logLevel, "Console log level")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    cli.add_flag("--headless", o.headless, "No window: fixed frame time, as fast as the machine can");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--report", o.reportFile, "Write a JSON summary of the run to this file");
    auto* check = cli.add_option("--check-content", o.checkContentDir,
                                 "Validate the content (or the content folder DIR) and exit: 0 good, 1 faults");
    check->expected(0, 1);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints help/version with code 0 and errors with its own code; a bad command line is 2.
        const int code = cli.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    o.checkContent = check->count() > 0;
    return {o, 0};
}

}  // namespace hordeway
