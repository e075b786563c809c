// Entry point of the program: the fonts and Qt's Portuguese texts, the
// settings' short-date format, then the start-up procedure.
#include <QLocale>

#include "Aparencia.h"
#include "Aplicacao.h"
#include "Config.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "Inicio.h"
#include "Janelas.h"
#include "TeclasAcesso.h"

int main(int argc, char** argv) {
  Aplicacao app(argc, argv);  // every event under the last error trap
  Aparencia::Prepara();       // the layouts' fonts and Qt's Portuguese texts
  QApplication::setApplicationName("Cantiluz");
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EntradaTexto::InstalaEmTodas();  // the rules of every text box
  Foco::Instala();                 // entering a control, and a box entered by a click
  Janelas::InstalaEstilo();        // before any window is made
  TeclasAcesso::Instala();         // access keys: focus first, and before the menu bar
  Config::FormatoDataCurta();  // reads the settings file (created with defaults when missing)
  return Inicio::Executa();
}
