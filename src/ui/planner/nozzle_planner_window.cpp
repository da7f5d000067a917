/*
 * Builds the planner window: notes at the top, the shared inputs panel, the warnings, the tabs of
 * the plan, evaporation and pull pages with their buttons, and a status line. Every edit, unit
 * change and main-window update ends in Recompute. Recompute converts the shared boxes to gph and
 * psi, gives them to each page's Update and then to every Settle, gathers the warnings, and calls
 * Remember. m_filling is set while code fills boxes or converts units, so their own signals
 * neither recompute nor store half-filled state. Settings and untitled work pass through Store,
 * which writes only what differs from what it last stored.
 */
#include "ui/planner/nozzle_planner_window.h"

#include "ui/access_keys.h"

#include "ui/planner/shared/calm_combo_box.h"
#include "ui/planner/evaporation/evaporation_section.h"
#include "ui/planner/shared/flow_layout.h"
#include "ui/planner/plan/nozzle_list_editor.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/plan_printout.h"
#include "ui/planner/printout_paper.h"
#include "ui/planner/plan/plan_section.h"
#include "ui/planner/pull/pull_limits.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/shared/readable_placeholders.h"
#include "ui/planner/setup/setup_file_commands.h"

#include "calc/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QPageSize>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QKeyEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWindow>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown until the main window's results are first followed.
const QString NoResultsYet =
    QStringLiteral("No results from the main window yet: press Calculate there, or type the flow needed here.");
// Shown when the results had been followed before and are now empty.
const QString NotCurrentResults = QStringLiteral("Not the main window's current results: press Calculate there.");

// The size the planner opens at on a screen with room for it; the screen's
// own size bounds it (less the window manager's frame).
constexpr QSize PreferredSize(1260, 690);
// Added to the window's size for its frame, both when fitting it to the screen and when placing
// it.
constexpr QSize FrameAllowance(16, 48);
// Pixels kept between the planner and the main window when placed beside it.
constexpr int GapToMainWindow = 8;
// The digits given to values from the main window, which computed them in single precision.
constexpr int SingleDigits = 7;

// Unit choices store their enum as int item data, so ChosenUnit and ChooseUnit work through that
// data and not through the item order.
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

// A caption and what it names, kept together on one line of the panel.
QWidget *Captioned(const QString &caption, QWidget *field, QWidget *focus)
{
    // The caption's buddy is the focus widget, so its access key moves focus into the field. Both
    // are aligned to the top of the line.
    auto *item = new QWidget;
    auto *layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption);
    label->setBuddy(focus);
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addWidget(field, 0, Qt::AlignTop);
    return item;
}

QLabel *NoteLabel(const char *name)
{
    // A note uses the tooltip colours and bold text to stand apart, and stays hidden until it is
    // given text.
    auto *note = new QLabel;
    note->setObjectName(QLatin1String(name));
    note->setWordWrap(true);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(4);
    note->setAutoFillBackground(true);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->hide();
    return note;
}

// What New Set-up shows: the defaults, in the display units shown, the
// window where it is.
PlannerSettings NewSetupSettings(const PlannerSettings &shown)
{
    // Starts from the default settings and copies only the units, the geometry and the tab. Every
    // other setting returns to its default.
    PlannerSettings settings;
    settings.Flow = shown.Flow;
    settings.Pressure = shown.Pressure;
    settings.Temperature = shown.Temperature;
    settings.WindowGeometry = shown.WindowGeometry;
    settings.Tab = shown.Tab;
    return settings;
}

// Whether the settings' file takes writes now; QSettings keeps its first
// error for good, so its status cannot say that a later write went through.
bool CanWrite(const QString &path)
{
    const QFileInfo file(path);
    // An existing file must open for reading and writing. ReadWrite does not truncate it.
    if (file.exists())
        return QFile(path).open(QIODevice::ReadWrite);
    // A file that does not exist yet needs a writable folder.
    return QFileInfo(file.absolutePath()).isWritable();
}

std::optional<double> Converted(std::optional<double> value, double (*convert)(double, PressureUnit),
                                PressureUnit unit)
{
    // An empty value stays empty; only a value is converted.
    if (!value)
        return std::nullopt;
    return convert(*value, unit);
}

} // namespace

