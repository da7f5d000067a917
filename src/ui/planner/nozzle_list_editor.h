#pragma once

#include "display_units.h"

#include <QWidget>

#include <optional>
#include <vector>

class NumberField;
class QComboBox;
class QListWidget;
class QPushButton;

// The nozzle sizes the user can buy. A size is added by its rating at
// 100 psi, or as sellers often label it: a flow in mL/min at a test pressure.
class NozzleListEditor : public QWidget {
    Q_OBJECT
public:
    explicit NozzleListEditor(QWidget *parent = nullptr);

    // Ratings in gph at 100 psi, smallest first.
    std::vector<double> RatingsGph() const { return m_ratings; }
    void SetRatingsGph(std::vector<double> ratings);
    void SetUnits(const DisplayUnits &units);

    QListWidget *List() const { return m_list; }
    NumberField *NewSize() const { return m_newSize; }
    QComboBox *NewSizeUnit() const { return m_newSizeUnit; }
    NumberField *TestPressure() const { return m_testPressure; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *ResetButton() const { return m_reset; }

signals:
    void Changed();

private:
    // The rating the add form describes, when it describes one.
    std::optional<double> NewRatingGph() const;
    void Add();
    void RemoveSelected();
    void ShowList();
    void FollowSizeUnit();

    std::vector<double> m_ratings;
    DisplayUnits m_units;
    QListWidget *m_list;
    NumberField *m_newSize;
    QComboBox *m_newSizeUnit;
    NumberField *m_testPressure;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_reset;
};
