// Linked into every program and library of a sanitizer build, so a test, the client and a child
// process run with the same options wherever they are started from. The environment's
// ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS and TSAN_OPTIONS still override each of them.
// VEKO_SANITIZER_DIR is this folder; each suppression file names system libraries only.

extern "C" {

#if defined(VEKO_ASAN)
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=40:check_initialization_order=1:"
         "strict_init_order=1:detect_stack_use_after_return=0";
}

__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "suppressions=" VEKO_SANITIZER_DIR "/lsan.supp:print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:suppressions=" VEKO_SANITIZER_DIR "/ubsan.supp";
}
#endif

#if defined(VEKO_TSAN)
__attribute__((visibility("default"), used)) const char* __tsan_default_options() {
  return "suppressions=" VEKO_SANITIZER_DIR "/tsan.supp:print_suppressions=0:second_deadlock_stack=1";
}
#endif
}
