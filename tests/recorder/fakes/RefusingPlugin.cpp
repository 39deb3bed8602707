// A recording plug-in whose start always fails.
extern "C" {
__attribute__((visibility("default"))) int OBS_Init() { return 1; }
__attribute__((visibility("default"))) int OBS_Start(void*, const wchar_t*, const wchar_t*, const wchar_t*) { return 0; }
__attribute__((visibility("default"))) int OBS_Stop() { return 0; }
__attribute__((visibility("default"))) int OBS_UnInit() { return 1; }
}
