#pragma once

#include "ui/planner/shared/calm_combo_box.h"

#include <QElapsedTimer>
#include <QTimer>

// A drop-down of a log's column names. Typing picks the column named exactly
// what was typed before any whose name merely starts with it ("MAP" before
// "MAP Raw", wherever each stands), closed or open. A choice typed into the
// closed drop-down counts once the typing pauses, so a name typed letter by
// letter reads the log once, with every letter typed.
class ColumnComboBox : public CalmComboBox {
    Q_OBJECT
public:
    explicit ColumnComboBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The row the typing so far picks, starting from `current`; -1 for none.
    int Find(const QKeyEvent &key, int current);
    void Commit();

    QString m_typed;
    QElapsedTimer m_lastKey;
    QTimer m_pause;
    int m_committed = -1;
};
