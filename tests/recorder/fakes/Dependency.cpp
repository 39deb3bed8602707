// A library the dependent plug-in needs; the test deletes it.
extern "C" __attribute__((visibility("default"))) int RecorderDependency() { return 7; }
