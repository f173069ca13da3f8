#pragma once
// The main menu's web-link button. Drawing stops while the browser comes up
// (a full-screen window would be drawn over it) and starts again when the
// window gets its focus back; if it never lost the focus (the browser opened
// behind, or the desktop's opener started nothing) it starts again after
// WEB_LINK_WAIT seconds of frame time. A failed open never stops it.

inline constexpr float WEB_LINK_WAIT = 2.0f;

// Opens `webLinkAddress`; the menu stays as it is.
void openWebLink();
// Every frame, with the frame time.
void countWebLinkWait(float dt);
// Every window activation: whether the window gained its focus or lost it.
void noteWindowFocus(bool gained);
