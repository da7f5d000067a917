#pragma once

#include <QWidget>

#include <vector>

class QBoxLayout;

// Parts side by side while they fit the width, one under the other when
// they do not; stacked, they come in their own order (the answers first).
// The last part of the row takes the width left, the last of the stack the
// height left.
class ReflowColumns : public QWidget {
    Q_OBJECT
public:
    explicit ReflowColumns(QWidget *parent = nullptr);

    // `rowPlace` and `stackPlace` say where the part goes in each arrangement.
    void AddPart(QWidget *part, int rowPlace, int stackPlace, int rowStretch);

    bool IsStacked() const { return m_stacked; }

    // As narrow as the widest part: the parts stack to fit a narrow window
    // rather than have it scroll sideways.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A part whose answers grew may no longer fit beside the others.
    bool event(QEvent *event) override;

private:
    struct Part {
        QWidget *widget;
        int rowPlace;
        int stackPlace;
        int rowStretch;
    };

    int RowWidth() const;
    void Arrange(bool stacked);
    void Follow(int width);

    std::vector<Part> m_parts;
    QBoxLayout *m_layout;
    bool m_stacked = false;
};
