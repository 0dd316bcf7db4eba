// Scopes in which a failed allocation throws to its caller.
#include "runtime/allocation_may_fail.h"

namespace {

thread_local int scopes = 0;

}  // namespace

allocation_may_fail::allocation_may_fail() { ++scopes; }
allocation_may_fail::~allocation_may_fail() { --scopes; }

bool allocation_failure_is_caught() { return scopes > 0; }
