// Mesa's software rasteriser allocates once per process and never frees it; the driver is
// unloaded before the leak check runs, so its frames read "<unknown module>" and no suppression
// can name them. Keeping the driver loaded lets the suppression below match it by name.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepMesaDriverLoaded {
    KeepMesaDriverLoaded() {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
                                 "swrast_dri.so"})
            if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) break;
    }
} g_keep;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

// The sanitizer's reading of dynamic TLS blocks (through __tls_get_addr) misreads this glibc's
// thread vector once LLVM's JIT has run on the main thread, and the leak check then crashes at
// exit, or not, with the process's memory layout (its arguments, its environment). Static TLS
// is still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
