/*
 * Suspends and resumes drawing around the opening of a web address, through renderSuspended, a
 * countdown and a focus flag.
 */
#include "frontend/web_link.h"

#include "game/game_state.h"
#include "platform/system.h"

namespace {

// Frame time left before drawing starts again with the focus kept.
float waitLeft = 0;
bool focusLostSinceOpen = false;

}  // namespace

void openWebLink() {
  renderSuspended = 1;
  if (platform::failed(platform::openWebAddress(webLinkAddress))) {
    renderSuspended = 0;
    return;
  }
  waitLeft = WEB_LINK_WAIT;
  focusLostSinceOpen = false;
}

void countWebLinkWait(float dt) {
  if (!renderSuspended) {
    waitLeft = 0;
    return;
  }
  // Once the focus was lost the countdown stands still, and it is the focus coming back that
  // resumes drawing.
  if (focusLostSinceOpen || waitLeft <= 0) return;
  waitLeft -= dt;
  if (waitLeft <= 0) renderSuspended = 0;
}

void noteWindowFocus(bool gained) {
  if (gained)
    renderSuspended = 0;
  else
    focusLostSinceOpen = true;
}
