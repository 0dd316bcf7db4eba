#pragma once
// The realistic bench's side of its paste reader: starts paste_reader.exe
// (beside the bench's program file) in another process, tells it of each
// paste, and collects what it read.
#include <windows.h>

#include "bench/paste_reader_protocol.h"

// format: "dib", "png" or "html". False, with a line printed, when the
// reader did not start and get ready within 10 s.
bool reader_start(const char* format);
// The reader's window: the chat's window of the run, in the reader's process.
HWND reader_window_handle();
// Posts the paste to the reader, which reads the clipboard on its own.
void reader_tell_paste(int paste);
// Pumps this thread's messages (the program's clipboard window answers the
// reader) until the reader has handled `pastes` pastes, or has handled none
// for 5 s. The number handled.
int reader_wait_for(int pastes);
// What the reader has written; the records past the table's end are lost.
const paste_reader_shared& reader_results();
// Asks the reader to end, and ends it after 5 s.
void reader_end();
