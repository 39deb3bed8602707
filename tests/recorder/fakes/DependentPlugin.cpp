// A recording plug-in that cannot load once the library it needs is gone (as OBS.so without
// FFmpeg's libraries).
extern "C" int RecorderDependency();
extern "C" {
__attribute__((visibility("default"))) int OBS_Init() { return RecorderDependency(); }
__attribute__((visibility("default"))) int OBS_Start(void*, const wchar_t*, const wchar_t*, const wchar_t*) { return 1; }
__attribute__((visibility("default"))) int OBS_Stop() { return 1; }
__attribute__((visibility("default"))) int OBS_UnInit() { return 1; }
}
