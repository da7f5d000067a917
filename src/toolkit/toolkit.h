#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// What the commands ask of the platform. Everything that waits for the user
// (message box, input box, folder dialog) or leaves the program (the browser)
// goes through here, so that tests can answer it without blocking.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Modal box with the text and title, one OK button and no icon. Line
    // breaks in the text are CR LF; long lines wrap, paths included.
    virtual void ShowMessage(QWidget *owner, const QString &text, const QString &title) = 0;

    // Modal input box opening with the text given; the typed text, or empty
    // text when cancelled.
    virtual QString InputBox(QWidget *owner, const QString &prompt, const QString &title,
                             const QString &text) = 0;

    // Modal folder chooser; the chosen folder, or empty text when cancelled.
    virtual QString BrowseForFolder(QWidget *owner, const QString &title,
                                    const QString &startFolder) = 0;

    // Asks the user's browser to open the address; false when none started.
    virtual bool OpenUrl(const QUrl &url) = 0;

    // The folder that holds the running program.
    virtual QString ProgramFolder() = 0;

    virtual void GiveFocus(QWidget &widget);
    virtual void ProcessEvents();
};

// The toolkit the program runs with: real Qt dialogs and the desktop's browser.
class QtToolkit : public Toolkit {
public:
    void ShowMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString InputBox(QWidget *owner, const QString &prompt, const QString &title,
                     const QString &text) override;
    QString BrowseForFolder(QWidget *owner, const QString &title,
                            const QString &startFolder) override;
    bool OpenUrl(const QUrl &url) override;
    QString ProgramFolder() override;
};
