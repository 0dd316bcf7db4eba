// The product's own versions of the C++ library's error raisers that its
// code reaches. The library's versions build length_error, system_error
// and the like from a reference-counted string, and on i686 every function
// of an object with unwind data is linked whole: some 60 KB for errors
// that nobody catches. Those end the program here as an uncaught one would
// (the terminate handler aborts). bad_alloc and bad_array_new_length are
// thrown as before, since callers catch them; a thread the system refuses
// to start is caught whatever it throws (clipboard/picture_worker).
#include <cstdlib>
#include <new>

namespace {

struct system_refusal {
  int code;
};

}  // namespace

namespace std {
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_system_error(int code) { throw system_refusal{code}; }
}  // namespace std
