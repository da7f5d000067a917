#pragma once

#include "ui/planner/shared/display_units.h"

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class BoxProblem;
class QLabel;
class QLineEdit;

// An input box for a group of nozzles by their ratings at 100 psi, in the
// planner's flow unit: "3", "1.5 + 1.5" or "1.5 1.5". A text that is not a
// list of ratings above zero is marked in the box, as a NumberField marks
// its number.
//
// The ratings the planner writes (a stored group, the plan's pick, another
// unit) stay exact behind the rounded text; going back to a unit the user
// typed in brings back the text as typed.
class RatingsField : public QWidget {
    Q_OBJECT
public:
    explicit RatingsField(const QString &name, QWidget *parent = nullptr);

    QLineEdit *Box() const { return m_box; }
    // What is wrong with the text; empty while it is usable.
    QString Problem() const;
    QString Unit() const;

    // The ratings in gph, in the order typed; empty for an empty box; none
    // while the box is marked.
    std::optional<std::vector<double>> RatingsGph() const { return m_ratings; }

    void SetRatings(const std::vector<double> &ratingsGph);
    void SetUnits(const DisplayUnits &units);

signals:
    // The user changed the text.
    void Edited();

private:
    void Show(const QString &text, std::optional<std::vector<double>> exact);
    void Check();

    DisplayUnits m_units;
    QLineEdit *m_box;
    QLabel *m_unit;
    BoxProblem *m_problem;
    std::optional<std::vector<double>> m_ratings;
    QString m_writtenText;
    std::optional<std::vector<double>> m_writtenRatings;
    std::map<QString, QString> m_typed;
};
