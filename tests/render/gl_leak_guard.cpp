// The GL stack (libGL, Mesa's driver, X11, LLVM) keeps process-lifetime allocations that
// LeakSanitizer reports at exit, and SDL unloads those libraries first, which leaves the reports
// without symbols. Pinning the libraries keeps them loaded so the suppressions below can name them;
// leaks in our own code are still reported.
//
// LeakSanitizer checks at exit from a tracer thread that stops every other thread and scans its stack
// and thread-local storage. Mesa's software rasteriser keeps a worker thread per core, plus a
// shader-cache thread, and takes them down from its own exit handlers; turning them off leaves the
// tracer only the test's own threads (driver_threads_test.cpp holds the driver to that). Set before any
// GL library loads and before the first context reads them, whatever the caller's environment says.
#include <cstdlib>
#include <dlfcn.h>

namespace {

struct PinGlLibraries {
    PinGlLibraries() {
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        const char* libraries[] = {"libGL.so.1",       "libGLX.so.0",
                                   "libGLX_mesa.so.0", "libEGL.so.1",
                                   "libEGL_mesa.so.0", "libGLESv2.so.2",
                                   "libglapi.so.0",    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} g_pin;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGL.so\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libGLESv2\n"
           "leak:libglapi\n"
           "leak:_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n"
           "leak:libwayland\n";
}
