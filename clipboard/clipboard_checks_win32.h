#pragma once
// What the clipboard holds, looked at without changing it.

// True when the clipboard offers a picture: CF_DIB, CF_DIBV5, CF_BITMAP,
// "PNG", or an "HTML Format" whose fragment holds an <img>.
bool clipboard_holds_picture();
