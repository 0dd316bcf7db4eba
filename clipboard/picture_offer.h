#pragma once
// What a send offers the chat: the picture, or for a web-engine chat the
// picture and its file as a file list. Portable.
enum class picture_offer { picture, picture_and_file };
