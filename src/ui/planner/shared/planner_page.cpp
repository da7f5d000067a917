/*
 * Builds the frame that every planner tab shares: three columns (inputs, answers, plot) placed in
 * a ReflowColumns inside a scroll area, plus a collapsed "How this is computed" expander.
 * Subclasses fill the columns through the layouts this constructor keeps. They call AddExplanation
 * once their answers are all in, so the expander sits last under them.
 */
#include "ui/planner/shared/planner_page.h"

#include "ui/planner/shared/text_label.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/shared/reflow_columns.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the row places. As stack places the constructor passes 1, 0 and 2, so when stacked the
// answers come first, then the inputs, then the plot.
enum Place { Inputs, Answers, PlotPlace };

// Returns a new column widget with no margins and hands its vertical layout back through the
// reference, so the constructor keeps that layout as the column's slot.
QWidget *Column(QVBoxLayout *&layout)
{
    auto *column = new QWidget;
    layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

PlannerPage::PlannerPage(const QString &name, QString title, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_explain(new QToolButton)
    , m_explanation(TextLabel(nullptr))
    , m_plot(new LinePlot)
{
    setObjectName(name);
    QWidget *inputs = Column(m_inputs);
    QWidget *answers = Column(m_answers);
    QWidget *plot = Column(m_plotColumn);
    m_plotColumn->addWidget(m_plot, 1);
    // Holds the answers about fifty average characters wide. That width also counts in the sum at
    // which ReflowColumns stacks the parts.
    answers->setMinimumWidth(answers->fontMetrics().averageCharWidth() * 50);
    m_plot->setObjectName(name + QStringLiteral("Plot"));

    m_explain->setObjectName(QStringLiteral("howComputed"));
    m_explain->setText(QStringLiteral("How this is computed"));
    m_explain->setCheckable(true);
    m_explain->setArrowType(Qt::RightArrow);
    m_explain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_explain->setAutoRaise(true);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->hide();
    // The expander starts closed, with its arrow pointing right and the explanation hidden; each
    // toggle swaps the arrow and shows or hides the text.
    connect(m_explain, &QToolButton::toggled, this, [this](bool open) {
        m_explain->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_explanation->setVisible(open);
    });

    auto *columns = new ReflowColumns;
    columns->AddPart(inputs, Inputs, 1, 0);
    columns->AddPart(answers, Answers, 0, 0);
    // Only the plot has row stretch, so side by side it takes the width that is left.
    columns->AddPart(plot, PlotPlace, 2, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(columns);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the boxes in it
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(scroll);
    // A box reached by its access key, on a page that scrolls, comes into
    // sight before the user types into it.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
}

void PlannerPage::AddExplanation()
{
    // The stretch pushes the expander and its text to the foot of the answers column, below
    // everything added before this call.
    m_answers->addStretch();
    m_answers->addWidget(m_explain, 0, Qt::AlignLeft);
    m_answers->addWidget(m_explanation);
}
