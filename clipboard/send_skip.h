#pragma once
// Why a send pasted nothing. The send run records it; the window tells the
// user. Portable.

enum class send_skip {
  none,                   // the picture is on the clipboard
  missing_file,           // no such file beside the program
  unreadable_picture,     // the file is not a picture that decodes
  picture_too_large,      // larger than the program will put on the clipboard
  out_of_memory,          // the memory for the picture could not be had
  clipboard_not_reached,  // the clipboard could not be opened or written
  stopped,                // the run ended while the picture was being read
  not_taken,              // pasted, but the chat read nothing in time: no Enter (the send run's)
};
