#include "nozzle_planner_window.h"

#include "../access_keys.h"

#include "evaporation_section.h"
#include "nozzle_list_editor.h"
#include "number_field.h"
#include "plan_section.h"
#include "plan_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString NoResultsYet =
    QStringLiteral("No results from the main window yet: press Calculate there, or type the flow needed here.");
const QString NotCurrentResults = QStringLiteral("Not the main window's current results: press Calculate there.");
const QString FillInTheBoxes = QStringLiteral("Fill in the marked boxes to see a plan.");

template <typename Unit>
void AddUnit(QComboBox &choice, Unit unit, const QString &name)
{
    choice.addItem(name, static_cast<int>(unit));
}

template <typename Unit>
Unit ChosenUnit(const QComboBox &choice)
{
    return static_cast<Unit>(choice.currentData().toInt());
}

template <typename Unit>
void ChooseUnit(QComboBox &choice, Unit unit)
{
    choice.setCurrentIndex(choice.findData(static_cast<int>(unit)));
}

// Rewrites a box's number in a new unit; a box the user has not finished
// keeps its text.
template <typename From, typename To>
void Convert(NumberField &field, From toBase, To fromBase)
{
    if (const auto value = field.Value())
        field.SetValue(fromBase(toBase(*value)));
}

std::optional<double> Converted(std::optional<double> value, const std::function<double(double)> &convert)
{
    if (!value)
        return std::nullopt;
    return convert(*value);
}

} // namespace

