// Stands in for an SDK build that lacks the context entry point.
extern "C" __attribute__((visibility("default"))) const char* AVAPI_GetVersion() { return "0.0.0"; }
