#pragma once

#include <QTextEdit>

// A read-only, borderless text that runs a command when clicked, like a link.
class ClickableTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ClickableTextBox(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
