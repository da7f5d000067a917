#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and starts a new line where the next one
// does not fit, so that a panel of inputs takes one line on a wide window
// and several on a narrow one, never scrolling sideways.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (when `apply`), and returns the height taken.
    int Arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
};
