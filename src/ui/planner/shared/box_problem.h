#pragma once

#include <QObject>
#include <QString>

class QAction;
class QLineEdit;

// Marks an input box whose text cannot be used, without taking room in the
// layout, so nothing moves while the user types: a warning sign inside the
// box, the problem as its tooltip and accessible description, and, while the
// box has the keyboard focus or the pointer, in the window's status area (as
// a status tip, which the window shows).
class BoxProblem : public QObject {
    Q_OBJECT
public:
    explicit BoxProblem(QLineEdit *box);

    void Show(const QString &problem);
    QString Text() const { return m_problem; }
    bool IsShown() const { return !m_problem.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Tell(const QString &tip);

    QLineEdit *m_box;
    QAction *m_sign;
    QString m_problem;
};
