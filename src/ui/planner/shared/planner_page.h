#pragma once

#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/paper_grid.h"
#include "setup/planner_settings.h"
#include "ui/planner/shared/shared_figures.h"

#include <QStringList>
#include <QWidget>

class LinePlot;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ReflowColumns;

// One tab of the planner: its own inputs, its answers and a plot that takes
// the room left, with its explanations behind a "How this is computed"
// expander. Side by side on a wide window; on a narrow one the answers come
// first. Every page works from the shared inputs and what the pages before
// it worked out (SharedFigures); a new section of the planner is one more
// page.
class PlannerPage : public QWidget {
    Q_OBJECT
public:
    // `name` is the page's object name, and the name the settings remember
    // the tab by.
    PlannerPage(const QString &name, QString title, QWidget *parent = nullptr);

    // The tab's text, with its access key.
    QString Title() const { return m_title; }

    virtual void Fill(const PlannerSettings &settings) = 0;
    virtual void Gather(PlannerSettings &settings) const = 0;
    // Converts the page's own boxes to new units.
    virtual void SetUnits(const DisplayUnits &units) = 0;
    // Shows the page's answers; may add to the figures for the pages after it.
    virtual void Update(SharedFigures &figures) = 0;
    // Once every page has updated: a page may show what later pages found.
    virtual void Settle(const SharedFigures & /*figures*/) {}
    // Where the page's lines go: paper gets no hints about the screen.
    enum class TextFor { Clipboard, Paper };
    // The page as plain lines, for the clipboard and the printed plan.
    virtual QStringList TextLines(TextFor use) const = 0;
    // Rows of figures the printout lists after the page's plot; none by
    // default.
    virtual PaperGrid RowsOnPaper() const { return {}; }

    LinePlot *Plot() const { return m_plot; }
    // A warning for every tab to show, or nothing.
    QString Warning() const { return m_warning; }
    QToolButton *ExplanationButton() const { return m_explain; }
    QLabel *Explanation() const { return m_explanation; }

signals:
    void Edited();

protected:
    // Where the page's own inputs and its answers go.
    QVBoxLayout *InputsColumn() const { return m_inputs; }
    QVBoxLayout *AnswersColumn() const { return m_answers; }
    // The plot's place: what goes under the plot is added here.
    QVBoxLayout *PlotColumn() const { return m_plotColumn; }
    // Puts the "How this is computed" expander under the answers, once they
    // are all in; the page sets its text with Explanation().
    void AddExplanation();
    void SetWarning(const QString &warning) { m_warning = warning; }

private:
    QString m_title;
    QString m_warning;
    QVBoxLayout *m_inputs = nullptr;
    QVBoxLayout *m_answers = nullptr;
    QVBoxLayout *m_plotColumn = nullptr;
    QToolButton *m_explain;
    QLabel *m_explanation;
    LinePlot *m_plot;
};
