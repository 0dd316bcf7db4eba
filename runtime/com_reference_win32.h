#pragma once
// One COM reference, released once when the holder lets it go.
#include <windows.h>

template <class Interface>
class ComReference {
 public:
  ComReference() = default;
  ~ComReference() { reset(); }
  ComReference(const ComReference&) = delete;
  ComReference& operator=(const ComReference&) = delete;

  // Takes over a reference the caller already holds.
  void reset(Interface* taken = nullptr) {
    if (pointer_) pointer_->Release();
    pointer_ = taken;
  }
  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};
