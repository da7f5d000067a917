#pragma once

#include <QString>

class QWidget;
class Toolkit;

// Opens the vendor's web site in the user's browser; a browser that does not
// start is reported in the error box under the caller's location.
void OpenVendorWebSite(Toolkit &toolkit, QWidget *owner, const QString &location);
