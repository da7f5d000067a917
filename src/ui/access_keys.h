#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

// A window's access keys (Alt and a letter), acting when they are pressed or
// not at all: the command runs at once, and only while the window is shown
// and takes input, with no modal box or window open. A button's own
// mnemonic would click it a moment later, when the button may already be
// disabled or a box open.
class AccessKeys : public QObject {
    Q_OBJECT
public:
    explicit AccessKeys(QWidget &window);

    // Alt and the button's underlined letter click the button while it is
    // enabled and visible; the letter stays underlined.
    void AddButton(QAbstractButton &button);

    // The keys run the command.
    void Add(const QKeySequence &keys, std::function<void()> command);

private:
    bool WindowTakesInput() const;

    QWidget &m_window;
};
