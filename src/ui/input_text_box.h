#pragma once

#include <QLineEdit>

// An input box as the user types into it: Alt combinations belong to the
// window's access keys and never type a character, whether or not a button
// takes them. AltGr, which some keyboards report as Ctrl+Alt or as a group
// switch, still types.
class InputTextBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
