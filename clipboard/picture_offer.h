#pragma once
// What a send offers the chat: the picture, or for a web-engine chat the
// picture's file alone, as Explorer's Copy of it. Portable.
enum class picture_offer { picture, file };
