/*
 * Edits the list of nozzle sizes a user can buy. The constructor builds a list view over a
 * NozzleSizesModel, an add form (a size box, a unit combo and a test-pressure box) and buttons to
 * add, remove, reset and undo. Add, RemoveSelected and Reset all go through Change, which pushes
 * the previous list onto a bounded undo stack, shows the new list and emits Changed. SetSizes
 * instead clears that stack. The model holds a pointer to m_sizes, so after m_sizes is replaced
 * the model is re-shown through ShowSizes.
 */
#include "ui/planner/plan/nozzle_list_editor.h"

#include "ui/access_keys.h"

#include "ui/planner/shared/calm_combo_box.h"
#include "ui/planner/plan/nozzle_sizes_model.h"
#include "ui/planner/shared/number_field.h"
#include "plan/nozzle_plan.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// Indexes of the unit combo's two items, in the order the constructor adds them.
enum SizeUnit { RatingAt100Psi, MlPerMinAt };

// How many changes of the list can be undone.
constexpr std::size_t UndoSteps = 20;

// Example: a count of 1 gives "1 size", and a count of 3 gives "3 sizes".
QString SizesText(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 size") : QStringLiteral("%1 sizes").arg(count);
}

} // namespace

NozzleListEditor::NozzleListEditor(QWidget *parent)
    : QWidget(parent)
    , m_model(new NozzleSizesModel(this))
    , m_list(new QListView(this))
    , m_newSize(new NumberField(QStringLiteral("New size"), NumberField::Need::Optional, AboveZero, this))
    , m_newSizeUnit(new CalmComboBox(this))
    , m_testPressure(new NumberField(QStringLiteral("Test pressure"), NumberField::Need::Optional, AboveZero, this))
    , m_add(new QPushButton(QStringLiteral("&Add"), this))
    , m_remove(new QPushButton(QStringLiteral("&Remove"), this))
    , m_reset(new QPushButton(QStringLiteral("Reset to &defaults"), this))
    , m_undo(new QPushButton(QStringLiteral("Undo"), this))
    , m_message(new QLabel(this))
{
    m_list->setObjectName(QStringLiteral("nozzleList"));
    m_list->setModel(m_model);
    m_list->setAccessibleName(QStringLiteral("Nozzle sizes"));
    // Extended selection lets Remove take several sizes at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 4);
    // The filter sets a first current row on focus and turns the Delete key into RemoveSelected.
    m_list->installEventFilter(this);
    m_newSizeUnit->setAccessibleName(QStringLiteral("Unit of the new size"));
    // The first item starts empty. SetUnits gives it its text, because that text names the flow
    // unit shown.
    m_newSizeUnit->addItems({QString(), QStringLiteral("mL/min (cc/min) at")});
    m_newSize->setObjectName(QStringLiteral("newSize"));
    m_newSizeUnit->setObjectName(QStringLiteral("newSizeUnit"));
    m_testPressure->setObjectName(QStringLiteral("testPressure"));
    m_undo->setObjectName(QStringLiteral("undo"));
    m_undo->setToolTip(QStringLiteral("Bring back the list as it was before its last change (Ctrl+Z)"));
    m_reset->setToolTip(QStringLiteral("Put back the sizes most sellers stock"));
    m_message->setObjectName(QStringLiteral("listMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    auto *accessKeys = new AccessKeys(*this);
    // Auto-default is off, so a focused button never becomes the default button if the editor sits
    // in a dialog.
    for (QPushButton *button : {m_add, m_remove, m_reset}) {
        button->setAutoDefault(false);
        accessKeys->AddButton(*button);
    }
    // Undo gets no access key; it is reached by the Ctrl+Z shortcut set below.
    m_undo->setAutoDefault(false);

    auto *caption = new QLabel(QStringLiteral("Nozzle si&zes you can buy:"), this);
    caption->setBuddy(m_list);
    auto *sizeLabel = new QLabel(QStringLiteral("Ne&w size:"), this);
    sizeLabel->setBuddy(m_newSize->Box());

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption, 0, 0, 1, 3);
    layout->addWidget(m_list, 1, 0, 1, 3);
    layout->addWidget(sizeLabel, 2, 0);
    layout->addWidget(m_newSize, 2, 1);
    layout->addWidget(m_newSizeUnit, 2, 2);
    layout->addWidget(m_testPressure, 3, 1);
    layout->addWidget(m_add, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addWidget(m_reset);
    buttons->addWidget(m_undo);
    buttons->addStretch();
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->addWidget(m_message, 5, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    setTabOrder(m_list, m_newSize->Box());
    setTabOrder(m_newSize->Box(), m_newSizeUnit);
    setTabOrder(m_newSizeUnit, m_testPressure->Box());
    setTabOrder(m_testPressure->Box(), m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_reset);
    setTabOrder(m_reset, m_undo);

    auto *undoKeys = new QShortcut(QKeySequence::Undo, this);
    // Ctrl+Z acts only while focus is in this editor or one of its children.
    undoKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKeys, &QShortcut::activated, this, &NozzleListEditor::Undo);
    connect(m_add, &QPushButton::clicked, this, &NozzleListEditor::Add);
    // Enter in either box acts like the Add button. Add returns early when the form describes no
    // size.
    connect(m_newSize->Box(), &QLineEdit::returnPressed, this, &NozzleListEditor::Add);
    connect(m_testPressure->Box(), &QLineEdit::returnPressed, this, &NozzleListEditor::Add);
    connect(m_remove, &QPushButton::clicked, this, &NozzleListEditor::RemoveSelected);
    connect(m_reset, &QPushButton::clicked, this, &NozzleListEditor::Reset);
    connect(m_undo, &QPushButton::clicked, this, &NozzleListEditor::Undo);
    connect(m_newSizeUnit, &QComboBox::currentIndexChanged, this, &NozzleListEditor::FollowSizeUnit);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_remove->setEnabled(m_list->selectionModel()->hasSelection()); });
    for (NumberField *field : {m_newSize, m_testPressure})
        connect(field, &NumberField::Edited, this, [this] { m_add->setEnabled(NewNozzleSize().has_value()); });
    // SetUnits names the first unit item and the test pressure unit. FollowSizeUnit then sets up
    // the test pressure box for the item chosen.
    SetUnits(m_units);
    FollowSizeUnit();
    m_remove->setEnabled(false);
    m_undo->setEnabled(false);
}

