/*
 * An input box for one number with its unit label. Every text change, whether typed or set, runs
 * Check: it parses the text, applies the need and the rules, and shows any problem through
 * BoxProblem. The number is kept in Value only when there is no problem. Text set by code goes
 * through Show, which marks the write as not typed and may keep the exact value behind a rounded
 * text. Typed text is remembered per unit, so converting back to a unit restores it.
 */
#include "ui/planner/shared/number_field.h"

#include "calc/number_text.h"
#include "ui/planner/shared/box_problem.h"
#include "ui/planner/shared/display_units.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// "Not a number", and the locale's decimal separator when the text would be
// a number with it in place of the other one.
QString NotANumber(const QString &text)
{
    const QString hint = DecimalSeparatorHint(text);
    return hint.isEmpty() ? QStringLiteral("Not a number") : QStringLiteral("Not a number: ") + hint;
}

} // namespace

QString DecimalSeparatorHint(const QString &text)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString other = point == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
    QString mended = text;
    mended.replace(other, point);
    // With a comma locale, "3.5" is mended to "3,5"; if that parses and the original held a dot,
    // the hint names the comma.
    if (text.contains(other) && IsNumber(mended, locale))
        return QStringLiteral("the decimal separator here is \"%1\"").arg(point);
    return {};
}

NumberField::NumberField(const QString &name, Need need, InputRule rule, QWidget *parent)
    : QWidget(parent)
    , m_need(need)
    , m_box(new QLineEdit(this))
    , m_unit(new QLabel(this))
    , m_problem(new BoxProblem(m_box))
{
    if (rule)
        m_rules.push_back(std::move(rule));
    m_box->setAccessibleName(name);
    // Room for the numbers people type, not the line edit's usual width.
    m_box->setMinimumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    m_box->setMaximumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")));
    LayOutBox(*this, m_box, m_unit);

    // Typing forgets texts remembered for other units and keeps this text for the current unit.
    // Writes by code, flagged by m_writing, leave that memory alone.
    connect(m_box, &QLineEdit::textChanged, this, [this] {
        if (!m_writing) {
            m_typed.clear();
            m_typed[Unit()] = m_box->text();
        }
        Check();
        emit Edited();
    });
    Check();
}

void NumberField::AddRule(InputRule rule)
{
    m_rules.push_back(std::move(rule));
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
    return m_problem->IsShown();
}

QString NumberField::Problem() const
{
    return m_problem->Text();
}

void NumberField::SetValue(std::optional<double> value, int digits)
{
    const QString text = value ? BoxText(*value, QLocale(), digits) : QString();
    m_typed.clear();
    if (value)
        m_typed[Unit()] = text;
    // With fewer digits than BoxDigits the text may be rounded, so no exact value is kept, and
    // Check reads the number back from the text.
    Show(text, digits < BoxDigits ? std::nullopt : value);
}

void NumberField::SetRounded(double value, int decimals)
{
    m_typed.clear();
    // The rounded text stands for the exact value: 3.14159 at 2 decimals shows "3.14", while Value
    // stays 3.14159 until the text is edited.
    Show(NumberText(value, decimals, QLocale()), value);
}

void NumberField::SetReadable(double value, int decimals)
{
    m_typed.clear();
    Show(NumberText(value, decimals, QLocale(), true), value);
}

void NumberField::ConvertTo(const QString &unit, const std::function<double(double)> &convert, int decimals)
{
    const std::optional<double> value = m_value;
    SetUnit(unit);
    // Text typed in this unit comes back as typed and is read again from the text.
    if (const auto typed = m_typed.find(unit); typed != m_typed.end()) {
        Show(typed->second, std::nullopt);
        return;
    }
    // An empty or invalid box keeps its text, and only its unit label changes.
    if (!value)
        return;
    const double converted = convert(*value);
    Show(NumberText(converted, decimals, QLocale(), true), converted);
}

void NumberField::Show(const QString &text, std::optional<double> exact)
{
    m_writtenText = text;
    m_writtenValue = exact;
    m_writing = true;
    // setText emits textChanged only on a change, so an unchanged text is checked and announced
    // here; that way listeners still see the new exact value.
    if (m_box->text() == text) {
        Check();
        emit Edited();
    } else {
        m_box->setText(text);
    }
    m_writing = false;
}

void NumberField::Recheck()
{
    Check();
}

QString NumberField::RuleProblem(double value) const
{
    for (const InputRule &rule : m_rules)
        if (QString problem = rule(value); !problem.isEmpty())
            return problem;
    return {};
}

void NumberField::Check()
{
    const QString text = m_box->text();
    QString problem;
    // Value is cleared first, so every path that finds a problem, and an empty optional box,
    // leaves it empty.
    m_value.reset();
    if (IsEmpty()) {
        if (m_need == Need::Required)
            problem = QStringLiteral("Type a number");
    } else if (!IsNumber(text)) {
        problem = NotANumber(text);
    } else if (const double value = text == m_writtenText && m_writtenValue ? *m_writtenValue : ToDouble(text);
               !std::isfinite(value)) {
        problem = QStringLiteral("Too large");
    } else {
        // The first rule that reports a problem decides, and later rules are not asked.
        problem = RuleProblem(value);
        if (problem.isEmpty())
            m_value = value;
    }
    m_problem->Show(problem);
}

void LayOutBox(QWidget &field, QLineEdit *box, QLabel *unit)
{
    auto *layout = new QHBoxLayout(&field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(unit);
    // Focusing the field, as a form label's buddy does, moves the keyboard focus into the box.
    field.setFocusProxy(box);
}

void AddNumberRow(QFormLayout &form, const QString &caption, NumberField *field)
{
    form.addRow(caption, field);
    // The row's own buddy would be the field, which takes no focus itself.
    if (auto *label = qobject_cast<QLabel *>(form.labelForField(field)))
        label->setBuddy(field->Box());
}
