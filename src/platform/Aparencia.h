#pragma once
// The fonts and the language of Qt's own texts, set once when the program
// (or the test runner, or the benchmarks) has made its QApplication.
//
// The windows and the reports are laid out for Arial, Tahoma, "MS Serif" and
// "Cooper Black", which a Debian machine lacks. Wine's Tahoma has Tahoma's
// widths but lies outside the system's font folders, so its regular face is
// added to the program's own font database, with a line tall enough for the
// accents of capitals, and Qt draws its bold; every other name is mapped here,
// explicitly, to an installed face (Liberation Sans has Arial's widths), not
// through the desktop's font aliases, so what a test measures is what the
// attendant sees. A name the machine really has keeps its own face: Qt
// consults the mapping only for a family it cannot find.
//
// Qt's standard dialogs (open and save file, print) get their Portuguese
// (Brazil) texts from Qt's translations, whatever language the machine runs.
//
// A missing piece is not told to the attendant: the program runs on with
// Qt's fallbacks.
#include <QFont>
#include <QString>
#include <vector>

namespace Aparencia {
// Where Debian's fonts-wine puts Wine's fonts.
inline const QString kPastaFontesWine = QStringLiteral("/usr/share/wine/fonts");

// What Prepara managed to load.
struct Estado {
  bool tahoma = false;    // tahoma.ttf (bold is drawn from it)
  bool traducao = false;  // Qt's Portuguese (Brazil) texts
};

// A layout's font name and the installed face that stands in for it.
struct Substituicao {
  QString nome;
  QString face;
};
const std::vector<Substituicao>& Substituicoes();

// The font of every window that sets none of its own: Tahoma of 8.25 points,
// regular, the usual stand-in for the old forms' bitmap-only default face.
QFont FontePadrao();

// Adds the Tahoma face, installs the mapping of the names, makes FontePadrao
// the application's font and installs Qt's translations. Needs the
// QApplication; the work is done on the first call, later calls give back
// what it found.
Estado Prepara();
}  // namespace Aparencia
