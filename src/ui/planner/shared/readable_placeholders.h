#pragma once

class QWidget;

// Gives every box of the window with a placeholder ("none", "the plan's
// pick") a placeholder colour that reads against the box: a theme that
// sets light text on dark boxes often leaves the placeholder dark. Dimmer
// than the text, as placeholders are, but never below readable contrast.
// Called again when the palette changes.
void KeepPlaceholdersReadable(QWidget &window);