NozzleListEditor::~NozzleListEditor() = default;

// A stored list passes through UsableSizes here, just as an added size does in Add.
void NozzleListEditor::SetSizes(std::vector<NozzleSize> sizes)
{
    m_undoable.clear();
    m_undo->setEnabled(false);
    ShowSizes(UsableSizes(std::move(sizes)));
}

void NozzleListEditor::ShowSizes(std::vector<NozzleSize> sizes)
{
    m_sizes = std::move(sizes);
    // The model is given the address of m_sizes and reset, so the view reads the new vector.
    m_model->Show(&m_sizes, m_units);
    m_remove->setEnabled(false);
}

void NozzleListEditor::SetUnits(const DisplayUnits &units)
{
    m_units = units;
    // This item names the shown flow unit and the rating pressure, so its text is rebuilt on every
    // unit change.
    m_newSizeUnit->setItemText(RatingAt100Psi, FlowUnitName(units.Flow) + QLatin1Char(' ')
                                                   + PlainText(RatingPressureText(units)));
    m_testPressure->SetUnit(PressureUnitName(units.Pressure));
    // The model is re-shown so rows named by their rating use the new units.
    m_model->Show(&m_sizes, m_units);
}

QString NozzleListEditor::SizeText(double ratingGph) const
{
    // A size in the list that has a label is named by that label. A size without one, and any
    // rating not in the list, falls back to its rating text.
    if (const NozzleSize *size = SameSize(m_sizes, ratingGph); size && !size->Label.isEmpty())
        return size->Label;
    return RatingsText({ratingGph}, m_units);
}

