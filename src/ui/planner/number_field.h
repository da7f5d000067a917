#pragma once

#include <QLocale>
#include <QWidget>

#include <functional>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;

// An input box for one number with its unit beside it. A text that is not a
// usable number is marked at the box with a short hint under it; nothing
// else interrupts the typing.
class NumberField : public QWidget {
    Q_OBJECT
public:
    // Says what is wrong with a number ("Must be above zero"), or nothing.
    using Rule = std::function<QString(double)>;

    // An optional box may be left empty; a required one asks for a number.
    enum class Need { Required, Optional };

    NumberField(const QString &name, Need need, Rule rule, QWidget *parent = nullptr);

    QLineEdit *Box() const { return m_box; }
    QLabel *Hint() const { return m_hint; }

    void SetUnit(const QString &unit);
    QString Unit() const;
    void SetNeed(Need need);

    // The number typed, or none when the box is empty or marked.
    std::optional<double> Value() const;
    bool IsEmpty() const;
    bool IsMarked() const;

    void SetValue(std::optional<double> value);

signals:
    void Edited();

private:
    void Check();

    Need m_need;
    Rule m_rule;
    QLineEdit *m_box;
    QLabel *m_unit;
    QLabel *m_hint;
    std::optional<double> m_value;
};

// Adds a row of the caption and the field; the caption's access key puts the
// keyboard focus in the field's box.
void AddNumberRow(QFormLayout &form, const QString &caption, NumberField *field);

// Rules the planner's boxes share.
QString AboveZero(double value);
QString NotBelowZero(double value);
QString ZeroToHundred(double value);
QString AnyNumber(double value);
