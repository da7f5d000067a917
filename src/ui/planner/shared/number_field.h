#pragma once

#include "ui/planner/shared/display_units.h"
#include "setup/input_rules.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class BoxProblem;
class QFormLayout;
class QLabel;
class QLineEdit;

// An input box for one number with its unit beside it. A text that is not a
// usable number is marked in the box, its problem shown as the box's tooltip
// and in the window's status area (BoxProblem); nothing else interrupts the
// typing, and nothing moves.
//
// A value the planner writes into the box (a stored setting, a conversion
// to another unit) stays exact behind the rounded text shown, until the user
// edits it; and going back to a unit the user typed in brings back the text
// as typed.
class NumberField : public QWidget {
    Q_OBJECT
public:
    // An optional box may be left empty; a required one asks for a number.
    enum class Need { Required, Optional };

    NumberField(const QString &name, Need need, InputRule rule = {}, QWidget *parent = nullptr);

    // One more check of the number, after those given before.
    void AddRule(InputRule rule);
    // Checks the number again, for a rule that also reads another box.
    void Recheck();

    QLineEdit *Box() const { return m_box; }
    // What is wrong with the text; empty while it is usable.
    QString Problem() const;

    void SetUnit(const QString &unit);
    QString Unit() const;
    void SetNeed(Need need);

    // The number typed, or none when the box is empty or marked.
    std::optional<double> Value() const;
    bool IsEmpty() const;
    bool IsMarked() const;

    // Shows a value, in the unit shown, with as many digits as it takes to
    // read back the same (up to `digits`; with fewer, the text shown is the
    // value); going back to this unit later shows it again.
    void SetValue(std::optional<double> value, int digits = BoxDigits);

    // Shows a value rounded to `decimals`, trailing zeros kept ("20.90"),
    // with the exact value behind the text until the user edits it.
    void SetRounded(double value, int decimals);

    // Shows a stored or converted value as the boxes show numbers: no more
    // than `decimals`, trailing zeros dropped ("20.9", "5"), the exact
    // value behind the text until the user edits it.
    void SetReadable(double value, int decimals);

    // Shows the value in another unit: the text the user typed in that unit
    // when the value has not changed since, else the converted value rounded
    // to `decimals`, trailing zeros dropped.
    void ConvertTo(const QString &unit, const std::function<double(double)> &convert, int decimals);

signals:
    void Edited();

private:
    void Show(const QString &text, std::optional<double> exact);
    void Check();
    QString RuleProblem(double value) const;

    Need m_need;
    std::vector<InputRule> m_rules;
    QLineEdit *m_box;
    QLabel *m_unit;
    BoxProblem *m_problem;
    std::optional<double> m_value;
    // The value behind a text the planner wrote, while the box shows it.
    QString m_writtenText;
    std::optional<double> m_writtenValue;
    bool m_writing = false;
    // What the user typed, by the unit it was typed in.
    std::map<QString, QString> m_typed;
};

// "the decimal separator here is \",\"" when the text, not a number in the
// user's locale, would be one with the locale's separator in place of the
// other; otherwise nothing.
QString DecimalSeparatorHint(const QString &text);

// Lays out an input field: its box with the unit beside it; the box takes
// the field's focus.
void LayOutBox(QWidget &field, QLineEdit *box, QLabel *unit);

// Adds a row of the caption and the field; the caption's access key puts the
// keyboard focus in the field's box.
void AddNumberRow(QFormLayout &form, const QString &caption, NumberField *field);
