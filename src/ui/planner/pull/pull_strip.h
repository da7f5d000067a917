#pragma once

#include "pull/session_pulls.h"

#include <QWidget>

#include <optional>
#include <vector>

// Where the pulls lie in the whole log: a thin bar the width of the plot,
// each pull a block along it by its rows, the one shown filled.
class PullStrip : public QWidget {
    Q_OBJECT
public:
    explicit PullStrip(QWidget *parent = nullptr);

    // rows: the whole log's; shown: an index into pulls, none for the whole log.
    void SetPulls(std::size_t rows, std::vector<RowSpan> pulls, std::optional<std::size_t> shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::size_t m_rows = 0;
    std::vector<RowSpan> m_pulls;
    std::optional<std::size_t> m_shown;
};
