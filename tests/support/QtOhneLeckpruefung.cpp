// Qt and fontconfig keep allocations for the life of the process that the leak checker would
// report: the test programs with Qt run without it (the address checks stay). Compiled into those
// programs only; a build without the sanitizer never calls it.
extern "C" const char* __asan_default_options();
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=0";
}
