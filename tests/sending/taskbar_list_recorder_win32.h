/*
 * A recording ITaskbarList3 that writes each call into calls: "init", "state N", "value D/C", or
 * the method's name for every other member. Every call returns S_OK except HrInit, which returns
 * init_result, and the progress calls keep their window in last_window. AddRef and Release only
 * count in references, which starts at 1 and never frees the object, so a test can own it on the
 * stack and check that the count returns to 1.
 */
#pragma once
// A stand-in for the taskbar list that writes down the progress calls
// ("state N" and "value D/C") and counts its references.
#include <windows.h>
#include <shobjidl.h>

#include <string>
#include <vector>

class taskbar_list_recorder : public ITaskbarList3 {
 public:
  std::vector<std::string> calls;
  LONG references = 1;
  HRESULT init_result = S_OK;
  HWND last_window = nullptr;

  // Hands out this for IUnknown and all three taskbar list interfaces with an added reference; any
  // other interface gets null and E_NOINTERFACE.
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 ||
        iid == IID_ITaskbarList3) {
      *out = static_cast<ITaskbarList3*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references); }
  // The count may reach zero without the object being destroyed; the owner's lifetime decides
  // that.
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--references); }

  STDMETHODIMP HrInit() override {
    calls.push_back("init");
    return init_result;
  }
  STDMETHODIMP SetProgressState(HWND window, TBPFLAG state) override {
    last_window = window;
    calls.push_back("state " + std::to_string(static_cast<int>(state)));
    return S_OK;
  }
  STDMETHODIMP SetProgressValue(HWND window, ULONGLONG done, ULONGLONG total) override {
    last_window = window;
    calls.push_back("value " + std::to_string(done) + "/" + std::to_string(total));
    return S_OK;
  }

  STDMETHODIMP AddTab(HWND) override { return other("AddTab"); }
  STDMETHODIMP DeleteTab(HWND) override { return other("DeleteTab"); }
  STDMETHODIMP ActivateTab(HWND) override { return other("ActivateTab"); }
  STDMETHODIMP SetActiveAlt(HWND) override { return other("SetActiveAlt"); }
  STDMETHODIMP MarkFullscreenWindow(HWND, BOOL) override { return other("MarkFullscreenWindow"); }
  STDMETHODIMP RegisterTab(HWND, HWND) override { return other("RegisterTab"); }
  STDMETHODIMP UnregisterTab(HWND) override { return other("UnregisterTab"); }
  STDMETHODIMP SetTabOrder(HWND, HWND) override { return other("SetTabOrder"); }
  STDMETHODIMP SetTabActive(HWND, HWND, DWORD) override { return other("SetTabActive"); }
  STDMETHODIMP ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return other("ThumbBarAddButtons"); }
  STDMETHODIMP ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
    return other("ThumbBarUpdateButtons");
  }
  STDMETHODIMP ThumbBarSetImageList(HWND, HIMAGELIST) override { return other("ThumbBarSetImageList"); }
  STDMETHODIMP SetOverlayIcon(HWND, HICON, LPCWSTR) override { return other("SetOverlayIcon"); }
  STDMETHODIMP SetThumbnailTooltip(HWND, LPCWSTR) override { return other("SetThumbnailTooltip"); }
  STDMETHODIMP SetThumbnailClip(HWND, RECT*) override { return other("SetThumbnailClip"); }

 private:
  // Records the bare method name, so a test can see that some member outside progress was called.
  HRESULT other(const char* name) {
    calls.push_back(name);
    return S_OK;
  }
};