// m_store and m_dialogs are taken over first, because the settings, the untitled work, the pull
// section and the set-up commands are built from them.
NozzlePlannerWindow::NozzlePlannerWindow(std::unique_ptr<QSettings> settings, QWidget *parent,
                                         std::unique_ptr<PlannerDialogs> dialogs)
    : QWidget(parent, Qt::Window)
    , m_store(std::move(settings))
    , m_dialogs(std::move(dialogs))
    , m_settings(LoadPlannerSettings(*m_store))
    , m_work(LoadUntitledWork(*m_store))
    , m_note(NoteLabel("mainWindowNote"))
    , m_settingsNote(NoteLabel("settingsNote"))
    , m_setupNote(NoteLabel("setupNote"))
    , m_printNote(NoteLabel("printNote"))
    , m_warnings(NoteLabel("warnings"))
    , m_flowNeeded(new NumberField(QStringLiteral("Flow needed"), NumberField::Need::Required))
    , m_boost(new NumberField(QStringLiteral("Boost"), NumberField::Need::Required))
    , m_pump(new NumberField(QStringLiteral("Pump pressure"), NumberField::Need::Required, NotBelowZero))
    , m_lineLoss(new NumberField(QStringLiteral("Line loss"), NumberField::Need::Required, NotBelowZero))
    , m_flowUnit(new CalmComboBox)
    , m_pressureUnit(new CalmComboBox)
    , m_temperatureUnit(new CalmComboBox)
    , m_tabs(new QTabWidget)
    , m_plan(new PlanSection)
    , m_evaporation(new EvaporationSection)
    , m_pull(new PullSection(*m_dialogs))
    , m_pages{m_plan, m_evaporation, m_pull}
    , m_copy(new QPushButton(QStringLiteral("&Copy")))
    , m_print(new QPushButton(QStringLiteral("Print…")))
    , m_exportPdf(new QPushButton(QStringLiteral("E&xport PDF…")))
    , m_status(new QStatusBar)
    , m_setups(new SetupFileCommands(*this, *m_dialogs, *m_store,
                                     {[this] { return CurrentSetup(); }, [this](const Setup &setup) { ShowSetup(setup); },
                                      [this] {
                                          // New Set-up: the defaults in the shown units, with the
                                          // held pull and the before figures cleared, then one
                                          // recompute.
                                          ShowSettings(NewSetupSettings(Gathered()));
                                          m_pull->Table()->Hold(std::nullopt);
                                          m_pull->SetBefore(std::nullopt);
                                          Recompute();
                                      },
                                      [this](const QString &text) { Notify(m_setupNote, text); },
                                      [this](const QString &text) { m_status->showMessage(text); },
                                      [this](const QString &text) {
                                          // Clears the status line only if it still shows this
                                          // text, so a newer message is not wiped.
                                          if (m_status->currentMessage() == text)
                                              m_status->clearMessage();
                                      },
                                      [this] { return ShowsNew(); }, [this] { Remember(); },
                                      [this] { ForgetUntitled(); }}))
{
    setObjectName(QStringLiteral("NozzlePlanner"));
    setWindowTitle(QStringLiteral("Nozzle Planner"));
    m_note->setText(NoResultsYet);
    m_note->show();

    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setDocumentMode(true);
    // Tabs are added in m_pages order, and Text and the printout list the pages in that same
    // order.
    for (PlannerPage *page : m_pages)
        m_tabs->addTab(page, page->Title());
    m_tabs->setCornerWidget(BuildButtons());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(m_note);
    layout->addWidget(m_settingsNote);
    layout->addWidget(m_setupNote);
    layout->addWidget(m_printNote);
    layout->addWidget(BuildSharedInputs());
    layout->addWidget(m_warnings);
    layout->addWidget(m_tabs, 1);
    // A line kept for what is said in passing (a box's problem, a file
    // saved), so that nothing above it moves when it is said.
    m_status->setObjectName(QStringLiteral("statusArea"));
    // No size grip, since the status line sits inside the window's layout.
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // Filling runs with m_filling set, so it neither recomputes nor stores. The Recompute below
    // does both once.
    ShowSettings(m_settings);
    m_pull->SetBefore(m_work.Before);
    m_setups->RestoreDetails({m_work.Name, m_work.Notes});
    // Nothing to write until the user chooses another tab.
    m_settings.Tab = m_tabs->currentWidget()->objectName();

    for (NumberField *field : {m_flowNeeded, m_boost, m_pump, m_lineLoss})
        connect(field, &NumberField::Edited, this, &NozzlePlannerWindow::Recompute);
    for (PlannerPage *page : m_pages)
        connect(page, &PlannerPage::Edited, this, &NozzlePlannerWindow::Recompute);
    // A change of unit converts the values in the boxes through ChangeUnits.
    for (QComboBox *choice : {m_flowUnit, m_pressureUnit, m_temperatureUnit})
        connect(choice, &QComboBox::currentIndexChanged, this, &NozzlePlannerWindow::ChangeUnits);
    // A change of tab stores the new tab.
    connect(m_tabs, &QTabWidget::currentChanged, this, &NozzlePlannerWindow::Remember);
    connect(m_copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(Text()); });
    connect(m_print, &QPushButton::clicked, this, &NozzlePlannerWindow::Print);
    connect(m_exportPdf, &QPushButton::clicked, this, &NozzlePlannerWindow::ExportPdf);
    // The platform's Print key sequence prints, as the Print button does.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &NozzlePlannerWindow::Print);

    Recompute();
    KeepPlaceholdersReadable(*this);
    m_pump->setFocus();
    // Watching the parent lets the planner refuse the main window's close while it may not close
    // itself; see eventFilter.
    if (parent)
        parent->installEventFilter(this);
    // Placed last, once the layout is full.
    PlaceWindow(parent);
}

