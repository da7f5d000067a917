#include "gui_helpers.h"

#include <QAbstractButton>
#include <QTest>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {
bool timedOut = false;

void Poll(const std::function<void(QWidget *)> &act, QElapsedTimer started, int timeoutMs)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        QPointer<QWidget> guard(modal);
        act(modal);
        if (guard && guard->isVisible())
            guard->close();
        return;
    }
    if (started.elapsed() > timeoutMs) {
        timedOut = true;
        return;
    }
    QTimer::singleShot(10, [=] { Poll(act, started, timeoutMs); });
}
} // namespace

void WhenModalAppears(const std::function<void(QWidget *)> &act, int timeoutMs)
{
    timedOut = false;
    QElapsedTimer started;
    started.start();
    QTimer::singleShot(0, [=] { Poll(act, started, timeoutMs); });
}

bool ModalWaitTimedOut()
{
    return timedOut;
}

bool WaitForButtonsReleased(QWidget *window)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    const auto anyDown = [&] {
        return std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *b) { return b->isDown(); });
    };
    return QTest::qWaitFor([&] { return !anyDown(); }, 5000);
}

bool WaitUntilActive(QWidget *window)
{
    // QTest::qWaitForWindowActive also counts a window as active while its
    // transient parent is, so a planner just opened from the main window
    // passes it before it has the activation itself; the shortcut map asks
    // QApplication::activeWindow(), and so does this.
    QWidget *topLevel = window->window();
    return QTest::qWaitFor([topLevel] { return QApplication::activeWindow() == topLevel; }, 5000);
}

void Type(QLineEdit *box, const QString &text)
{
    // A window never shown has no activation to wait for: its keys reach
    // the box alone, as they are sent.
    if (box->window()->isVisible() && !WaitUntilActive(box))
        QTest::qFail("typed into a window that never became active", __FILE__, __LINE__);
    box->setFocus();
    QTest::keyClicks(box, text);
}

void PressAccessKey(QWidget *window, Qt::Key key)
{
    // As for Type: a window not shown (a command may have just closed it)
    // has no activation to wait for.
    if (window->window()->isVisible() && !WaitUntilActive(window)) {
        QTest::qFail("pressed an access key in a window that never became active", __FILE__, __LINE__);
        return;
    }
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, Qt::AltModifier);
    const auto buttons = window->findChildren<QAbstractButton *>();
    if (std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *b) { return b->isDown(); }))
        QTest::qFail("an access key left its button pressed instead of acting at once", __FILE__, __LINE__);
}

bool ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return WaitUntilActive(&window);
}
