// The product's handler for an exception nobody caught. The library's
// default one writes the exception's demangled type to stderr, which a GUI
// program does not have, and brings a whole C++ demangler into the file;
// this one ends the program the same way, without the message.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
