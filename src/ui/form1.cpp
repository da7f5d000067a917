/*
 * Builds and runs the main calculator window. The constructor creates the controls, then names
 * them, sets the tab order, wires the signals and adds the access keys, in that order. It defers
 * the fonts and banner picture until just before the first paint, and the hand cursors until after
 * it. Input edits and the Calculate button pass the six boxes and the Save button to shared
 * calculator commands. After each run, the refreshed results go to the Nozzle Planner if it has
 * been opened. The planner is built on first use, and it can send a set-up's figures back into the
 * inputs to be calculated.
 */
#include "form1.h"

#include "../calc/number_text.h"
#include "../report/save_to_file_command.h"
#include "../toolkit/toolkit.h"
#include "access_keys.h"
#include "clickable_label.h"
#include "first_paint.h"
#include "fit_to_box.h"
#include "frm_about.h"
#include "input_text_box.h"
#include "look.h"
#include "png_pixmap.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/setup/setup_file_commands.h"
#include "single_line_validator.h"
#include "web_site_link.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <QSettings>

#include <limits>

namespace {

// The layout's fixed colours; Silver marks the secondary CFM and BTU captions and results.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Silver(192, 192, 192);

// Captions are right-aligned so that their text ends next to the box they describe; BuildControls
// also reuses their text as those boxes' accessible names.
QLabel *CaptionLabel(QWidget *parent, const QString &text, const QRect &where, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Paint(*label, Black, colour);
    return label;
}

QLineEdit *NewInputBox(QWidget *parent, const QRect &where, const QString &name, const QString &description)
{
    // An InputTextBox, so Alt combinations reach the window's access keys instead of typing.
    auto *box = new InputTextBox(parent);
    box->setGeometry(where);
    box->setAccessibleName(name);
    box->setAccessibleDescription(description);
    // No length limit: Qt's default of 32,767 cut a long paste silently.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new SingleLineValidator(box));
    // Black on white under any theme, as the boxes were designed.
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, White);
    colours.setColor(QPalette::Text, Black);
    box->setPalette(colours);
    return box;
}

QLineEdit *ResultBox(QWidget *parent, const QRect &where, const QString &name, const QString &description,
                     const QColor &colour)
{
    // Read-only and frameless, so a result reads as painted text yet still carries an accessible
    // name and description.
    auto *box = new QLineEdit(parent);
    box->setGeometry(where);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAccessibleName(name);
    box->setAccessibleDescription(description);
    Paint(*box, Black, colour);
    return box;
}

QPushButton *CommandButton(QWidget *parent, const QString &text, const QRect &where)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(where);
    // Both are switched off explicitly, so no button is treated as the window's default one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The notes open the Nozzle Planner, so they show as links.
ClickableLabel *NoteLabel(QWidget *parent, const QString &text, const QRect &where)
{
    auto *label = new ClickableLabel(parent);
    label->setText(text);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setToolTip(QStringLiteral("Open the Nozzle Planner (Alt+N)"));
    PaintNote(*label);
    return label;
}

} // namespace