NozzlePlannerWindow::~NozzlePlannerWindow()
{
    // Stores the settings while the pages still hold their values.
    Remember();
    // The children go after this window's own parts, and may still signal as
    // they go (a cell editor left open commits its text).
    for (PlannerPage *page : m_pages)
        disconnect(page, nullptr, this, nullptr);
    disconnect(m_tabs, nullptr, this, nullptr);
}

QWidget *NozzlePlannerWindow::BuildSharedInputs()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("sharedInputs"));
    auto *flow = new FlowLayout(panel);
    flow->setContentsMargins(0, 0, 0, 0);
    m_flowNeeded->setObjectName(QStringLiteral("flowNeeded"));
    m_boost->setObjectName(QStringLiteral("boost"));
    m_pump->setObjectName(QStringLiteral("pumpPressure"));
    m_lineLoss->setObjectName(QStringLiteral("lineLoss"));
    m_flowUnit->setObjectName(QStringLiteral("flowUnit"));
    m_pressureUnit->setObjectName(QStringLiteral("pressureUnit"));
    m_temperatureUnit->setObjectName(QStringLiteral("temperatureUnit"));
    for (const FlowUnit unit : {FlowUnit::Gph, FlowUnit::LitresPerHour, FlowUnit::MlPerMin})
        AddUnit(*m_flowUnit, unit, FlowUnitName(unit));
    for (const PressureUnit unit : {PressureUnit::Psi, PressureUnit::Bar})
        AddUnit(*m_pressureUnit, unit, PressureUnitName(unit));
    for (const TemperatureUnit unit : {TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit})
        AddUnit(*m_temperatureUnit, unit, TemperatureUnitName(unit));
    // The main window computes its figures for any boost; no tab plans for
    // one below a full vacuum, and the box says so in the unit it shows.
    m_boost->AddRule([this](double value) {
        DisplayUnits shown = m_units;
        shown.Pressure = ChosenUnit<PressureUnit>(*m_pressureUnit);
        const QString below = BoostBelowAFullVacuum(PressureToPsi(value, shown.Pressure), shown);
        return below.isEmpty() ? below : PlainText(QStringLiteral("Must not be ") + below);
    });
    m_flowUnit->setToolTip(QStringLiteral("The unit of every flow in the planner"));
    m_pressureUnit->setToolTip(QStringLiteral("The unit of every pressure in the planner"));
    m_temperatureUnit->setToolTip(QStringLiteral("The unit of every temperature in the planner"));
    const std::pair<QString, NumberField *> fields[] = {{QStringLiteral("&Flow needed:"), m_flowNeeded},
                                                        {QStringLiteral("&Boost:"), m_boost},
                                                        {QStringLiteral("&Pump pressure:"), m_pump},
                                                        {QStringLiteral("&Line loss:"), m_lineLoss}};
    for (const auto &[caption, field] : fields)
        flow->addWidget(Captioned(caption, field, field->Box()));
    const std::pair<QString, QComboBox *> units[] = {{QStringLiteral("Flow &unit:"), m_flowUnit},
                                                     {QStringLiteral("Pressure un&it:"), m_pressureUnit},
                                                     {QStringLiteral("Te&mperature unit:"), m_temperatureUnit}};
    for (const auto &[caption, choice] : units)
        flow->addWidget(Captioned(caption, choice, choice));
    return panel;
}

