#include "clipboard/picture_worker_win32.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "runtime/runtime_win32.h"

namespace {

// One load; a request has an event that the worker sets when it is done.
struct picture_job {
  explicit picture_job(std::wstring path, bool requested)
      : path(std::move(path)), done(requested ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr) {}
  picture_job(const picture_job&) = delete;
  picture_job& operator=(const picture_job&) = delete;
  ~picture_job() {
    if (done) CloseHandle(done);
  }
  std::wstring path;
  HANDLE done;
  send_skip why = send_skip::none;
  loaded_picture picture;
};
using job_ref = std::shared_ptr<picture_job>;

struct worker_state {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<job_ref> requests;  // sends waiting, nested runs' first
  job_ref ahead;                 // the next draw's picture
  std::atomic<bool> ending{false};
  std::thread thread;
  ~worker_state() { end(); }
  void end();
};
worker_state worker;

bool (*give_up_test)() = nullptr;
bool own_copy_needed = false;  // GUI thread only

job_ref next_job() {
  std::unique_lock<std::mutex> hold(worker.lock);
  worker.wake.wait(hold, [] { return worker.ending || !worker.requests.empty() || worker.ahead; });
  if (worker.ending) return nullptr;
  job_ref job;
  if (!worker.requests.empty()) {
    job = worker.requests.front();
    worker.requests.pop_front();
  } else {
    job = std::move(worker.ahead);
  }
  return job;
}

// WIC works in the multithreaded apartment; the worker has one of its own.
void run_worker() {
  HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  while (job_ref job = next_job()) {
    job->why = load_picture(job->path, job->picture, &worker.ending);
    if (job->done) SetEvent(job->done);
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

// False when there is no worker and none can be started.
bool hand_over(job_ref job) {
  std::lock_guard<std::mutex> hold(worker.lock);
  if (!worker.thread.joinable()) {
    worker.ending = false;
    try {
      worker.thread = std::thread(run_worker);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {  // the system's refusal: std::system_error, or the product's lighter one
      return false;
    }
    register_exit_routine(end_picture_worker);
  }
  if (job->done)
    worker.requests.push_front(std::move(job));
  else
    worker.ahead = std::move(job);
  worker.wake.notify_one();
  return true;
}

bool quit_pending() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// As the interval's wait: every message is handled while the worker loads.
// MWMO_INPUTAVAILABLE: a message some call already looked at still wakes it.
bool wait_for_job(const picture_job& job) {
  for (;;) {
    if ((give_up_test && give_up_test()) || quit_pending()) return false;
    HANDLE done = job.done;
    DWORD woke = MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) Sleep(1);
    process_events();
  }
}

}  // namespace

void worker_state::end() {
  {
    std::lock_guard<std::mutex> hold(lock);
    ending = true;
    for (const job_ref& job : requests) {
      job->why = send_skip::stopped;
      SetEvent(job->done);
    }
    requests.clear();
    ahead.reset();
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

send_skip picture_for_send(const std::wstring& path, loaded_picture& picture) {
  own_copy_needed = true;
  file_stamp stamp;
  if (!stamp_of_file(path, stamp)) return send_skip::missing_file;
  send_skip why = send_skip::none;
  if (find_loaded_picture(path, stamp, picture, why)) return why;
  auto job = std::make_shared<picture_job>(path, true);
  // Without an event to wait on or a worker, the picture is loaded here.
  if (!job->done || !hand_over(job)) return load_picture(path, picture);
  if (!wait_for_job(*job)) return send_skip::stopped;
  picture = job->picture;  // written before the event was set
  return job->why;
}

void prepare_picture(const std::wstring& path) {
  if (own_copy_needed) hand_over(std::make_shared<picture_job>(path, false));
}

void set_picture_wait_give_up(bool (*give_up)()) { give_up_test = give_up; }

void end_picture_worker() { worker.end(); }
