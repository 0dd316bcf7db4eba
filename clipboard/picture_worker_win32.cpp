// The worker thread that loads pictures, and the GUI thread's wait for it.
#include "clipboard/picture_worker_win32.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "clipboard/prepared_bitmaps_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/message_wait_win32.h"
#include "runtime/runtime_win32.h"

namespace {

// One load; a request has an event that the worker sets when it is done,
// and its file as the send found it. Work ahead is stamped by the worker.
struct picture_job {
  explicit picture_job(picture_file file)
      : file(std::move(file)), stamped(true), done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  explicit picture_job(std::wstring path) : stamped(false) { file.path = std::move(path); }
  picture_file file;
  bool stamped;
  kernel_handle done;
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
    job->why = job->stamped ? load_picture(job->file, job->picture) : load_picture(job->file.path, job->picture);
    // The bitmaps before the send goes on, the PNG after: a send waits for
    // the pixels, a reader of the bitmaps comes at once, one of "PNG" is
    // answered meanwhile with what is at hand.
    const bool loaded = job->why == send_skip::none && job->picture.pixels;
    if (loaded) prepare_bitmaps(job->picture.key, job->picture.stamp, *job->picture.pixels);
    if (job->done) SetEvent(job->done.get());
    if (loaded) make_png_ahead(job->picture, &worker.ending);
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

// The next draw's picture, handed over once this send's own is asked for
// (GUI thread only).
std::wstring next_ahead;

void hand_over_next_ahead() {
  if (next_ahead.empty()) return;
  hand_over(std::make_shared<picture_job>(std::move(next_ahead)));
  next_ahead.clear();
}

// As the interval's wait: every message is handled while the worker loads.
bool wait_for_job(const picture_job& job) {
  message_wait wait;
  wait.event = job.done.get();
  wait.give_up = give_up_test;
  for (;;) {
    wait_end end = wait_answering(wait);
    if (end == wait_end::signalled) return true;
    if (end != wait_end::failed) return false;
    Sleep(1);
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
      SetEvent(job->done.get());
    }
    requests.clear();
    ahead.reset();
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

send_skip picture_for_send(const picture_file& file, loaded_picture& picture) {
  send_skip why = send_skip::none;
  if (find_loaded_picture(file, picture, why)) {
    hand_over_next_ahead();
    return why;
  }
  auto job = std::make_shared<picture_job>(file);
  // Without an event to wait on or a worker, the picture is loaded here.
  if (!job->done || !hand_over(job)) return load_picture(file, picture);
  hand_over_next_ahead();
  if (!wait_for_job(*job)) return send_skip::stopped;
  picture = job->picture;  // written before the event was set
  return job->why;
}

void prepare_picture_after_this_one(const std::wstring& path) { next_ahead = path; }

void set_picture_wait_give_up(bool (*give_up)()) { give_up_test = give_up; }

void end_picture_worker() { worker.end(); }
