#pragma once
// The F5 send run and its F6 stop.
#include <cstdint>
#include <string>

#include "clipboard/send_skip.h"

extern std::int32_t stop_flag;
extern std::int32_t sent_counter;
// UTF-16, as the run directory and the extension are.
extern std::wstring current_image_path;
// Why the latest send pasted nothing; send_skip::none when it pasted.
extern send_skip last_send_skip;

void start_sending();
void stop_sending();
// The send run's share of the window's created event: F6, then F5, on
// run_window's handle.
void bind_send_keys();
// Exit routine share: releases the send run's program-wide state.
void release_send_state();