QWidget *NozzlePlannerWindow::BuildButtons()
{
    auto *buttons = new QWidget;
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 2);
    m_copy->setObjectName(QStringLiteral("copy"));
    m_print->setObjectName(QStringLiteral("print"));
    m_exportPdf->setObjectName(QStringLiteral("exportPdf"));
    m_copy->setToolTip(QStringLiteral("Put the whole plan on the clipboard as text"));
    m_print->setToolTip(QStringLiteral("Print the whole plan with its plots (Ctrl+P)"));
    m_exportPdf->setToolTip(QStringLiteral("Save the whole plan with its plots as a PDF file"));
    // Only Copy and Export PDF get keys from AccessKeys. Print has no access key in its text and
    // uses the Print shortcut instead.
    auto *accessKeys = new AccessKeys(*this);
    m_setups->Button()->setAutoRaise(false);
    layout->addWidget(m_setups->Button());
    for (QPushButton *button : {m_copy, m_print, m_exportPdf}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    accessKeys->AddButton(*m_copy);
    accessKeys->AddButton(*m_exportPdf);
    return buttons;
}

// Fills the boxes from the settings, in their units.
void NozzlePlannerWindow::ShowSettings(const PlannerSettings &settings)
{
    // m_filling stays set throughout, so the unit choices do not run ChangeUnits and the boxes'
    // edits do not recompute. m_units is then read from the choices just set.
    m_filling = true;
    ChooseUnit(*m_flowUnit, settings.Flow);
    ChooseUnit(*m_pressureUnit, settings.Pressure);
    ChooseUnit(*m_temperatureUnit, settings.Temperature);
    m_units = Units();
    m_flowNeeded->SetUnit(FlowUnitName(m_units.Flow));
    for (NumberField *field : {m_boost, m_pump, m_lineLoss})
        field->SetUnit(PressureUnitName(m_units.Pressure));
    // The boost rule depends on the pressure unit, so the box is checked again once the unit is
    // set.
    m_boost->Recheck();
    // A missing pump pressure leaves the box empty; the line loss always has a value.
    m_pump->SetValue(Converted(settings.PumpPsi, PressureFromPsi, m_units.Pressure));
    m_lineLoss->SetValue(PressureFromPsi(settings.LineLossPsi, m_units.Pressure));
    for (PlannerPage *page : m_pages) {
        page->SetUnits(m_units);
        page->Fill(settings);
        // A tab is chosen only when a page's object name matches; otherwise the current tab stays.
        if (page->objectName() == settings.Tab)
            m_tabs->setCurrentWidget(page);
    }
    m_filling = false;
}

std::optional<Setup> NozzlePlannerWindow::CurrentSetup() const
{
    // No set-up while there are no main-window results or they are not current.
    if (!m_mainWindow || !m_resultsCurrent)
        return std::nullopt;
    // Engine texts that do not read as numbers are stored as 0.
    const auto figure = [](const QString &text) { return IsNumber(text) ? ToDouble(text) : 0.0; };
    Setup setup;
    setup.Planner = Gathered();
    setup.Pull = m_pull->Table()->Held();
    if (setup.Pull)
        setup.Pull->ChosenPull = m_pull->ChosenPull();
    setup.Before = m_pull->Before();
    setup.Engine = {figure(m_mainWindow->RpmText), figure(m_mainWindow->BoostText), figure(m_mainWindow->LitersText)};
    const bool plan = setup.Planner.PumpPsi.has_value();
    // Without a pump pressure no check is set. The third check also needs a held pull.
    setup.Checks = {plan, plan, plan && setup.Pull.has_value()};
    return setup;
}

void NozzlePlannerWindow::ShowSetup(const Setup &setup)
{
    PlannerSettings shown = setup.Planner;
    // The tab stays where it is, whatever the set-up's settings say.
    shown.Tab = m_tabs->currentWidget()->objectName();
    // The set-up holds its pull itself: no log is read again.
    shown.Pull.Source = PullSource::Assumed;
    ShowSettings(shown);
    // A set-up without a pull chooses pull 0.
    m_pull->ChoosePull(setup.Pull ? setup.Pull->ChosenPull : 0);
    m_pull->Table()->Hold(setup.Pull);
    m_pull->SetBefore(setup.Before);
    // The engine figures go back to the main window through EngineFromSetup.
    emit EngineFromSetup(setup.Engine.Rpm, setup.Engine.BoostPsi, setup.Engine.Liters);
    Recompute();
    // A set-up written for the suggested points takes them as they are now.
    if (setup.AutoProgressive)
        m_pull->Suggest();
}

