// A recording plug-in that starts but has no OBS_Stop.
extern "C" {
__attribute__((visibility("default"))) int OBS_Init() { return 1; }
__attribute__((visibility("default"))) int OBS_Start(void*, const wchar_t*, const wchar_t*, const wchar_t*) { return 1; }
__attribute__((visibility("default"))) int OBS_UnInit() { return 1; }
}
