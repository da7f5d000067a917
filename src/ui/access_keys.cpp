/*
 * Turns each access key into a QShortcut owned by the window, whose command is checked against the
 * window's state when it fires. AddButton clears the button's own shortcut so that only this one
 * acts.
 */
#include "access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcut>

AccessKeys::AccessKeys(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
}

void AccessKeys::AddButton(QAbstractButton &button)
{
    const QKeySequence keys = QKeySequence::mnemonic(button.text());
    button.setShortcut(QKeySequence());
    // The button is held by reference, so it must outlive the shortcut.
    Add(keys, [&button] {
        if (button.isEnabled() && button.isVisible())
            button.click();
    });
}

void AccessKeys::Add(const QKeySequence &keys, std::function<void()> command)
{
    auto *shortcut = new QShortcut(keys, &m_window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command = std::move(command)] {
        if (WindowTakesInput())
            command();
    });
}

bool AccessKeys::WindowTakesInput() const
{
    return m_window.isVisible() && !QApplication::activeModalWidget();
}