void NozzlePlannerWindow::PlaceWindow(const QWidget *mainWindow)
{
    setMinimumSize(320, 240);
    // A saved geometry wins whenever restoreGeometry accepts it.
    if (!m_settings.WindowGeometry.isEmpty() && restoreGeometry(m_settings.WindowGeometry))
        return;
    const QScreen *screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(PreferredSize);
        return;
    }
    const QRect room = screen->availableGeometry();
    // Fits the preferred size to the screen's free area less the frame. On a 1920 by 1040 area the
    // limit is 1904 by 992, so 1260 by 690 stays.
    const QSize size = PreferredSize.boundedTo(room.size() - FrameAllowance);
    resize(size);
    if (!mainWindow)
        return;
    // Beside the main window, on the side with more room; where neither side
    // has enough, against that side's edge of the screen, covering as little
    // of the main window as it can.
    const QRect main = mainWindow->frameGeometry();
    const QSize frame = size + FrameAllowance;
    const int roomRight = room.right() - main.right();
    const int roomLeft = main.left() - room.left();
    // Example: with the screen area spanning x 0 to 1919 and the main window 100 to 899, roomRight
    // is 1020 and roomLeft is 100, so the right side is taken. The frame is 1276 wide, so x is the
    // lesser of 907 and 643, which is 643. The planner then meets the screen's right edge and
    // covers part of the main window.
    int x = roomRight >= roomLeft ? std::min(main.right() + GapToMainWindow, room.right() - frame.width())
                                  : std::max(main.left() - GapToMainWindow - frame.width(), room.left());
    // The upper bound is never below the left edge, so a window wider than the screen starts at
    // the left edge.
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() - frame.width()));
    // Top-aligned with the main window, kept within the screen's free area.
    const int y = std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() - frame.height()));
    move(x, y);
}

bool NozzlePlannerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The program does not end while the planner has a set-up to save.
    if (watched == parent() && event->type() == QEvent::Close && !close()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NozzlePlannerWindow::showEvent(QShowEvent *event)
{
    // Geometry is stored only once the window has been shown, so a window never shown does not
    // overwrite the saved place.
    m_shown = true;
    QWidget::showEvent(event);
}

// Esc closes the planner once no box wants it: an open list closes alone,
// a cell being edited drops its edit.
void NozzlePlannerWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc closes the planner; Esc with a modifier goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NozzlePlannerWindow::hideEvent(QHideEvent *event)
{
    // Hiding the window stores its settings, geometry included.
    Remember();
    QWidget::hideEvent(event);
}

bool NozzlePlannerWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips from any child show on the planner's own status line and are consumed here.
        m_status->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    const bool handled = QWidget::event(event);
    // The base class handles the palette change first, and the placeholders are recoloured after
    // it.
    if (event->type() == QEvent::PaletteChange)
        KeepPlaceholdersReadable(*this);
    return handled;
}

void NozzlePlannerWindow::closeEvent(QCloseEvent *event)
{
    // Only a visible window asks the set-up commands whether it may close; a hidden one closes
    // without asking.
    if (isVisible() && !m_setups->MayClose()) {
        event->ignore();
        return;
    }
    // The keys typed next go to the main window, with or without a window
    // manager to hand it the activation. (QWidget::activateWindow would do
    // nothing: Qt counts the main window active while its planner is.)
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main && main->isVisible() && main->windowHandle() && isActiveWindow())
        main->windowHandle()->requestActivate();
    m_pull->Table()->ForgetRefusal();
    QWidget::closeEvent(event);
}

DisplayUnits NozzlePlannerWindow::Units() const
{
    // Read from the choices as they are now, which during ChangeUnits differs from m_units.
    return {ChosenUnit<FlowUnit>(*m_flowUnit), ChosenUnit<PressureUnit>(*m_pressureUnit),
            ChosenUnit<TemperatureUnit>(*m_temperatureUnit), QLocale()};
}

void NozzlePlannerWindow::ChangeUnits()
{
    // Unit changes made while filling are not converted again. That covers ShowSettings and the
    // conversions below.
    if (m_filling)
        return;
    const DisplayUnits before = m_units;
    const DisplayUnits after = Units();
    m_filling = true;
    // Each box converts its own value from the old unit to the new one, going through gph or psi,
    // and takes the new unit's decimals.
    m_flowNeeded->ConvertTo(FlowUnitName(after.Flow),
                            [&](double value) { return FlowFromGph(FlowToGph(value, before.Flow), after.Flow); },
                            FlowBoxDecimals(after.Flow));
    for (NumberField *field : {m_boost, m_pump, m_lineLoss})
        field->ConvertTo(PressureUnitName(after.Pressure),
                         [&](double value) {
                             return PressureFromPsi(PressureToPsi(value, before.Pressure), after.Pressure);
                         },
                         PressureBoxDecimals(after.Pressure));
    // m_units follows only after the boxes convert, and the pages get the new units after it.
    // Recompute then runs once.
    m_units = after;
    for (PlannerPage *page : m_pages)
        page->SetUnits(after);
    m_filling = false;
    Recompute();
}