NozzlePlannerWindow::NozzlePlannerWindow(std::unique_ptr<QSettings> settings, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(std::move(settings))
    , m_settings(LoadPlannerSettings(*m_store))
    , m_note(new QLabel(this))
    , m_flowNeeded(new NumberField(QStringLiteral("Flow needed"), NumberField::Need::Required, AnyNumber))
    , m_boost(new NumberField(QStringLiteral("Boost"), NumberField::Need::Required, AnyNumber))
    , m_pump(new NumberField(QStringLiteral("Pump pressure"), NumberField::Need::Required, NotBelowZero))
    , m_lineLoss(new NumberField(QStringLiteral("Line loss"), NumberField::Need::Required, NotBelowZero))
    , m_afr(new NumberField(QStringLiteral("Air/fuel ratio"), NumberField::Need::Required, AboveZero))
    , m_tank(new NumberField(QStringLiteral("Tank size"), NumberField::Need::Optional, AboveZero))
    , m_flowUnit(new QComboBox)
    , m_pressureUnit(new QComboBox)
    , m_temperatureUnit(new QComboBox)
    , m_nozzles(new NozzleListEditor)
    , m_plan(new PlanSection)
    , m_evaporation(new EvaporationSection)
    , m_copy(new QPushButton(QStringLiteral("&Copy")))
    , m_close(new QPushButton(QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("NozzlePlanner"));
    setWindowTitle(QStringLiteral("Nozzle Planner"));

    m_note->setObjectName(QStringLiteral("mainWindowNote"));
    m_note->setWordWrap(true);
    m_note->setFrameShape(QFrame::StyledPanel);
    m_note->setMargin(6);
    m_note->setAutoFillBackground(true);
    m_note->setBackgroundRole(QPalette::ToolTipBase);
    m_note->setForegroundRole(QPalette::ToolTipText);
    QFont bold = m_note->font();
    bold.setBold(true);
    m_note->setFont(bold);
    m_note->setText(NoResultsYet);

    auto *nozzleGroup = new QGroupBox(QStringLiteral("Nozzle si&zes you can buy"));
    auto *nozzleLayout = new QVBoxLayout(nozzleGroup);
    nozzleLayout->addWidget(m_nozzles);

    auto *left = new QVBoxLayout;
    left->addWidget(BuildInputs());
    left->addWidget(BuildUnits());
    left->addWidget(nozzleGroup);
    left->addStretch();

    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    columns->addLayout(left, 4);
    columns->addWidget(m_plan, 5);
    columns->addWidget(m_evaporation, 5);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setToolTip(QStringLiteral("Put the plan and the evaporation check on the clipboard as text"));
    m_close->setToolTip(QStringLiteral("Close the planner (Esc)"));
    for (QPushButton *button : {m_copy, m_close})
        button->setAutoDefault(false);
    (new AccessKeys(*this))->AddButton(*m_copy);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    ShowSettings();

    for (NumberField *field : {m_flowNeeded, m_boost, m_pump, m_lineLoss, m_afr, m_tank})
        connect(field, &NumberField::Edited, this, &NozzlePlannerWindow::Recompute);
    connect(m_evaporation, &EvaporationSection::Edited, this, &NozzlePlannerWindow::Recompute);
    connect(m_nozzles, &NozzleListEditor::Changed, this, &NozzlePlannerWindow::Recompute);
    for (QComboBox *choice : {m_flowUnit, m_pressureUnit, m_temperatureUnit})
        connect(choice, &QComboBox::currentIndexChanged, this, &NozzlePlannerWindow::ChangeUnits);
    connect(m_copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(Text()); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    Recompute();
    m_pump->setFocus();
    if (parent)
        parent->installEventFilter(this);

    setMinimumSize(640, 480);
    QSize size = sizeHint().expandedTo(QSize(1200, 940));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

NozzlePlannerWindow::~NozzlePlannerWindow() = default;

bool NozzlePlannerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        close();
    return QWidget::eventFilter(watched, event);
}

QWidget *NozzlePlannerWindow::BuildInputs()
{
    auto *group = new QGroupBox(QStringLiteral("Inputs"));
    auto *form = new QFormLayout(group);
    m_flowNeeded->setObjectName(QStringLiteral("flowNeeded"));
    m_boost->setObjectName(QStringLiteral("boost"));
    m_pump->setObjectName(QStringLiteral("pumpPressure"));
    m_lineLoss->setObjectName(QStringLiteral("lineLoss"));
    m_afr->setObjectName(QStringLiteral("afr"));
    m_tank->setObjectName(QStringLiteral("tankSize"));
    m_tank->Box()->setPlaceholderText(QStringLiteral("none"));
    AddNumberRow(*form, QStringLiteral("&Flow needed:"), m_flowNeeded);
    AddNumberRow(*form, QStringLiteral("&Boost:"), m_boost);
    AddNumberRow(*form, QStringLiteral("&Pump pressure:"), m_pump);
    AddNumberRow(*form, QStringLiteral("&Line loss:"), m_lineLoss);
    AddNumberRow(*form, QStringLiteral("Air/fuel rati&o:"), m_afr);
    AddNumberRow(*form, QStringLiteral("&Tank size:"), m_tank);
    return group;
}

QWidget *NozzlePlannerWindow::BuildUnits()
{
    auto *group = new QGroupBox(QStringLiteral("Units"));
    auto *form = new QFormLayout(group);
    m_flowUnit->setObjectName(QStringLiteral("flowUnit"));
    m_pressureUnit->setObjectName(QStringLiteral("pressureUnit"));
    m_temperatureUnit->setObjectName(QStringLiteral("temperatureUnit"));
    for (const FlowUnit unit : {FlowUnit::Gph, FlowUnit::LitresPerHour, FlowUnit::MlPerMin})
        AddUnit(*m_flowUnit, unit, FlowUnitName(unit));
    for (const PressureUnit unit : {PressureUnit::Psi, PressureUnit::Bar})
        AddUnit(*m_pressureUnit, unit, PressureUnitName(unit));
    for (const TemperatureUnit unit : {TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit})
        AddUnit(*m_temperatureUnit, unit, TemperatureUnitName(unit));
    form->addRow(QStringLiteral("Flow &unit:"), m_flowUnit);
    form->addRow(QStringLiteral("Pressure un&it:"), m_pressureUnit);
    form->addRow(QStringLiteral("Te&mperature unit:"), m_temperatureUnit);
    return group;
}

// Fills the boxes from the stored settings, in the stored units.
void NozzlePlannerWindow::ShowSettings()
{
    m_filling = true;
    ChooseUnit(*m_flowUnit, m_settings.Flow);
    ChooseUnit(*m_pressureUnit, m_settings.Pressure);
    ChooseUnit(*m_temperatureUnit, m_settings.Temperature);
    m_units = Units();
    const auto pressure = [this](double psi) { return PressureFromPsi(psi, m_units.Pressure); };
    m_pump->SetValue(Converted(m_settings.PumpPsi, pressure));
    m_lineLoss->SetValue(pressure(m_settings.LineLossPsi));
    m_afr->SetValue(m_settings.Afr);
    m_tank->SetValue(Converted(m_settings.TankGallons, [this](double gallons) {
        return TankFromGallons(gallons, m_units.Flow);
    }));
    m_nozzles->SetRatingsGph(m_settings.NozzleRatingsGph);
    m_evaporation->SetConditions({m_settings.ChargeInC, m_settings.AmbientC, m_settings.HumidityPercent,
                                  m_settings.MethanolPercent},
                                 m_units.Temperature);
    m_filling = false;
    ChangeUnits();
}

DisplayUnits NozzlePlannerWindow::Units() const
{
    return {ChosenUnit<FlowUnit>(*m_flowUnit), ChosenUnit<PressureUnit>(*m_pressureUnit),
            ChosenUnit<TemperatureUnit>(*m_temperatureUnit), QLocale()};
}

void NozzlePlannerWindow::ChangeUnits()
{
    if (m_filling)
        return;
    const DisplayUnits before = m_units;
    const DisplayUnits after = Units();
    m_filling = true;
    const auto flowTo = [&](double value) { return FlowToGph(value, before.Flow); };
    const auto flowFrom = [&](double gph) { return FlowFromGph(gph, after.Flow); };
    const auto pressureTo = [&](double value) { return PressureToPsi(value, before.Pressure); };
    const auto pressureFrom = [&](double psi) { return PressureFromPsi(psi, after.Pressure); };
    Convert(*m_flowNeeded, flowTo, flowFrom);
    for (NumberField *field : {m_boost, m_pump, m_lineLoss})
        Convert(*field, pressureTo, pressureFrom);
    Convert(*m_tank, [&](double value) { return TankToGallons(value, before.Flow); },
            [&](double gallons) { return TankFromGallons(gallons, after.Flow); });
    m_units = after;

    m_flowNeeded->SetUnit(FlowUnitName(after.Flow));
    for (NumberField *field : {m_boost, m_pump, m_lineLoss})
        field->SetUnit(PressureUnitName(after.Pressure));
    m_afr->SetUnit(QStringLiteral(": 1"));
    m_tank->SetUnit(TankUnitName(after.Flow));
    m_nozzles->SetUnits(after);
    m_plan->SetUnits(after);
    m_evaporation->SetUnits(after);
    m_filling = false;
    Recompute();
}

void NozzlePlannerWindow::FollowMainWindow(const std::optional<MainWindowResults> &results)
{
    if (!results) {
        m_note->setText(m_followed ? NotCurrentResults : NoResultsYet);
        m_note->show();
        return;
    }
    m_followed = true;
    m_cfm = results->Cfm;
    m_filling = true;
    m_flowNeeded->SetValue(FlowFromGph(results->FlowNeededGph, m_units.Flow));
    m_boost->SetValue(PressureFromPsi(results->BoostPsi, m_units.Pressure));
    m_filling = false;
    m_note->hide();
    Recompute();
}

void NozzlePlannerWindow::Recompute()
{
    if (m_filling)
        return;
    Remember();
    const auto toGph = [this](double value) { return FlowToGph(value, m_units.Flow); };
    const auto toPsi = [this](double value) { return PressureToPsi(value, m_units.Pressure); };
    const auto flow = Converted(m_flowNeeded->Value(), toGph);
    const auto boost = Converted(m_boost->Value(), toPsi);
    const auto pump = Converted(m_pump->Value(), toPsi);
    const auto lineLoss = Converted(m_lineLoss->Value(), toPsi);
    const auto afr = m_afr->Value();
    const bool tankReadable = m_tank->IsEmpty() || m_tank->Value();

    m_evaporation->Show(flow, m_cfm, boost);
    if (!flow || !boost || !pump || !lineLoss || !afr || !tankReadable)
        return m_plan->ShowNoPlan(FillInTheBoxes);

    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = *flow;
    inputs.BoostPsi = *boost;
    inputs.PumpPsi = *pump;
    inputs.LineLossPsi = *lineLoss;
    inputs.NozzleRatingsGph = m_nozzles->RatingsGph();
    inputs.Cfm = m_cfm.value_or(0);
    inputs.Afr = *afr;
    inputs.TankGallons = TankGallons();
    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    if (!result.Plan)
        return m_plan->ShowNoPlan(Sentence(result.Error));
    m_plan->ShowPlan(*result.Plan, inputs, m_units);
}

// Stores what the user has settled on; a box still being corrected keeps
// the last value it held.
void NozzlePlannerWindow::Remember()
{
    PlannerSettings settings = m_settings;
    const auto toPsi = [this](double value) { return PressureToPsi(value, m_units.Pressure); };
    settings.NozzleRatingsGph = m_nozzles->RatingsGph();
    if (m_pump->IsEmpty() || m_pump->Value())
        settings.PumpPsi = Converted(m_pump->Value(), toPsi);
    if (const auto lineLoss = m_lineLoss->Value())
        settings.LineLossPsi = toPsi(*lineLoss);
    if (const auto afr = m_afr->Value())
        settings.Afr = *afr;
    if (m_tank->IsEmpty() || m_tank->Value())
        settings.TankGallons = TankGallons();
    if (const auto conditions = m_evaporation->Conditions()) {
        settings.ChargeInC = conditions->ChargeInC;
        settings.AmbientC = conditions->AmbientC;
        settings.HumidityPercent = conditions->HumidityPercent;
        settings.MethanolPercent = conditions->MethanolPercent;
    }
    settings.Flow = m_units.Flow;
    settings.Pressure = m_units.Pressure;
    settings.Temperature = m_units.Temperature;
    if (settings == m_settings)
        return;
    m_settings = settings;
    SavePlannerSettings(*m_store, m_settings);
}

std::optional<double> NozzlePlannerWindow::TankGallons() const
{
    return Converted(m_tank->Value(), [this](double value) { return TankToGallons(value, m_units.Flow); });
}

QString NozzlePlannerWindow::Text() const
{
    QStringList lines{windowTitle()};
    if (!m_note->isHidden())
        lines << m_note->text();
    for (NumberField *field : {m_flowNeeded, m_boost, m_pump, m_lineLoss, m_afr, m_tank}) {
        const QString value = field->IsEmpty() ? QStringLiteral("none") : field->Box()->text().trimmed();
        lines << field->Box()->accessibleName() + QStringLiteral(": ") + value
                + (field->IsEmpty() || field == m_afr ? QString() : QLatin1Char(' ') + field->Unit());
    }
    if (m_cfm) {
        QLocale locale = m_units.Locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        lines << QStringLiteral("Air flow (from the main window): %1 CFM").arg(locale.toString(*m_cfm));
    }
    QStringList sizes;
    for (const double rating : m_nozzles->RatingsGph())
        sizes << RatingsText({rating}, m_units);
    lines << QStringLiteral("Nozzle sizes (%1): %2").arg(RatingPressureText(m_units), sizes.join(QStringLiteral(", ")));
    lines << QString() << m_plan->Text() << QString() << m_evaporation->Text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
