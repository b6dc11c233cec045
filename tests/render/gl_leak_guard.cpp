// The GL stack (libGL, Mesa's driver, X11, LLVM) keeps process-lifetime allocations that
// LeakSanitizer reports at exit, and SDL unloads those libraries first, which leaves the reports
// without symbols. Pinning the libraries keeps them loaded so the suppressions below can name them;
// leaks in our own code are still reported.
#include <dlfcn.h>

namespace {

struct PinGlLibraries {
    PinGlLibraries() {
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

// The exit-time leak check also scans each thread's thread-local blocks of the libraries loaded with
// dlopen (the GL driver's among them). This toolchain's sanitizer runtime finds where such a block starts
// by guessing glibc's layout: a block that malloc happens to place 16 bytes into a page is taken for an
// old glibc's header, the allocator's own chunk header is read as the block's range, and the check
// crashes ("Tracer caught signal 11"). Where malloc puts the block varies from run to run, so it strikes
// at random. Not following __tls_get_addr loses nothing: LeakSanitizer already counts every block the
// dynamic linker allocates, which these are, as reachable and scans it (leak_check_test.cpp holds both).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
