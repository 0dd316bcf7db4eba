#pragma once
// The holders of the program's system resources: kernel handles, folder
// listings, GDI objects and icons, COM references, and clipboard memory on
// its way to the clipboard. Each owns one, frees it when replaced or when
// the holder goes, and cannot be copied.
#include <windows.h>

#include <cstddef>
#include <utility>

template <class Traits>
class handle_holder {
 public:
  using handle_type = typename Traits::handle_type;

  handle_holder() = default;
  explicit handle_holder(handle_type owned) : handle_(owned) {}
  handle_holder(handle_holder&& other) noexcept : handle_(other.release()) {}
  handle_holder& operator=(handle_holder&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  handle_holder(const handle_holder&) = delete;
  handle_holder& operator=(const handle_holder&) = delete;
  ~handle_holder() { reset(); }

  void reset(handle_type owned = Traits::empty()) {
    if (Traits::is_set(handle_)) Traits::free(handle_);
    handle_ = owned;
  }
  handle_type get() const { return handle_; }
  // Lets go without freeing: the caller owns it now.
  handle_type release() { return std::exchange(handle_, Traits::empty()); }
  explicit operator bool() const { return Traits::is_set(handle_); }
  // Hands the resource over, so that an old one can outlive its replacement
  // until nothing uses it any more.
  void swap(handle_holder& other) { std::swap(handle_, other.handle_); }

 private:
  handle_type handle_ = Traits::empty();
};

// Kernel objects: events, timers, files, processes, tokens. A failed
// CreateFile's INVALID_HANDLE_VALUE counts as empty too.
struct kernel_handle_traits {
  using handle_type = HANDLE;
  static HANDLE empty() { return nullptr; }
  static bool is_set(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }
  static void free(HANDLE h) { CloseHandle(h); }
};
using kernel_handle = handle_holder<kernel_handle_traits>;

// A folder listing of FindFirstFileW.
struct find_handle_traits {
  using handle_type = HANDLE;
  static HANDLE empty() { return INVALID_HANDLE_VALUE; }
  static bool is_set(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }
  static void free(HANDLE h) { FindClose(h); }
};
using find_handle = handle_holder<find_handle_traits>;

// A font, brush or bitmap.
struct gdi_object_traits {
  using handle_type = HGDIOBJ;
  static HGDIOBJ empty() { return nullptr; }
  static bool is_set(HGDIOBJ h) { return h != nullptr; }
  static void free(HGDIOBJ h) { DeleteObject(h); }
};
using gdi_holder = handle_holder<gdi_object_traits>;

struct icon_traits {
  using handle_type = HICON;
  static HICON empty() { return nullptr; }
  static bool is_set(HICON h) { return h != nullptr; }
  static void free(HICON h) { DestroyIcon(h); }
};
using icon_holder = handle_holder<icon_traits>;

// Global memory of the program's own, kept rather than handed on: a
// clipboard format's bytes held to be copied out again.
struct global_memory_traits {
  using handle_type = HGLOBAL;
  static HGLOBAL empty() { return nullptr; }
  static bool is_set(HGLOBAL h) { return h != nullptr; }
  static void free(HGLOBAL h) { GlobalFree(h); }
};
using global_memory = handle_holder<global_memory_traits>;

// What IDataObject::GetData hands out, released as its medium says (the
// source's own, through pUnkForRelease, or the caller's).
class storage_medium {
 public:
  storage_medium() = default;
  storage_medium(const storage_medium&) = delete;
  storage_medium& operator=(const storage_medium&) = delete;
  ~storage_medium() { reset(); }
  void reset() {
    if (medium_.tymed != TYMED_NULL) ReleaseStgMedium(&medium_);
    medium_ = STGMEDIUM{};
  }
  // For the call that fills it: the old medium is released first.
  STGMEDIUM* out() {
    reset();
    return &medium_;
  }
  const STGMEDIUM& get() const { return medium_; }
  // Lets go without releasing: the caller owns what it held.
  STGMEDIUM release() { return std::exchange(medium_, STGMEDIUM{}); }

 private:
  STGMEDIUM medium_{};
};

// One COM reference, released once when the holder lets it go.
template <class Interface>
class com_reference {
 public:
  com_reference() = default;
  explicit com_reference(Interface* taken) : pointer_(taken) {}
  com_reference(com_reference&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  com_reference& operator=(com_reference&& other) noexcept {
    if (this != &other) reset(std::exchange(other.pointer_, nullptr));
    return *this;
  }
  com_reference(const com_reference&) = delete;
  com_reference& operator=(const com_reference&) = delete;
  ~com_reference() { reset(); }

  // Takes over a reference the caller already holds.
  void reset(Interface* taken = nullptr) {
    if (pointer_) pointer_->Release();
    pointer_ = taken;
  }
  // For a call that hands out a reference: the old one is let go first.
  Interface** out() {
    reset();
    return &pointer_;
  }
  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

// Movable memory for the clipboard: freed by the holder unless
// SetClipboardData took it, after which the system owns it.
class clipboard_memory {
 public:
  explicit clipboard_memory(std::size_t size) : memory_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
  clipboard_memory(const clipboard_memory&) = delete;
  clipboard_memory& operator=(const clipboard_memory&) = delete;
  ~clipboard_memory() {
    if (memory_) GlobalFree(memory_);
  }
  explicit operator bool() const { return memory_ != nullptr; }
  HGLOBAL get() const { return memory_; }

  // write(std::uint8_t* bytes) fills the memory while it is locked; false
  // when there is none or it cannot be locked.
  template <typename Write>
  bool write(Write write) {
    if (!memory_) return false;
    void* target = GlobalLock(memory_);
    if (!target) return false;
    write(static_cast<unsigned char*>(target));
    GlobalUnlock(memory_);
    return true;
  }
  // On the clipboard this thread holds open, as format.
  bool hand_to_clipboard(UINT format) {
    if (!memory_ || !SetClipboardData(format, memory_)) return false;
    memory_ = nullptr;
    return true;
  }

 private:
  HGLOBAL memory_ = nullptr;
};
