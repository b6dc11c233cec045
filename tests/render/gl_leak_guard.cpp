// The GL stack (libGL, Mesa's driver, X11, LLVM) keeps process-lifetime allocations that
// LeakSanitizer reports at exit, and SDL unloads those libraries first, which leaves the reports
// without symbols. Pinning the libraries keeps them loaded so the suppressions below can name them;
// leaks in our own code are still reported.
//
// The leak check itself must also be reliable: LeakSanitizer stops every thread at exit from a tracer
// thread and reads their stacks and registers. Mesa's software rasteriser (llvmpipe) keeps a worker
// thread per core, plus a shader-cache thread, and takes them down from its own exit handlers; under
// load the tracer met threads on their way out and crashed ("Tracer caught signal 11"), failing runs
// that leaked nothing. Drawing on the calling thread and without the disk cache leaves the tracer only
// the test's own threads (driver_threads_test.cpp holds it to that). Set before any GL library loads
// and before the first context reads them, whatever the caller's environment says.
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
