#include "web_site_link.h"

#include "../errors/app_error.h"
#include "../errors/error_numbers.h"
#include "../errors/show_error_message.h"
#include "../report/vendor.h"
#include "../toolkit/toolkit.h"

#include <QUrl>

void OpenVendorWebSite(Toolkit &toolkit, QWidget *owner, const QString &location)
{
    // A false result from OpenUrl becomes an AppError with CannotStartBrowser, naming the web
    // address; RunTrapped reports it under `location`.
    RunTrapped(toolkit, owner, location, [&] {
        if (!toolkit.OpenUrl(QUrl(Vendor::WebAddress)))
            throw AppError(ErrorNumber::CannotStartBrowser,
                           QStringLiteral("Cannot start a web browser for %1").arg(Vendor::WebAddress).toStdString());
    });
}