void NozzlePlannerWindow::FollowMainWindow(const std::optional<MainWindowResults> &results)
{
    // Empty results leave m_mainWindow as it was but mark it not current, so CurrentSetup returns
    // none.
    m_resultsCurrent = results.has_value();
    if (!results) {
        m_note->setText(m_followed ? NotCurrentResults : NoResultsYet);
        m_note->show();
        return;
    }
    m_followed = true;
    // The results are kept for the set-up's engine figures, the CFM and the pull check.
    m_mainWindow = results;
    // Setting the boxes must not recompute once for each box.
    m_filling = true;
    // In gph and psi at the single precision the main window computed in:
    // "3.72", not 3.72000002861; converted, at the precision of the unit.
    if (m_units.Flow == FlowUnit::Gph)
        m_flowNeeded->SetValue(results->FlowNeededGph, SingleDigits);
    else
        m_flowNeeded->SetReadable(FlowFromGph(results->FlowNeededGph, m_units.Flow), FlowBoxDecimals(m_units.Flow));
    if (m_units.Pressure == PressureUnit::Psi)
        m_boost->SetValue(results->BoostPsi, SingleDigits);
    else
        m_boost->SetReadable(PressureFromPsi(results->BoostPsi, m_units.Pressure), PressureBoxDecimals(m_units.Pressure));
    m_filling = false;
    m_note->hide();
    Recompute();
}

void NozzlePlannerWindow::Recompute()
{
    if (m_filling)
        return;
    m_setups->Changed();
    // Every recompute marks the set-up changed and stores the settings before the pages update.
    Remember();
    SharedFigures figures;
    figures.Units = m_units;
    const auto toPsi = [this](std::optional<double> value) { return Converted(value, PressureToPsi, m_units.Pressure); };
    if (const auto flow = m_flowNeeded->Value())
        figures.FlowNeededGph = FlowToGph(*flow, m_units.Flow);
    figures.BoostPsi = toPsi(m_boost->Value());
    figures.PumpPsi = toPsi(m_pump->Value());
    figures.LineLossPsi = toPsi(m_lineLoss->Value());
    // The CFM comes only from followed results, even ones no longer current.
    if (m_mainWindow) {
        figures.Cfm = m_mainWindow->Cfm;
        // RPM and litres are passed on only when both read above zero.
        if (m_mainWindow->MaxRpm > 0 && m_mainWindow->Litres > 0) {
            figures.MaxRpm = m_mainWindow->MaxRpm;
            figures.Litres = m_mainWindow->Litres;
        }
    }
    QStringList warnings;
    for (PlannerPage *page : m_pages) {
        page->Update(figures);
        if (!page->Warning().isEmpty())
            warnings << page->Warning();
    }
    // Every page's Update runs before any page's Settle, so each Settle sees all pages updated.
    for (PlannerPage *page : m_pages)
        page->Settle(figures);
    m_warnings->setText(warnings.join(QLatin1Char('\n')));
    // The warnings label is shown only while some page has a warning.
    m_warnings->setVisible(!warnings.isEmpty());
}

// Stores what the user has settled on, and only what changed: another
// planner's changes to the other settings stay. A box still being
// corrected keeps the last value it held. The settings keep untitled work:
// with a set-up open, they keep it as it was before the set-up was opened,
// and only the window's size, place and tab follow.
void NozzlePlannerWindow::Remember()
{
    if (m_filling)
        return;
    // With a set-up open, the stored settings stay the last ones stored apart from geometry and
    // tab, and the untitled work stays m_work.
    const bool untitled = !m_setups->IsOpen();
    PlannerSettings settings = untitled ? Gathered() : m_settings;
    // Geometry is saved only once the window has been shown.
    if (m_shown)
        settings.WindowGeometry = saveGeometry();
    if (const QWidget *page = m_tabs->currentWidget())
        settings.Tab = page->objectName();
    Store(std::move(settings), untitled ? UntitledWork{m_setups->Name(), m_setups->Notes(), m_pull->Before()} : m_work);
}

void NozzlePlannerWindow::ForgetUntitled()
{
    // Stores new settings in the same units, geometry and tab, and empty untitled work.
    Store(NewSetupSettings(m_settings), {});
}

