// AddressSanitizer's defaults for every fuzz target. The stacks kept with each allocation
// and release are cut to a few frames: recording thirty frames at every allocation was a
// large share of each input's time. ASAN_OPTIONS overrides these (malloc_context_size=30 to
// replay a finding with whole allocation stacks).
extern "C" const char* __asan_default_options() { return "malloc_context_size=4"; }
