#pragma once

#include "ui/planner/shared/display_units.h"
#include "setup/nozzle_sizes.h"

#include <QWidget>

#include <optional>
#include <vector>

class NozzleSizesModel;
class NumberField;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;

// The nozzle sizes the user can buy. A size is added by its rating at
// 100 psi, or as sellers often label it: a flow in mL/min at a test
// pressure; either way it keeps the label it was entered by. Delete removes
// the sizes selected; every change to the list can be undone.
class NozzleListEditor : public QWidget {
    Q_OBJECT
public:
    explicit NozzleListEditor(QWidget *parent = nullptr);
    ~NozzleListEditor() override;

    // Smallest first.
    const std::vector<NozzleSize> &Sizes() const { return m_sizes; }
    std::vector<double> RatingsGph() const { return RatingsOf(m_sizes); }
    // Shows a list as it was stored: nothing to undo.
    void SetSizes(std::vector<NozzleSize> sizes);
    void SetUnits(const DisplayUnits &units);

    // The label of the size of this rating, or its rating in the units shown.
    QString SizeText(double ratingGph) const;

    QListView *List() const { return m_list; }
    NumberField *NewSize() const { return m_newSize; }
    QComboBox *NewSizeUnit() const { return m_newSizeUnit; }
    NumberField *TestPressure() const { return m_testPressure; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *ResetButton() const { return m_reset; }
    QPushButton *UndoButton() const { return m_undo; }
    QLabel *Message() const { return m_message; }

signals:
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The size the add form describes, when it describes one.
    std::optional<NozzleSize> NewNozzleSize() const;
    void Add();
    void RemoveSelected();
    void Reset();
    void Undo();
    // Keeps the list before a change so that it can come back.
    void Change(std::vector<NozzleSize> sizes, const QString &message);
    void ShowSizes(std::vector<NozzleSize> sizes);
    void FollowSizeUnit();

    std::vector<NozzleSize> m_sizes;
    std::vector<std::vector<NozzleSize>> m_undoable;
    DisplayUnits m_units;
    NozzleSizesModel *m_model;
    QListView *m_list;
    NumberField *m_newSize;
    QComboBox *m_newSizeUnit;
    NumberField *m_testPressure;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_reset;
    QPushButton *m_undo;
    QLabel *m_message;
};
