// Leaks the sanitizer build must not count: SDL (2.26) opens D-Bus for its X11 window and, by
// design, never calls dbus_shutdown(), so libdbus keeps its read buffers to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
