#pragma once
// Whether a file's first bytes are those of a picture that chats show:
// JPEG, PNG, GIF, BMP or WebP. A web-engine chat gets the file as it is,
// undecoded; this keeps a file that is no picture (a text renamed 7.jpg)
// from reaching the chat as an attachment. Portable.
#include <cstddef>
#include <cstdint>

// The bytes a signature needs at most.
constexpr std::size_t picture_signature_bytes = 12;

bool has_picture_signature(const std::uint8_t* head, std::size_t size);
