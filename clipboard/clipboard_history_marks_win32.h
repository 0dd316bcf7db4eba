#pragma once
// The marks that keep what the clipboard holds out of the clipboard
// history and the cloud clipboard.

// On the clipboard this thread holds open; false when one was refused.
bool set_history_marks();

// Opens the clipboard and marks what it holds. False when the clipboard
// could not be opened.
bool keep_clipboard_out_of_history();
