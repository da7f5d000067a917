/*
 * Parses and shows a group of nozzle ratings. User edits go through Check, which splits the text
 * on plus signs and whitespace, checks each part, and converts it to gph. Text the planner wrote
 * through Show keeps its exact ratings for as long as the box still holds that text. m_typed keeps
 * the user's text by unit label, so SetUnits brings it back, or else shows the current ratings
 * converted.
 */
#include "ui/planner/shared/ratings_field.h"

#include "calc/number_text.h"
#include "ui/planner/shared/box_problem.h"
#include "ui/planner/shared/number_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

// What is wrong with one rating as typed, or nothing.
QString Problem(const QString &text, const QLocale &locale, double &rating)
{
    // A text that is not a number gets the locale's decimal separator hint appended, when there is
    // one.
    if (!IsNumber(text, locale)) {
        const QString hint = DecimalSeparatorHint(text);
        return QStringLiteral("\"%1\" is not a number").arg(text) + (hint.isEmpty() ? QString() : QStringLiteral(": ") + hint);
    }
    rating = ToDouble(text, locale);
    if (!std::isfinite(rating))
        return QStringLiteral("\"%1\" is too large").arg(text);
    // Zero and negative ratings fail here; the caller uses `rating` only when this returns empty.
    if (!(rating > 0))
        return QStringLiteral("Ratings must be above zero");
    return {};
}

} // namespace

RatingsField::RatingsField(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
    , m_unit(new QLabel(this))
    , m_problem(new BoxProblem(m_box))
{
    m_box->setAccessibleName(name);
    m_box->setMinimumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    LayOutBox(*this, m_box, m_unit);
    connect(m_box, &QLineEdit::textEdited, this, [this] {
        // An edit drops the texts typed in other units, since they no longer match the value; only
        // this unit's text can come back.
        m_typed.clear();
        m_typed[Unit()] = m_box->text();
        Check();
        emit Edited();
    });
    // Runs with the default units so that the unit label is filled from the start.
    SetUnits(m_units);
}

QString RatingsField::Unit() const
{
    return PlainText(FlowUnitName(m_units.Flow) + QLatin1Char(' ') + RatingPressureText(m_units));
}

void RatingsField::SetRatings(const std::vector<double> &ratingsGph)
{
    const QString text = RatingNumbers(ratingsGph, m_units);
    m_typed.clear();
    Show(text, ratingsGph);
}

void RatingsField::SetUnits(const DisplayUnits &units)
{
    // Copied first, because the Show below calls Check, which resets m_ratings.
    const std::optional<std::vector<double>> ratings = m_ratings;
    m_units = units;
    m_unit->setText(Unit());
    // Text the user typed in this unit comes back as typed and is parsed again, with no exact
    // ratings behind it.
    if (const auto typed = m_typed.find(Unit()); typed != m_typed.end())
        return Show(typed->second, std::nullopt);
    if (ratings)
        Show(RatingNumbers(*ratings, m_units), ratings);
}

void RatingsField::Show(const QString &text, std::optional<std::vector<double>> exact)
{
    m_writtenText = text;
    m_writtenRatings = std::move(exact);
    m_box->setText(text);
    Check();
}

void RatingsField::Check()
{
    const QString text = m_box->text();
    QString problem;
    m_ratings.reset();
    // Written text that still stands skips parsing, so the rounding in the text shown never alters
    // the stored ratings.
    if (text == m_writtenText && m_writtenRatings) {
        m_ratings = m_writtenRatings;
    } else {
        static const QRegularExpression separators(QStringLiteral("[+\\s]+"));
        std::vector<double> ratings;
        // Empty parts are skipped, so an empty box gives an empty list rather than a problem; "1.5
        // + 1.5" splits into two parts.
        for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
            double rating = 0;
            problem = ::Problem(part, m_units.Locale, rating);
            // The first bad part stops the loop. Its problem is shown, and m_ratings stays none.
            if (!problem.isEmpty())
                break;
            ratings.push_back(FlowToGph(rating, m_units.Flow));
        }
        if (problem.isEmpty())
            m_ratings = std::move(ratings);
    }
    m_problem->Show(problem);
}

QString RatingsField::Problem() const
{
    return m_problem->Text();
}
