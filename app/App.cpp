#include "app/App.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace hordeway {

int RunApp(int argc, char** argv) {
    CLI::App cli{"Hordeway"};
    cli.set_version_flag("--version", HORDEWAY_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return 0;
}

}  // namespace hordeway
