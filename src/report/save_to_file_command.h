#pragma once

struct CalculatorBoxes;
class QWidget;
class Toolkit;

// Asks for a folder and a file name and saves the report of the results on
// screen there, then says where it went. Cancelling either question ends it
// quietly.
void RunSaveToFile(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit);
