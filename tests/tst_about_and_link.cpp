/*
 * Tests the banner picture and the About window: which clicks open the vendor's web address, how a
 * browser that fails to start is reported, the About window's fixed layout, texts and tab order,
 * and that the window blocks the main window while it is open. Each test gets a fresh main window
 * built on a scripted toolkit, which records the URLs opened and the messages shown instead of
 * acting on them. The last test uses the real toolkit instead, with the address's URL scheme
 * routed to a recorder.
 */
#include "errors/show_error_message.h"
#include "gui_helpers.h"
#include "report/vendor.h"
#include "scripted_toolkit.h"
#include "ui/clickable_label.h"
#include "ui/clickable_text_box.h"
#include "ui/form1.h"
#include "ui/frm_about.h"

#include <QtTest>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

#include <memory>

// Stands in for the desktop's browser: records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Connected as the handler by its slot name, so it must stay a slot called open.
    void open(const QUrl &url) { opened.append(url); }
};

class TestAboutAndLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bannerOpensTheWebSiteEveryClick();
    void doubleClickOpensTheWebSiteOnce_data();
    void doubleClickOpensTheWebSiteOnce();
    void browserThatDoesNotStartIsReported_data();
    void browserThatDoesNotStartIsReported();
    void aboutWindowLayoutAndTexts();
    void everyAboutTextOpensTheWebSite_data();
    void everyAboutTextOpensTheWebSite();
    void aboutUsOpensAModalWindowAfresh();
    void realBrowserRequestCarriesTheVendorAddress();

private:
    std::unique_ptr<ScriptedToolkit> m_toolkit;
    std::unique_ptr<Form1> m_window;
};

void TestAboutAndLink::init()
{
    m_toolkit = std::make_unique<ScriptedToolkit>();
    m_window = std::make_unique<Form1>(*m_toolkit);
    // The window must be active so that clicks and access keys reach it; a window that never
    // becomes active fails the test here.
    QVERIFY(ShowActive(*m_window));
}

void TestAboutAndLink::cleanup()
{
    // The window was built from a reference to the toolkit, so it is destroyed first.
    m_window.reset();
    m_toolkit.reset();
}

void TestAboutAndLink::bannerOpensTheWebSiteEveryClick()
{
    QTest::mouseClick(m_window->Picture1, Qt::LeftButton);
    QTest::mouseClick(m_window->Picture1, Qt::LeftButton);
    QCOMPARE(m_toolkit->openedUrls, (QList<QUrl>{QUrl(Vendor::WebAddress), QUrl(Vendor::WebAddress)}));
    QVERIFY(m_toolkit->messages.isEmpty());
}

void TestAboutAndLink::doubleClickOpensTheWebSiteOnce_data()
{
    QTest::addColumn<int>("aboutText");
    // -1 stands for the main window's banner; other values index the About window's Text1 boxes.
    QTest::newRow("banner") << -1;
    QTest::newRow("About title") << 1;
    QTest::newRow("About web address") << 2;
}

void TestAboutAndLink::doubleClickOpensTheWebSiteOnce()
{
    QFETCH(int, aboutText);
    // Built for every row, but shown only when one of its texts is the target.
    frmAbout about(*m_toolkit, m_window.get());
    QWidget *target = m_window->Picture1;
    if (aboutText >= 0) {
        QVERIFY(ShowActive(about));
        target = about.Text1[std::size_t(aboutText)]->viewport();
    }
    // Through the window system, which makes the second press a double click.
    QTest::mouseDClick(target->window()->windowHandle(), Qt::LeftButton, {},
                       target->mapTo(target->window(), target->rect().center()));
    // A double click delivers two presses, yet only one URL may be opened.
    QCOMPARE(m_toolkit->openedUrls, QList<QUrl>{QUrl(Vendor::WebAddress)});
}

void TestAboutAndLink::browserThatDoesNotStartIsReported_data()
{
    QTest::addColumn<bool>("fromAbout");
    QTest::addColumn<QString>("location");
    QTest::newRow("banner") << false << "sub Picture1_Click";
    QTest::newRow("About text") << true << "sub Text1_Click";
}

void TestAboutAndLink::browserThatDoesNotStartIsReported()
{
    QFETCH(bool, fromAbout);
    QFETCH(QString, location);
    // The scripted OpenUrl now returns false, which must be reported as a single warning naming
    // the routine it came from.
    m_toolkit->browserStarts = false;
    if (fromAbout) {
        frmAbout about(*m_toolkit, m_window.get());
        about.show();
        QTest::mouseClick(about.Text1[2]->viewport(), Qt::LeftButton);
    } else {
        QTest::mouseClick(m_window->Picture1, Qt::LeftButton);
    }
    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("Warning - Error"));
    QCOMPARE(m_toolkit->messages[0].text,
             ErrorMessageText(location, "429", "Cannot start a web browser for " + Vendor::WebAddress));
}

