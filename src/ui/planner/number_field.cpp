/*
 * A number entry built from a line edit, a unit label beside it and a bold hint below it that
 * names why the text is refused. Each text change re-checks the box before emitting Edited, so
 * listeners already read the updated Value(). Value holds a number only when the text parses, is
 * finite and the field's rule returns an empty problem. The rule functions at the end return an
 * empty string for an accepted value, else the message shown.
 */
#include "number_field.h"

#include "../../calc/number_text.h"
#include "display_units.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

NumberField::NumberField(const QString &name, Need need, Rule rule, QWidget *parent)
    : QWidget(parent)
    , m_need(need)
    , m_rule(std::move(rule))
    , m_box(new QLineEdit(this))
    , m_unit(new QLabel(this))
    , m_hint(new QLabel(this))
{
    m_box->setAccessibleName(name);
    // Wide enough for ten zeros in the box's own font, so usual values fit without scrolling.
    m_box->setMinimumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    QFont hintFont = m_hint->font();
    hintFont.setBold(true);
    m_hint->setFont(hintFont);
    m_hint->setVisible(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(1);
    layout->addWidget(m_box, 0, 0);
    layout->addWidget(m_unit, 0, 1);
    layout->addWidget(m_hint, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setFocusProxy(m_box);

    connect(m_box, &QLineEdit::textChanged, this, [this] {
        Check();
        emit Edited();
    });
    // Checked once here so an empty required field shows "Type a number" before any typing.
    Check();
}

void NumberField::SetUnit(const QString &unit)
{
    m_unit->setText(unit);
}

QString NumberField::Unit() const
{
    return m_unit->text();
}

void NumberField::SetNeed(Need need)
{
    m_need = need;
    Check();
}

std::optional<double> NumberField::Value() const
{
    return m_value;
}

bool NumberField::IsEmpty() const
{
    return m_box->text().trimmed().isEmpty();
}

bool NumberField::IsMarked() const
{
    // Checks visibility relative to this widget, so a field counts as marked even while its window
    // is hidden.
    return m_hint->isVisibleTo(this);
}

void NumberField::SetValue(std::optional<double> value)
{
    // An empty optional clears the box; a changed text fires textChanged, which re-checks and
    // emits Edited.
    m_box->setText(value ? BoxText(*value, QLocale()) : QString());
}

void NumberField::Check()
{
    const QString text = m_box->text();
    QString problem;
    // Cleared first, so any problem, or an empty optional field, leaves Value empty.
    m_value.reset();
    if (IsEmpty()) {
        if (m_need == Need::Required)
            problem = QStringLiteral("Type a number");
    } else if (!IsNumber(text)) {
        problem = QStringLiteral("Not a number");
    } else if (const double value = ToDouble(text); !std::isfinite(value)) {
        problem = QStringLiteral("Too large");
    } else {
        problem = m_rule(value);
        if (problem.isEmpty())
            m_value = value;
    }
    m_hint->setText(problem);
    m_hint->setVisible(!problem.isEmpty());
    m_box->setToolTip(problem);
    m_box->setAccessibleDescription(problem);
}

void AddNumberRow(QFormLayout &form, const QString &caption, NumberField *field)
{
    form.addRow(caption, field);
    // The row's own buddy would be the field, which takes no focus itself.
    if (auto *label = qobject_cast<QLabel *>(form.labelForField(field)))
        label->setBuddy(field->Box());
}

QString AboveZero(double value)
{
    return value > 0 ? QString() : QStringLiteral("Must be above zero");
}

QString NotBelowZero(double value)
{
    return value >= 0 ? QString() : QStringLiteral("Must not be below zero");
}

QString ZeroToHundred(double value)
{
    return value >= 0 && value <= 100 ? QString() : QStringLiteral("Must be 0 to 100");
}

QString AnyNumber(double)
{
    return {};
}