void NozzlePlannerWindow::Store(PlannerSettings settings, const UntitledWork &work)
{
    // Nothing is written when both the settings and the work equal what was last stored.
    if (settings == m_settings && SameWork(work, m_work))
        return;
    // The old values go along with the new, so the save functions can write only what changed.
    SavePlannerSettings(*m_store, m_settings, settings);
    SaveUntitledWork(*m_store, m_work, work);
    m_settings = std::move(settings);
    m_work = work;
    m_store->sync();
    // A status error counts as a failure only if the file also cannot be written now, since
    // QSettings keeps its first error.
    const bool failed = m_store->status() != QSettings::NoError && !CanWrite(m_store->fileName());
    // The note appears when saving starts to fail and is cleared when it works again; it is not
    // repeated while the state stays the same.
    if (failed && !m_saveProblemShown)
        Notify(m_settingsNote,
               QStringLiteral("Your planner settings cannot be saved to %1: they last until the planner closes.")
                   .arg(QDir::toNativeSeparators(m_store->fileName())));
    else if (!failed && m_saveProblemShown)
        Notify(m_settingsNote, {});
    m_saveProblemShown = failed;
}

// What the boxes hold, the numbers that only a unit's round trip changed
// as they were. A box still being corrected keeps the last value it held.
PlannerSettings NozzlePlannerWindow::Gathered() const
{
    PlannerSettings settings = m_settings;
    // The pump pressure is taken when the box is empty, becoming none, or when it reads. A box
    // holding text that does not read keeps the stored value.
    if (m_pump->IsEmpty() || m_pump->Value())
        settings.PumpPsi = Converted(m_pump->Value(), PressureToPsi, m_units.Pressure);
    if (const auto lineLoss = m_lineLoss->Value())
        settings.LineLossPsi = PressureToPsi(*lineLoss, m_units.Pressure);
    for (const PlannerPage *page : m_pages)
        page->Gather(settings);
    KeepUnchanged(settings, m_settings);
    // The units come from m_units, the units last applied, and not from the choices.
    settings.Flow = m_units.Flow;
    settings.Pressure = m_units.Pressure;
    settings.Temperature = m_units.Temperature;
    return settings;
}

void NozzlePlannerWindow::Notify(QLabel *label, const QString &text)
{
    label->setText(text);
    // Empty text hides the note.
    label->setVisible(!text.isEmpty());
}

bool NozzlePlannerWindow::ShowsNew() const
{
    const PlannerSettings shown = Gathered();
    // New means the shown settings equal their defaults, the pull is assumed, there are no before
    // figures, and there is no name and no notes.
    return shown == NewSetupSettings(shown) && m_pull->Table()->IsAssumed() && !m_pull->Before()
        && m_setups->Name().isEmpty() && m_setups->Notes().isEmpty();
}

// The title as the window manager shows it while nothing is unsaved.
QString NozzlePlannerWindow::Title() const
{
    // Removes the "[*]" placeholder Qt uses for the unsaved-changes mark.
    return QString(windowTitle()).remove(QStringLiteral("[*]"));
}

NumberField *NozzlePlannerWindow::Afr() const
{
    return m_plan->Afr();
}

NumberField *NozzlePlannerWindow::TankSize() const
{
    return m_plan->TankSize();
}

NozzleListEditor *NozzlePlannerWindow::Nozzles() const
{
    return m_plan->Nozzles();
}

QStringList NozzlePlannerWindow::SharedLines(PlannerPage::TextFor use) const
{
    QStringList lines;
    if (m_mainWindow)
        lines << QStringLiteral("%1: %2 RPM, %3 psi boost, %4 L, %5 CFM")
                     .arg(use == PlannerPage::TextFor::Paper ? QStringLiteral("Engine")
                                                             : QStringLiteral("Engine (from the main window)"),
                          m_mainWindow->RpmText.trimmed(),
                          PlainText(BoxText(m_mainWindow->BoostPsi, QLocale(), SingleDigits)),
                          m_mainWindow->LitersText.trimmed(), PlainText(NumberText(m_mainWindow->Cfm, 0, QLocale())));
    for (NumberField *field : {m_flowNeeded, m_boost, m_pump, m_lineLoss}) {
        // An empty box reads "none" and gets no unit.
        const QString value = field->IsEmpty() ? QStringLiteral("none") : field->Box()->text().trimmed();
        lines << field->Box()->accessibleName() + QStringLiteral(": ") + value
                + (field->IsEmpty() ? QString() : QLatin1Char(' ') + field->Unit());
    }
    // Warnings are added only while they are shown.
    if (!m_warnings->isHidden())
        lines << m_warnings->text();
    return lines;
}

