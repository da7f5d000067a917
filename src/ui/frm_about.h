#pragma once

#include <QDialog>

#include <array>

class ClickableTextBox;
class QLabel;
class Toolkit;

// The About window: the vendor's name, address and web address beside the
// mascot. Any click on its texts opens the vendor's web site.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(Toolkit &toolkit, QWidget *owner);

    QLabel *Picture1;
    std::array<ClickableTextBox *, 3> Text1;

private:
    void Text1_Click();

    Toolkit &m_toolkit;
};