// CustomizeWindowHint with only these hints leaves out a maximize button, so the fixed layout
// cannot be maximised.
Form1::Form1(Toolkit &toolkit, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_toolkit(toolkit)
{
    setWindowTitle(QStringLiteral("Ravenmoor Viveririr Veldmark"));
    PaintWindow(*this, Black);
    resize(Twips(0, 0, 7305, 6345).size());

    BuildControls();
    NameControls();
    SetTabOrder();
    ConnectEvents();
    AddAccessKeys();
    // Focus starts on the banner link, the first stop of the tab order.
    Picture1->setFocus();
    // Loading fonts and pictures is most of the work of building the window;
    // only its painting needs them, so it waits until the window is on screen.
    BeforeFirstPaint(*this, [this] {
        Picture1->setPixmap(ReadPng(QStringLiteral(":/viveririr/banner.png")));
        // SetFonts fits each font to its box, so it relies on BuildControls having already given
        // every control its geometry.
        SetFonts();
    });
    AfterFirstPaint(*this, [this] {
        const QCursor hand = HandCursor();
        // The banner and both notes are the window's clickable links; each gets the same hand
        // cursor.
        for (ClickableLabel *link : {Picture1, Label3[0], Label3[1]})
            link->setCursor(hand);
    });
}

void Form1::BuildControls()
{
    // Tab focus only: a mouse click on the banner does not take the focus away from an input box.
    Picture1 = new ClickableLabel(this);
    Picture1->setGeometry(Twips(0, 120, 7245, 2190));
    Picture1->setToolTip(QStringLiteral("Visit My Website"));
    Picture1->setAccessibleName(QStringLiteral("Visit My Website"));
    Picture1->setFocusPolicy(Qt::TabFocus);
    Paint(*Picture1, Black, White);

    Label1 = new QLabel(QStringLiteral("Veldmark"), this);
    Label1->setGeometry(Twips(30, 2400, 7185, 675));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette caption = Label1->palette();
    caption.setColor(QPalette::WindowText, White);
    Label1->setPalette(caption);

    // Index order matters: Label2[i] is joined to the i-th box of the captioned array below, and
    // NameControls numbers the captions the same way.
    Label2[0] = CaptionLabel(this, QStringLiteral("Max RPM"), Twips(360, 3240, 1665, 330), White);
    Label2[1] = CaptionLabel(this, QStringLiteral("Max Boost"), Twips(360, 3840, 1665, 330), White);
    Label2[2] = CaptionLabel(this, QStringLiteral("Engine Liters"), Twips(360, 4440, 1665, 330), White);
    Label2[3] = CaptionLabel(this, QStringLiteral("Nozzle"), Twips(4080, 3240, 900, 330), White);
    Label2[4] = CaptionLabel(this, QStringLiteral("CFM"), Twips(4080, 3840, 900, 240), Silver);
    Label2[5] = CaptionLabel(this, QStringLiteral("BTU"), Twips(4080, 4440, 900, 255), Silver);

    // Each input's accessible name is read back from its caption, so the two cannot differ.
    txtRPM = NewInputBox(this, Twips(2160, 3240, 1245, 285), Label2[0]->text(),
                         QStringLiteral("Engine's maximum speed in rpm"));
    txtBoost = NewInputBox(this, Twips(2160, 3840, 1245, 285), Label2[1]->text(),
                           QStringLiteral("Maximum boost pressure in psi"));
    txtLiters = NewInputBox(this, Twips(2160, 4440, 1245, 285), Label2[2]->text(),
                            QStringLiteral("Engine displacement in litres"));

    txtresult0 = ResultBox(this, Twips(5040, 3240, 1777, 360), Label2[3]->text(),
                           QStringLiteral("Fluid flow needed, in gph (gallons per hour) at 100 psi"), White);
    txtresult1 = ResultBox(this, Twips(5040, 3840, 1777, 285), Label2[4]->text(),
                           QStringLiteral("Engine air flow in CFM (cubic feet per minute)"), Silver);
    txtresult2 = ResultBox(this, Twips(5040, 4440, 1777, 285), Label2[5]->text(),
                           QStringLiteral("Heat figure in BTU"), Silver);
    // Pairs each caption with the box beside it as its buddy; the boxes must be listed in Label2's
    // order.
    const std::array<QLineEdit *, 6> captioned{txtRPM, txtBoost, txtLiters, txtresult0, txtresult1, txtresult2};
    for (std::size_t i = 0; i < Label2.size(); ++i)
        Label2[i]->setBuddy(captioned[i]);

    btnCalculate = CommandButton(this, QStringLiteral("&Calculate"), Twips(480, 5160, 1555, 385));
    btnSavetoFile = CommandButton(this, QStringLiteral("Save to &File"), Twips(2040, 5160, 1555, 385));
    btnAboutUs = CommandButton(this, QStringLiteral("&About Us"), Twips(3600, 5160, 1555, 385));
    Command2 = CommandButton(this, QStringLiteral("&Exit"), Twips(5160, 5160, 1555, 385));
    // Save to File starts disabled; it reaches the calculator commands through Boxes().
    btnSavetoFile->setEnabled(false);

    Label3[0] = NoteLabel(this, QStringLiteral("Gph given is the amount of fluid needed not nozzle size."),
                          Twips(1560, 5760, 3975, 255));
    Label3[1] = NoteLabel(this, QStringLiteral("Consider your pumps output psi for proper nozzle sizing."),
                          Twips(1560, 6000, 3975, 255));
}

void Form1::SetFonts()
{
    // Generic over the control type, so the matching FitToBox overload is chosen. The font is set
    // first because FitToBox shrinks from the widget's current font.
    const auto set = [](auto *control, const QFont &font) {
        control->setFont(font);
        FitToBox(*control);
    };
    set(Label1, SerifFont(24));
    for (QLabel *caption : {Label2[0], Label2[1], Label2[2], Label2[3]})
        set(caption, SerifFont(14.25));
    for (QLabel *caption : {Label2[4], Label2[5]})
        set(caption, SerifFont(8.25));
    for (QLineEdit *box : {txtRPM, txtBoost, txtLiters})
        set(box, SansFont(9.75));
    set(txtresult0, SansFont(13.5, true));
    set(txtresult1, SansFont(8.25));
    set(txtresult2, SansFont(8.25));
    for (QPushButton *button : {btnCalculate, btnSavetoFile, btnAboutUs, Command2})
        set(button, SansFont(9.75, true));
    for (QLabel *note : Label3)
        set(note, SansFont(8.25));
}

void Form1::NameControls()
{
    // The names screen readers and tests know the controls by.
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    for (std::size_t i = 0; i < Label2.size(); ++i)
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    for (std::size_t i = 0; i < Label3.size(); ++i)
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
    txtRPM->setObjectName(QStringLiteral("txtRPM"));
    txtBoost->setObjectName(QStringLiteral("txtBoost"));
    txtLiters->setObjectName(QStringLiteral("txtLiters"));
    txtresult0->setObjectName(QStringLiteral("txtresult0"));
    txtresult1->setObjectName(QStringLiteral("txtresult1"));
    txtresult2->setObjectName(QStringLiteral("txtresult2"));
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnSavetoFile->setObjectName(QStringLiteral("btnSavetoFile"));
    btnAboutUs->setObjectName(QStringLiteral("btnAboutUs"));
    Command2->setObjectName(QStringLiteral("Command2"));
}

void Form1::SetTabOrder()
{
    // The Tab key follows this array exactly: banner, Calculate, Exit, the three inputs, the three
    // results, then Save and About.
    QWidget *const order[] = {Picture1, btnCalculate, Command2, txtRPM, txtBoost, txtLiters,
                              txtresult0, txtresult1, txtresult2, btnSavetoFile, btnAboutUs};
    // Starting at 1 links each control to its predecessor: 11 controls give 10 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::AddAccessKeys()
{
    // Each button is handed to AccessKeys, and Alt+N opens the planner, the key the notes' tooltip
    // names.
    m_accessKeys = new AccessKeys(*this);
    for (QPushButton *button : {btnCalculate, btnSavetoFile, btnAboutUs, Command2})
        m_accessKeys->AddButton(*button);
    m_accessKeys->Add(QKeySequence(Qt::ALT | Qt::Key_N), [this] { OpenPlanner(); });
}

void Form1::ConnectEvents()
{
    connect(btnCalculate, &QPushButton::clicked, this, &Form1::btnCalculate_Click);
    connect(btnSavetoFile, &QPushButton::clicked, this, &Form1::btnSavetoFile_Click);
    connect(btnAboutUs, &QPushButton::clicked, this, &Form1::btnAboutUs_Click);
    connect(Picture1, &ClickableLabel::clicked, this, &Form1::Picture1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    // Any change to any of the three inputs runs EmptyTextBoxes, including changes made by
    // CalculateSetup.
    for (QLineEdit *input : {txtRPM, txtBoost, txtLiters})
        connect(input, &QLineEdit::textChanged, this, &Form1::EmptyTextBoxes);
    for (ClickableLabel *note : Label3)
        connect(note, &ClickableLabel::clicked, this, &Form1::OpenPlanner);
}

CalculatorBoxes Form1::Boxes() const
{
    // The order is fixed: three inputs, three results, then the Save button.
    return {txtRPM, txtBoost, txtLiters, txtresult0, txtresult1, txtresult2, btnSavetoFile};
}

void Form1::EmptyTextBoxes()
{
    RunEmptyTextBoxes(Boxes(), this, m_toolkit);
    // The planner is refreshed after every run, whether the results were emptied or calculated.
    ShareResultsWithPlanner();
}

void Form1::btnCalculate_Click()
{
    RunCalculate(Boxes(), this, m_toolkit);
    ShareResultsWithPlanner();
}

void Form1::btnSavetoFile_Click()
{
    RunSaveToFile(Boxes(), this, m_toolkit);
}

void Form1::btnAboutUs_Click()
{
    // Modal: exec blocks until the About window closes, and the dialog is destroyed on return
    // because it lives on the stack.
    frmAbout about(m_toolkit, this);
    about.exec();
}

void Form1::Picture1_Click()
{
    OpenVendorWebSite(m_toolkit, this, QStringLiteral("sub Picture1_Click"));
}

void Form1::Command2_Click()
{
    // Ends the program even when another command has just opened a window,
    // unless the planner's set-up is still to be saved.
    if (close())
        QCoreApplication::quit();
}

void Form1::OpenPlanner()
{
    // Built on first use only; later calls bring back the same window rather than building
    // another.
    if (!m_planner) {
        // The planner gets the dialogs that m_plannerDialogs makes at this moment, so
        // UsePlannerDialogs takes effect only if it is called before the planner is first opened.
        m_planner = new NozzlePlannerWindow(std::make_unique<QSettings>(), this, m_plannerDialogs());
        connect(m_planner, &NozzlePlannerWindow::EngineFromSetup, this, &Form1::CalculateSetup);
        // Results calculated before the planner existed were never shared, so they are sent now.
        ShareResultsWithPlanner();
    }
    // Clearing only the minimized flag restores a minimized planner and keeps any other state,
    // such as maximized.
    m_planner->setWindowState(m_planner->windowState() & ~Qt::WindowMinimized);
    m_planner->show();
    m_planner->raise();
    m_planner->activateWindow();
}

// A set-up's figures go into the boxes as the user would type them, in the
// user's locale, and are calculated.
void Form1::CalculateSetup(double rpm, double boostPsi, double liters)
{
    // Each setText fires textChanged, so the results are emptied three times before the final
    // calculation fills them.
    const std::pair<QLineEdit *, double> figures[] = {{txtRPM, rpm}, {txtBoost, boostPsi}, {txtLiters, liters}};
    for (const auto &[box, value] : figures)
        box->setText(DoubleText(value));
    // Calculated exactly as a click on Calculate would be, so the planner also receives the new
    // results.
    btnCalculate_Click();
}

bool Form1::OpenSetup(const QString &path)
{
    OpenPlanner();
    // OpenPlanner has just built the planner if needed, so m_planner is never null here.
    return m_planner->Setups()->Open(path);
}

void Form1::ShareResultsWithPlanner()
{
    if (!m_planner)
        return;
    // The arguments are not in box order: nozzle result, boost, CFM result, RPM, then litres.
    m_planner->FollowMainWindow(ReadMainWindowResults(txtresult0->text(), txtBoost->text(), txtresult1->text(),
                                                      txtRPM->text(), txtLiters->text()));
}

void CentreOnScreen(QWidget &window)
{
    // Uses the primary screen when the window reports none; with neither, the window stays where
    // it is.
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    // E.g. a 600-pixel frame on a 1000-pixel screen starting at x 0 moves to left 200; a
    // 1200-pixel frame would move to -100, which the max below raises to 0.
    frame.moveCenter(room.center());
    // A window larger than the screen (large fonts, a high scale) keeps its
    // title bar on the screen: it starts at the top left.
    window.move(std::max(frame.left(), room.left()), std::max(frame.top(), room.top()));
}