bool NozzleListEditor::eventFilter(QObject *watched, QEvent *event)
{
    // When the list gets focus with no current row, row 0 becomes current, so keyboard moves start
    // from the top.
    if (watched == m_list && event->type() == QEvent::FocusIn && m_model->rowCount() > 0
        && !m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_model->index(0));
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        // Delete is consumed so the view does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NozzleListEditor::FollowSizeUnit()
{
    // The test pressure is used only with the mL/min item. There the box is enabled and required;
    // otherwise it is disabled and optional.
    const bool labelled = m_newSizeUnit->currentIndex() == MlPerMinAt;
    m_testPressure->setEnabled(labelled);
    m_testPressure->SetNeed(labelled ? NumberField::Need::Required : NumberField::Need::Optional);
    // Rechecked here because the test pressure box's need has just changed.
    m_add->setEnabled(NewNozzleSize().has_value());
}

std::optional<NozzleSize> NozzleListEditor::NewNozzleSize() const
{
    const auto size = m_newSize->Value();
    if (!size)
        return std::nullopt;
    // The label is built from the typed text rather than the parsed number, so it keeps the
    // wording used.
    const QString typed = m_newSize->Box()->text().trimmed();
    if (m_newSizeUnit->currentIndex() != MlPerMinAt)
        return NozzleSize{FlowToGph(*size, m_units.Flow),
                          WithUnit(typed, FlowUnitName(m_units.Flow)) + QLatin1Char(' ')
                              + RatingPressureText(m_units)};
    // An mL/min size also needs a usable test pressure; without one the form describes no size.
    const auto testPressure = m_testPressure->Value();
    if (!testPressure)
        return std::nullopt;
    // The rating comes from the mL/min flow and the test pressure converted to psi. The label
    // joins both typed texts, each with its unit, around " @ ".
    return NozzleSize{RatingFromMlPerMin(*size, PressureToPsi(*testPressure, m_units.Pressure)),
                      WithUnit(typed, QStringLiteral("mL/min")) + QStringLiteral(" @ ")
                          + WithUnit(m_testPressure->Box()->text().trimmed(), PressureUnitName(m_units.Pressure))};
}

void NozzleListEditor::Add()
{
    const auto size = NewNozzleSize();
    if (!size)
        return;
    // A size that SameSize matches with one already listed is refused, with a message naming the
    // size that is kept.
    if (const NozzleSize *same = SameSize(m_sizes, size->RatingGph)) {
        m_message->setText(QStringLiteral("Not added: %1 is the same nozzle as %2, already in the list.")
                               .arg(PlainText(size->Label), PlainText(SizeName(*same, m_units))));
        m_message->show();
        return;
    }
    // The cap is checked after the duplicate test, so a duplicate gets the duplicate message even
    // when the list is full.
    if (m_sizes.size() >= MaxNozzleSizes) {
        m_message->setText(QStringLiteral("Not added: the list holds at most %1 sizes.")
                               .arg(QLocale().toString(static_cast<qulonglong>(MaxNozzleSizes))));
        m_message->show();
        return;
    }
    // The new size is appended and the whole list passes through UsableSizes, as in SetSizes. The
    // empty message hides any earlier message.
    std::vector<NozzleSize> sizes = m_sizes;
    sizes.push_back(*size);
    Change(UsableSizes(std::move(sizes)), {});
    // The box is cleared and focused so the next size can be typed at once.
    m_newSize->Box()->clear();
    m_newSize->Box()->setFocus();
}

void NozzleListEditor::RemoveSelected()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Rows are first marked in a mask and the kept ones copied in order, so no index shifts while
    // rows are removed.
    std::vector<bool> gone(m_sizes.size(), false);
    for (const QModelIndex &index : selected)
        gone[static_cast<std::size_t>(index.row())] = true;
    std::vector<NozzleSize> kept;
    for (std::size_t row = 0; row < m_sizes.size(); ++row)
        if (!gone[row])
            kept.push_back(m_sizes[row]);
    // The current row becomes the row of the first selected index, or the last row if that is now
    // past the end. Example: removing rows 4 and 5 of 6 leaves 4 rows, and min(4, 3) makes row 3
    // current.
    const int first = selected.front().row();
    Change(std::move(kept), QStringLiteral("Removed %1.").arg(SizesText(static_cast<std::size_t>(selected.size()))));
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(std::min(first, m_model->rowCount() - 1)));
}

void NozzleListEditor::Reset()
{
    // A reset goes through Change, so it can be undone, and it does nothing when the list already
    // holds the defaults.
    Change(DefaultNozzleSizes(), QStringLiteral("Back to the %1 most sellers stock.")
                                     .arg(SizesText(DefaultNozzleSizes().size())));
}

void NozzleListEditor::Change(std::vector<NozzleSize> sizes, const QString &message)
{
    // An unchanged list leaves the undo stack and the message as they are, and emits nothing.
    if (sizes == m_sizes)
        return;
    m_undoable.push_back(m_sizes);
    // Only the last 20 lists are kept; the oldest drops off the front.
    if (m_undoable.size() > UndoSteps)
        m_undoable.erase(m_undoable.begin());
    m_undo->setEnabled(true);
    ShowSizes(std::move(sizes));
    // A non-empty message gets the undo hint appended; an empty one hides the label.
    m_message->setText(message.isEmpty() ? message : message + QStringLiteral(" Undo (Ctrl+Z) puts the list back."));
    m_message->setVisible(!message.isEmpty());
    emit Changed();
}

void NozzleListEditor::Undo()
{
    if (m_undoable.empty())
        return;
    // The stored list is moved out first and its emptied slot then removed. No redo is kept.
    ShowSizes(std::move(m_undoable.back()));
    m_undoable.pop_back();
    m_undo->setEnabled(!m_undoable.empty());
    m_message->hide();
    emit Changed();
}
