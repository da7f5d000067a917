/*
 * Marks a line edit with a problem: a warning sign at its trailing edge, visible only while the
 * problem text is not empty, with the text copied into the box's tool tip, status tip and
 * accessible description. Installed as the box's child and event filter, it sends the problem as a
 * status-tip event while the box has focus and an empty one when focus leaves.
 */
#include "box_problem.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QStyle>

BoxProblem::BoxProblem(QLineEdit *box)
    : QObject(box)
    , m_box(box)
    , m_sign(new QAction(box->style()->standardIcon(QStyle::SP_MessageBoxWarning), QString(), this))
{
    m_sign->setObjectName(QStringLiteral("problemSign"));
    m_sign->setVisible(false);
    box->addAction(m_sign, QLineEdit::TrailingPosition);
    box->installEventFilter(this);
}

void BoxProblem::Show(const QString &problem)
{
    // An unchanged problem returns here, so a repeated check neither touches the box nor re-sends
    // the status tip.
    if (problem == m_problem)
        return;
    m_problem = problem;
    m_sign->setVisible(!problem.isEmpty());
    m_sign->setToolTip(problem);
    m_box->setToolTip(problem);
    m_box->setStatusTip(problem);
    m_box->setAccessibleDescription(problem);
    if (m_box->hasFocus())
        Tell(problem);
}

bool BoxProblem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        // Focus lost to a popup, such as the box's own context menu, keeps the tip showing.
        if (event->type() == QEvent::FocusIn)
            Tell(m_problem);
        else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            Tell({});
    }
    return QObject::eventFilter(watched, event);
}

void BoxProblem::Tell(const QString &tip)
{
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(m_box, &event);
}
