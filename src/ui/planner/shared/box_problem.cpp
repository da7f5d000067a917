/*
 * Marks a line edit as having a problem. A warning sign sits at the box's trailing edge, and the
 * box's tooltips, status tip and accessible description all carry the problem's text. An event
 * filter on the box sends that text as a status tip when the box takes focus, and clears it when
 * focus leaves, unless focus went to a popup. Showing the same text again does nothing.
 */
#include "ui/planner/shared/box_problem.h"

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
    box->installEventFilter(this);
}

void BoxProblem::Show(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    // Put in and taken out rather than hidden: a hidden sign can stay drawn,
    // greyed, in a box with nothing wrong.
    if (problem.isEmpty())
        m_box->removeAction(m_sign);
    else if (!m_box->actions().contains(m_sign))
        m_box->addAction(m_sign, QLineEdit::TrailingPosition);
    m_sign->setToolTip(problem);
    m_box->setToolTip(problem);
    m_box->setStatusTip(problem);
    m_box->setAccessibleDescription(problem);
    // A box that already has focus gets no FocusIn event, so its status tip is updated here.
    if (m_box->hasFocus())
        Tell(problem);
}

bool BoxProblem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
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
