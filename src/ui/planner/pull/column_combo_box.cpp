#include "ui/planner/pull/column_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

bool IsTyping(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(key.modifiers() & commands) && !key.text().isEmpty() && key.text().at(0).isPrint();
}

// The first name from `start` on that begins with the typing, round to the
// top; with `exactFirst`, a name that is exactly the typing before it.
int Search(const QAbstractItemModel &model, int column, const QString &typed, int start, bool exactFirst)
{
    const int rows = model.rowCount();
    for (int row = 0; exactFirst && row < rows; ++row)
        if (model.index(row, column).data().toString().compare(typed, Qt::CaseInsensitive) == 0)
            return row;
    for (int step = 0; step < rows; ++step) {
        const int row = (std::max(start, 0) + step) % rows;
        if (model.index(row, column).data().toString().startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

} // namespace

ColumnComboBox::ColumnComboBox(QWidget *parent)
    : CalmComboBox(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(QApplication::keyboardInputInterval());
    connect(&m_pause, &QTimer::timeout, this, &ColumnComboBox::Commit);
    connect(this, &QComboBox::activated, this, [this](int index) { m_committed = index; });
    view()->installEventFilter(this);
}

int ColumnComboBox::Find(const QKeyEvent &key, int current)
{
    const bool goingOn = m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
    m_lastKey.start();
    const QString text = key.text();
    // The same letter again steps to the next name with it, as lists do.
    const bool stepping = goingOn && m_typed.size() == 1 && text.compare(m_typed, Qt::CaseInsensitive) == 0;
    if (stepping)
        return Search(*model(), modelColumn(), m_typed, current + 1, false);
    m_typed = goingOn ? m_typed + text : text;
    return Search(*model(), modelColumn(), m_typed, current, true);
}

void ColumnComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!IsTyping(*event)) {
        CalmComboBox::keyPressEvent(event);
        return;
    }
    if (!m_pause.isActive())
        m_committed = currentIndex();
    const int row = Find(*event, currentIndex());
    if (row != -1)
        setCurrentIndex(row);
    m_pause.start();
}

void ColumnComboBox::focusOutEvent(QFocusEvent *event)
{
    if (m_pause.isActive()) {
        m_pause.stop();
        Commit();
    }
    CalmComboBox::focusOutEvent(event);
}

bool ColumnComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in the open list moves its highlight; Enter or a click chooses.
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (IsTyping(key)) {
            const int row = Find(key, view()->currentIndex().row());
            if (row != -1)
                view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return CalmComboBox::eventFilter(watched, event);
}

void ColumnComboBox::Commit()
{
    // What is typed after the choice counts starts a new name.
    m_lastKey.invalidate();
    if (currentIndex() != m_committed)
        emit activated(currentIndex());
}