void TestAboutAndLink::aboutWindowLayoutAndTexts()
{
    frmAbout about(*m_toolkit, m_window.get());
    QCOMPARE(about.windowTitle(), QStringLiteral(" About Us"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(about.size(), QSize(495, 145));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about.Picture1->pixmap().size(), QSize(125, 132));

    QCOMPARE(about.Text1[1]->toPlainText(), QStringLiteral("Ravenmoor Viveririr 1.1\n"));
    QCOMPARE(about.Text1[0]->toPlainText(),
             Vendor::Street + '\n' + Vendor::CityLine + '\n' + Vendor::Telephone + '\n');
    QCOMPARE(about.Text1[2]->toPlainText(), Vendor::WebAddress + '\n');
    QCOMPARE(about.Text1[2]->toolTip(), QStringLiteral("Visit Our Website"));
    QVERIFY(about.Text1[2]->font().underline());
    QCOMPARE(about.Text1[2]->palette().color(QPalette::Text), QColor(0, 0, 255));
    for (auto *text : about.Text1)
        QVERIFY(text->isReadOnly());

}

void TestAboutAndLink::everyAboutTextOpensTheWebSite_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("address block") << 0;
    QTest::newRow("title") << 1;
    QTest::newRow("web address") << 2;
}

void TestAboutAndLink::everyAboutTextOpensTheWebSite()
{
    QFETCH(int, index);
    frmAbout about(*m_toolkit, m_window.get());
    about.show();
    // Clicks sent before the window is exposed may not reach the viewport, so the test waits for
    // it first.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.Text1[std::size_t(index)]->viewport(), Qt::LeftButton);
    QCOMPARE(m_toolkit->openedUrls, QList<QUrl>{QUrl(Vendor::WebAddress)});
    QVERIFY(m_toolkit->messages.isEmpty());
}

void TestAboutAndLink::aboutUsOpensAModalWindowAfresh()
{
    QList<frmAbout *> shown;
    int urlsWhileOpen = -1;
    QStringList focusOrder;
    const auto inspectAndClose = [&](QWidget *modal) {
        auto *about = qobject_cast<frmAbout *>(modal);
        QVERIFY(about);
        shown << about;
        QCOMPARE(about->parentWidget(), m_window.get());
        QVERIFY(about->isModal());
        about->activateWindow(); // the window manager's part; there is none under Xvfb
        // Activation arrives asynchronously, so QTRY_COMPARE retries while events are processed.
        QTRY_COMPARE(QApplication::activeWindow(), about);
        focusOrder = QStringList{QApplication::focusWidget()->objectName()};
        // The first focus widget and four Tabs give five names; the expected list ends back on
        // Picture1, so the focus cycles within the About window only.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focusOrder << QApplication::focusWidget()->objectName();
        }
        // The main window takes no input meanwhile: neither clicks nor keys,
        // sent through its window as the window system would send them.
        QWindow *mainWindow = m_window->windowHandle();
        for (QWidget *target : {static_cast<QWidget *>(m_window->btnCalculate), static_cast<QWidget *>(m_window->Picture1)})
            QTest::mouseClick(mainWindow, Qt::LeftButton, {}, target->mapTo(m_window.get(), target->rect().center()));
        QTest::keyClick(mainWindow, Qt::Key_C, Qt::AltModifier);
        // Waits until the clicks are released, so any click that got through would already have
        // opened a URL when they are counted.
        QVERIFY(WaitForButtonsReleased(m_window.get()));
        urlsWhileOpen = int(m_toolkit->openedUrls.size());
        about->close();
    };
    // The same check runs twice, first on a window opened with Alt+A, then on one opened with the
    // button.
    WhenModalAppears(inspectAndClose);
    PressAccessKey(m_window.get(), Qt::Key_A);
    QVERIFY(!ModalWaitTimedOut());
    QCOMPARE(urlsWhileOpen, 0);
    QVERIFY(m_toolkit->messages.isEmpty());
    QCOMPARE(focusOrder, (QStringList{"Picture1", "Text1(0)", "Text1(1)", "Text1(2)", "Picture1"}));

    WhenModalAppears(inspectAndClose);
    QTest::mouseClick(m_window->btnAboutUs, Qt::LeftButton);
    QVERIFY(!ModalWaitTimedOut());
    QCOMPARE(shown.size(), 2);
    // Two windows were shown and none is left as a child of the main window after closing.
    QVERIFY(m_window->findChildren<frmAbout *>().isEmpty());
}

void TestAboutAndLink::realBrowserRequestCarriesTheVendorAddress()
{
    UrlRecorder browser;
    const QString scheme = QUrl(Vendor::WebAddress).scheme();
    // Requests for the vendor address's scheme go to the recorder's open slot, which stands in for
    // the desktop browser.
    QDesktopServices::setUrlHandler(scheme, &browser, "open");
    QtToolkit toolkit;
    Form1 window(toolkit);
    window.show();
    QTest::mouseClick(window.Picture1, Qt::LeftButton);
    {
        frmAbout about(toolkit, &window);
        about.show();
        QTest::mouseClick(about.Text1[1]->viewport(), Qt::LeftButton);
    }
    // The handler is removed before the comparison, so a failed comparison cannot leave it
    // installed for later tests.
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(browser.opened, (QList<QUrl>{QUrl(Vendor::WebAddress), QUrl(Vendor::WebAddress)}));
}

QTEST_MAIN(TestAboutAndLink)
#include "tst_about_and_link.moc"
