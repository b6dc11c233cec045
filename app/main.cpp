#include <cstdio>
#include <exception>

#include "app/App.h"

int main(int argc, char** argv) {
    // The last line of defence for what the command line and content checks did not foresee: a message
    // and a non-zero exit rather than "terminate called" and an abort. Unwinding closes the store, which
    // flushes what the run had written.
    try {
        return hordeway::RunApp(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hordeway: %s\n", e.what());
        return 1;
    }
}
