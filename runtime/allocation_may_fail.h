#pragma once
// Allocations for one picture (reading, decoding, laying out, encoding)
// may fail in a 32-bit process for one photo too many. Inside an
// allocation_may_fail scope such a failure on that thread throws
// std::bad_alloc to the code that gives up that picture; anywhere else
// the program's out-of-memory handler ends the program with its run-time
// error, as no other state could be trusted after it. Portable.

class allocation_may_fail {
 public:
  allocation_may_fail();
  allocation_may_fail(const allocation_may_fail&) = delete;
  allocation_may_fail& operator=(const allocation_may_fail&) = delete;
  ~allocation_may_fail();
};

// True inside such a scope on the calling thread.
bool allocation_failure_is_caught();
