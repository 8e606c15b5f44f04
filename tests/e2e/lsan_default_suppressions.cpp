// Tests that show windows in this process meet the desktop's message bus
// library, which keeps a buffer for the life of the process (as lsan.supp says
// for the program started by the tests). The leak checker asks for this
// function when it starts; without the checker nothing calls it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
