#pragma once
// The marks that keep what the clipboard holds out of the clipboard
// history and the cloud clipboard, and out of the clipboard tools that
// honour them (history and viewer tools, clipboard sync), which then leave
// the chat's read to be heard.

// On the clipboard this thread holds open, with their data at once:
// "CanIncludeInClipboardHistory" and "CanUploadToCloudClipboard" 0,
// "ExcludeClipboardContentFromMonitorProcessing" and "Clipboard Viewer
// Ignore". False when one was refused.
bool set_history_marks();

// Opens the clipboard and marks what it holds. False when the clipboard
// could not be opened.
bool keep_clipboard_out_of_history();