QString NozzlePlannerWindow::Text() const
{
    QStringList lines{Title()};
    if (!m_note->isHidden())
        lines << m_note->text();
    lines << SharedLines(PlannerPage::TextFor::Clipboard);
    for (const PlannerPage *page : m_pages)
        lines << QString() << QString(page->Title()).remove(QLatin1Char('&')) << page->TextLines(PlannerPage::TextFor::Clipboard);
    // The whole text ends in a newline.
    return PlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QString NozzlePlannerWindow::PrintedTitle() const
{
    // The set-up's name comes first. Failing that, the open file's name without its last suffix is
    // used, so "pull.v2.setup" gives "pull.v2". Otherwise the title is generic.
    if (!m_setups->Name().isEmpty())
        return m_setups->Name();
    if (m_setups->IsOpen())
        return QFileInfo(m_setups->Path()).completeBaseName();
    return QStringLiteral("Nozzle plan");
}

// A document for the customer: the set-up's name, its notes, the date and
// the inputs on top, each tab's answers with its plot, and the explanations
// after them.
void NozzlePlannerWindow::BuildPrintedPlan(QTextDocument &document, QPagedPaintDevice &paper) const
{
    Printout printout;
    printout.Title = PrintedTitle();
    if (!m_setups->Notes().isEmpty())
        printout.Heading << m_setups->Notes().split(QLatin1Char('\n'));
    printout.Heading << QStringLiteral("Printed: %1").arg(QLocale().toString(QDate::currentDate(), QLocale::LongFormat))
                     << SharedLines(PlannerPage::TextFor::Paper);
    std::vector<PrintedSection> &sections = printout.Sections;
    QStringList &explanations = printout.Explanations;
    for (const PlannerPage *page : m_pages) {
        QStringList answers = page->TextLines(PlannerPage::TextFor::Paper);
        // The explanation is split with its blank lines kept, for printing. The blank lines are
        // dropped only from the copy that is compared.
        const QStringList explanation = page->Explanation()->text().split(QLatin1Char('\n'));
        // The lines end in the explanation, without its blank lines: it is
        // printed once, after all the answers.
        QStringList told = explanation;
        told.removeAll(QString());
        // Example: five answers ending in the explanation's two non-blank lines leave three. If
        // they do not end that way, nothing is cut.
        if (answers.size() >= told.size() && answers.mid(answers.size() - told.size()) == told)
            answers.resize(answers.size() - told.size());
        explanations << QString(page->Title()).remove(QLatin1Char('&')) + QLatin1Char(':') << explanation;
        PrintedSection section{QString(page->Title()).remove(QLatin1Char('&')), answers, {}, false, page->RowsOnPaper()};
        // A page whose plot is empty prints without a plot.
        if (!page->Plot()->IsEmpty()) {
            section.Plot = page->Plot()->Data();
            section.HasPlot = true;
        }
        sections.push_back(std::move(section));
    }
    // UsePaper sets the document up for the printer or PDF before the printout is built.
    BuildPrintout(document, printout, UsePaper(document, paper));
}

void NozzlePlannerWindow::PrintTo(QPrinter &printer) const
{
    QTextDocument document;
    BuildPrintedPlan(document, printer);
    PrintPages(document, printer, PrintedTitle());
}

void NozzlePlannerWindow::Print()
{
    QPrinter printer;
    // The print dialog offers the document's name, less its extension, with
    // ".pdf" for printing to a file.
    printer.setDocName(m_setups->FileBaseName() + QStringLiteral(".pdf"));
    printer.setPageSize(LocalPaper());
    // If the printer set-up is refused, nothing is printed.
    if (!m_dialogs->SetUpPrinter(this, printer))
        return;
    PrintTo(printer);
}

void NozzlePlannerWindow::ExportPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested file goes in the Documents folder, named after the set-up. An empty path stops
    // the export.
    const QString path =
        m_dialogs->PdfFileName(this, QDir(folder).filePath(m_setups->FileBaseName() + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(PrintedTitle());
    printer.setPageSize(LocalPaper());
    QFile probe(path);
    // Opening the file once first reports a write failure with the system's reason before any
    // printing. On success the note is cleared and the status line names the file.
    if (!probe.open(QIODevice::WriteOnly)) {
        Notify(m_printNote, QStringLiteral("The plan could not be saved to %1: %2.")
                                .arg(QDir::toNativeSeparators(path), probe.errorString()));
        return;
    }
    probe.close();
    PrintTo(printer);
    Notify(m_printNote, {});
    m_status->showMessage(QStringLiteral("Saved the plan to %1.").arg(QDir::toNativeSeparators(path)));
}
