#pragma once

#include <QLabel>

// A word-wrapped label whose rows in a form grow with its lines. A form
// layout sizes a row before it knows the width its label will get, so a
// long value wrapped into more lines than planned and lost its last ones:
// this label asks for the height its text needs at the width it has.
class WrappedTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedTextLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
