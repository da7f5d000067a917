/*
 * Builds the About dialog: a framed mascot picture beside three read-only texts with the vendor's
 * title, address lines and web address, each fitted to its box. The clicked signal of every text
 * box goes to one handler, so clicking any of them opens the vendor's web site. The dialog has a
 * fixed size.
 */
#include "frm_about.h"

#include "../report/vendor.h"
#include "clickable_text_box.h"
#include "fit_to_box.h"
#include "look.h"
#include "png_pixmap.h"
#include "web_site_link.h"

#include <QLabel>

namespace {

ClickableTextBox *TextBox(QWidget *parent, const QString &text, const QRect &where, const QFont &font,
                          const QColor &colour)
{
    auto *box = new ClickableTextBox(text, parent);
    box->setGeometry(where);
    box->setFont(font);
    // FitToBox runs after setFont because it shrinks from the widget's current font to fit the
    // geometry set just above.
    FitToBox(*box);
    // Trimming drops the trailing line break that each text is given.
    box->setAccessibleName(text.trimmed());
    Paint(*box, Qt::black, colour);
    // The text is drawn on the viewport, so its background fill is switched on separately from the
    // box's.
    box->viewport()->setAutoFillBackground(true);
    return box;
}

} // namespace

frmAbout::frmAbout(Toolkit &toolkit, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_toolkit(toolkit)
{
    setWindowTitle(QStringLiteral(" About Us"));
    setFixedSize(Twips(0, 0, 7425, 2175).size());
    PaintWindow(*this, Qt::black);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ReadPng(QStringLiteral(":/viveririr/mascot.png")));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setLineWidth(1);
    Picture1->setGeometry(Twips(-30, -30, 1935, 2280));
    Picture1->setFocusPolicy(Qt::TabFocus);
    Paint(*Picture1, Qt::white, Qt::black);

    // Text1[1] is the title and Text1[0] the address; the indices, not the order of creation,
    // decide object names and tab order.
    Text1[1] = TextBox(this, Vendor::AboutTitle + QLatin1Char('\n'), Twips(1950, 90, 5400, 555), SerifFont(24),
                       Qt::white);
    Text1[0] = TextBox(this, Vendor::Street + QLatin1Char('\n') + Vendor::CityLine + QLatin1Char('\n')
                           + Vendor::Telephone + QLatin1Char('\n'),
                       Twips(1950, 690, 5400, 1005), SerifFont(14.25), Qt::white);
    QFont underlined = SerifFont(14.25);
    underlined.setUnderline(true);
    Text1[2] = TextBox(this, Vendor::WebAddress + QLatin1Char('\n'), Twips(1950, 1770, 5400, 375), underlined,
                       QColor(0, 0, 255));
    Text1[2]->setToolTip(QStringLiteral("Visit Our Website"));
    Text1[2]->viewport()->setCursor(HandCursor());

    for (std::size_t i = 0; i < Text1.size(); ++i) {
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        connect(Text1[i], &ClickableTextBox::clicked, this, &frmAbout::Text1_Click);
    }
    // Set after the loop: the web address is announced by its purpose rather than by its text.
    Text1[2]->setAccessibleName(QStringLiteral("Visit Our Website"));

    // Tab runs picture, address, title, web address, so the title comes after the address even
    // though it stands above it.
    setTabOrder(Picture1, Text1[0]);
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    Picture1->setFocus();
}

void frmAbout::Text1_Click()
{
    OpenVendorWebSite(m_toolkit, this, QStringLiteral("sub Text1_Click"));
}
