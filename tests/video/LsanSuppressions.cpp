// Leak reports of the display's libraries, for the GUI programs of these tests under ASan: GTK's
// session bus connection, GLib's type system and fontconfig's caches live to the end of the
// process by design.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libfontconfig.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n";
}
