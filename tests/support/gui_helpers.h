#pragma once

#include <functional>

#include <Qt>

class QWidget;

// Shows a top-level window and makes it the active one, as the window
// manager would; false when it never becomes active.
bool ShowActive(QWidget &window);

// Waits until no button of the window is held down: a button that an access
// key presses clicks a moment later, when it comes back up. False when one
// stays down.
bool WaitForButtonsReleased(QWidget *window);

// Presses Alt with the key where the keyboard focus is, as a user does, and
// waits for the button it clicks to finish its click (a button pressed by
// its access key clicks a moment later).
void PressAccessKey(QWidget *window, Qt::Key key);

// Runs `act` on the next modal window to appear, from the event loop that
// the modal window itself runs. If none appears within the time allowed, the
// test fails; if the act leaves the window open, it is closed, so a test can
// never hang on a box it did not expect.
void WhenModalAppears(const std::function<void(QWidget *)> &act, int timeoutMs = 5000);

// True when WhenModalAppears gave up waiting since the last call.
bool ModalWaitTimedOut();
