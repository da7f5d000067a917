#pragma once

#include <QComboBox>

// A choice that takes the mouse wheel only while it has the keyboard focus:
// a user scrolling the window past it must not change it, and with it
// every figure converted to another unit.
class CalmComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CalmComboBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
