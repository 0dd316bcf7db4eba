#pragma once
// The one worker thread: it reads and decodes picture files, nothing else
// (no window, no clipboard, no key). The GUI thread asks it for the
// picture a send needs and waits with its window answering, and hands it
// the picture the next draw will pick, to be ready when its send comes.
#include <string>

#include "clipboard/picture_loader_win32.h"
#include "clipboard/send_skip.h"

// The picture at path for this send: from the cache when it is kept,
// else loaded by the worker while this thread keeps handling its messages
// (process_events). send_skip::stopped when the give-up test below turned
// true or a quit came first; the worker then finishes into the cache.
send_skip picture_for_send(const picture_file& file, loaded_picture& picture);

// Work ahead: the worker loads the picture at path when it has nothing
// asked for, replacing an earlier one not started, as soon as this send
// has asked for its own picture (picture_for_send), which comes first: the
// next draw's picture is then read while this one is offered, pasted and
// read, and a large photo's send costs about one decode. A send that asks
// for no picture of the program's own (the component copied it, or a
// web-engine chat gets the file) hands nothing over.
void prepare_picture_after_this_one(const std::wstring& path);

// Asked while picture_for_send waits: true when the wait must end (the
// run was stopped, the window closed). nullptr: never.
void set_picture_wait_give_up(bool (*give_up)());

// Ends the worker: drops the work not started, waits for a decode under
// way, and lets the thread go. Registered as an exit routine; a later
// request starts a new worker.
void end_picture_worker();
