#pragma once

#include <functional>

#include <Qt>

class QLineEdit;
class QString;
class QWidget;

// Shows a top-level window and makes it the active one, as the window
// manager would; false when it never becomes active.
bool ShowActive(QWidget &window);

// Waits until the widget's window is the application's active window, the
// one whose shortcuts and access keys act; false when it never becomes so.
bool WaitUntilActive(QWidget *window);

// Waits until no button of the window is held down (a mouse click in
// flight). False when one stays down.
bool WaitForButtonsReleased(QWidget *window);

// Waits for the box's window to be active (when it is shown), gives the box
// the keyboard focus and types the text into it, key by key.
void Type(QLineEdit *box, const QString &text);

// Presses Alt with the key where the window's keyboard focus is, as a user
// does, once the window is the active one (the test fails if a shown window
// never is). The command it runs has finished when this returns: a button left
// pressed for a later click fails the test.
void PressAccessKey(QWidget *window, Qt::Key key);

// Runs `act` on the next modal window to appear, from the event loop that
// the modal window itself runs. If none appears within the time allowed, the
// test fails; if the act leaves the window open, it is closed, so a test can
// never hang on a box it did not expect.
void WhenModalAppears(const std::function<void(QWidget *)> &act, int timeoutMs = 5000);

// True when WhenModalAppears gave up waiting since the last call.
bool ModalWaitTimedOut();
