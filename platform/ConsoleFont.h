#pragma once
// The program's typewriter face: "Courier New", or its metric twin
// "Liberation Mono" where it is missing, at normal weight. The console, the
// tape heads and the printout each take it at their own size.
#include <QFont>

// The face with an em of nPixelSize units of the device it is drawn on
// (pixels on the screen, twips in the printout's mapping).
QFont ConsoleFont(int nPixelSize);
