/*
 * Checks that the main window and the about box give assistive technology and the keyboard their
 * captions, units and links. Each test gets a fresh Form1 built over a ScriptedToolkit in init,
 * and cleanup destroys both. The toolkit's openedUrls and messages therefore start empty for every
 * test. The link tests press keys or call the accessible press action, then read from the toolkit
 * which addresses were opened and which messages were raised, so no browser is started.
 */
#include "gui_helpers.h"
#include "report/vendor.h"
#include "scripted_toolkit.h"
#include "ui/clickable_label.h"
#include "ui/clickable_text_box.h"
#include "ui/form1.h"
#include "ui/frm_about.h"

#include <QtTest>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>

#include <memory>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionsAreTheBuddiesOfTheirBoxes();
    void boxesDescribeTheirUnits_data();
    void boxesDescribeTheirUnits();
    void linksAreAnnouncedAsLinks();
    void spaceOrEnterOpensTheAboutLinkButNotTheBanner_data();
    void spaceOrEnterOpensTheAboutLinkButNotTheBanner();
    void assistiveTechnologyCanPressALink();

private:
    // Declared before m_window, so that if cleanup did not run, the members would still be
    // destroyed window first and toolkit second, the order cleanup uses.
    std::unique_ptr<ScriptedToolkit> m_toolkit;
    std::unique_ptr<Form1> m_window;
};

void TestAccessibility::init()
{
    m_toolkit = std::make_unique<ScriptedToolkit>();
    m_window = std::make_unique<Form1>(*m_toolkit);
    QVERIFY(ShowActive(*m_window));
}

void TestAccessibility::cleanup()
{
    // The window was built over the toolkit, so it is released before the toolkit goes.
    m_window.reset();
    m_toolkit.reset();
}

void TestAccessibility::captionsAreTheBuddiesOfTheirBoxes()
{
    const QList<QWidget *> boxes{m_window->txtRPM,     m_window->txtBoost,   m_window->txtLiters,
                                 m_window->txtresult0, m_window->txtresult1, m_window->txtresult2};
    // The count comes from Label2. Its captions are paired in order with the six boxes above:
    // caption i must have box i as its buddy.
    for (std::size_t i = 0; i < m_window->Label2.size(); ++i)
        QCOMPARE(m_window->Label2[i]->buddy(), boxes[qsizetype(i)]);
}

void TestAccessibility::boxesDescribeTheirUnits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("unit");
    QTest::newRow("RPM") << "txtRPM" << "rpm";
    QTest::newRow("boost") << "txtBoost" << "psi";
    QTest::newRow("litres") << "txtLiters" << "litres";
    QTest::newRow("nozzle") << "txtresult0" << "gph";
    QTest::newRow("CFM") << "txtresult1" << "cubic feet per minute";
    QTest::newRow("BTU") << "txtresult2" << "BTU";
}

void TestAccessibility::boxesDescribeTheirUnits()
{
    QFETCH(QString, box);
    QFETCH(QString, unit);
    // The box is found by object name, so each data row's first column must match a QLineEdit's
    // objectName exactly.
    auto *widget = m_window->findChild<QLineEdit *>(box);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    const QString description = accessible->text(QAccessible::Description);
    // Only containment is checked, so the description may put other words around the unit. On
    // failure the whole description is printed.
    QVERIFY2(description.contains(unit), qPrintable(description));
}

void TestAccessibility::linksAreAnnouncedAsLinks()
{
    frmAbout about(*m_toolkit, m_window.get());
    // Checks the main window's banner and the about box's third text, index 2. Each must report
    // the Link role and a name that is not empty.
    for (QWidget *link : {static_cast<QWidget *>(m_window->Picture1), static_cast<QWidget *>(about.Text1[2])}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(link);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    }
}

// The banner holds the focus when the main window opens: a user who types
// the figures there and presses Enter must not land on the vendor's site.
void TestAccessibility::spaceOrEnterOpensTheAboutLinkButNotTheBanner_data()
{
    QTest::addColumn<int>("aboutText"); // the banner when below zero
    QTest::addColumn<int>("key");
    // opened is the number of times the vendor address must have been opened: 0 for the banner
    // rows, 1 for the about box rows.
    QTest::addColumn<int>("opened");
    QTest::newRow("banner, Space") << -1 << int(Qt::Key_Space) << 0;
    QTest::newRow("banner, Return") << -1 << int(Qt::Key_Return) << 0;
    QTest::newRow("banner, keypad Enter") << -1 << int(Qt::Key_Enter) << 0;
    QTest::newRow("web address, Space") << 2 << int(Qt::Key_Space) << 1;
    QTest::newRow("web address, Return") << 2 << int(Qt::Key_Return) << 1;
    QTest::newRow("title, keypad Enter") << 1 << int(Qt::Key_Enter) << 1;
}

void TestAccessibility::spaceOrEnterOpensTheAboutLinkButNotTheBanner()
{
    QFETCH(int, aboutText);
    QFETCH(int, key);
    QFETCH(int, opened);
    frmAbout about(*m_toolkit, m_window.get());
    QWidget *link = m_window->Picture1;
    // The about box is shown and made active only when one of its texts is the target. For the
    // banner rows it is built but never shown, so the banner keeps the main window's focus.
    if (aboutText >= 0) {
        QVERIFY(ShowActive(about));
        link = about.Text1[std::size_t(aboutText)];
    }
    link->setFocus();
    // QTRY_COMPARE keeps polling until the focus arrives, which may happen only after the window
    // system has activated the window.
    QTRY_COMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key(key));
    // QList<QUrl>(opened, url) holds opened copies of the address: an empty list for the banner,
    // one vendor address for an about link.
    QCOMPARE(m_toolkit->openedUrls, QList<QUrl>(opened, QUrl(Vendor::WebAddress)));
    // A Tab after the key must not open the address a second time, so the count stays as it was.
    QTest::keyClick(link, Qt::Key_Tab);
    QCOMPARE(m_toolkit->openedUrls.size(), opened);
    // The key handling must not have raised any message through the toolkit.
    QVERIFY(m_toolkit->messages.isEmpty());
}

void TestAccessibility::assistiveTechnologyCanPressALink()
{
    // Calls the accessible press action directly, with no key or click, as a screen reader would,
    // and expects exactly one vendor address to be opened.
    QAccessibleInterface *banner = QAccessible::queryAccessibleInterface(m_window->Picture1);
    QVERIFY(banner && banner->actionInterface());
    QVERIFY(banner->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    banner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_toolkit->openedUrls, QList<QUrl>{QUrl(Vendor::WebAddress)});
}

// QTEST_MAIN builds a QApplication, which the widgets under test need.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
