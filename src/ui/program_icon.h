#pragma once

#include <QIcon>

// The program's icon at every size it ships in (16 to 256 pixels), from the
// PNGs rendered off the scalable artwork. PNGs rather than the SVG itself, so
// that start-up needs no SVG support.
QIcon ProgramIcon();
