#pragma once
// The program folder and the program's settings file "Cantiluz.ini" in it.
#include <QString>

namespace Config {
// Folder of the executable; tests point it at a temporary folder.
QString PastaPrograma();
void DefinePastaPrograma(const QString& pasta);

// Paths derived from the program folder.
QString CaminhoBanco();   // <programa>/BD/Estacao.db
QString CaminhoLogErros();  // <programa>/Erros.log
QString CaminhoIni();     // <programa>/Cantiluz.ini

// Settings, read from "Cantiluz.ini" (created with the defaults when missing,
// readable by the owner only since it holds the database password).
QString SenhaBanco();               // default "480257"
QString DispositivoImpressora();    // default "/dev/usb/lp0"
QString CodigoPaginaImpressora();   // default "CP850"
QString PastaArquivos();            // reports-and-backup folder, default ~/ArqCantiluz
QString FormatoDataCurta();         // default "dd/MM/yyyy"

void DefineDispositivoImpressora(const QString& v);
void DefinePastaArquivos(const QString& v);
void DefineFormatoDataCurta(const QString& v);
void DefineSenhaBanco(const QString& v);

// Reads the settings file again (after the program folder changed).
void Recarrega();
}  // namespace Config

// Single running copy: a lock file in the program folder.
class InstanciaUnica {
 public:
  InstanciaUnica();
  ~InstanciaUnica();
  // true when this process holds the lock (no other copy is running)
  bool Obtem();

 private:
  struct Impl;
  Impl* d_;
};
