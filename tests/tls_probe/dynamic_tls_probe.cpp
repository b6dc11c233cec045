// A library loaded with dlopen whose thread-local data is small, so glibc gives each thread a malloc'd
// block for it on first use, as it does for the GL driver's libraries. The leak-check tests place that
// block where the sanitizer runtime misreads it.
extern "C" {

// 24 bytes: inside one allocator size class, and short enough that nothing aligns it past malloc.
thread_local char hordeway_tls_probe_block[24];

// The first call on a thread is what makes glibc allocate that thread's block.
__attribute__((visibility("default"))) char* HordewayTlsProbeBlock() {
    return hordeway_tls_probe_block;
}
}
