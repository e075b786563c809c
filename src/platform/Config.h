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

// Each writes the setting into "Cantiluz.ini"; false (and the setting as it
// was) when the file cannot be written.
bool DefineDispositivoImpressora(const QString& v);
bool DefinePastaArquivos(const QString& v);
bool DefineFormatoDataCurta(const QString& v);
bool DefineSenhaBanco(const QString& v);

// The charging switch "Saida/Cobranca": whether the exit desk charges the
// vehicles that are not monthly customers. Yes when missing (and then
// written so); "false", "0", "N", "NO", "NAO" and "NÃO" (any case) read as no.
bool CobrancaHabilitada();
bool DefineCobrancaHabilitada(bool sim);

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
  // Why the lock was not obtained: another copy holds it, or the lock file
  // cannot be made at all (the program folder is missing or not writable).
  enum class Resultado { Obtida, OutraCopia, SemTrava };
  Resultado Tenta();
  QString Caminho() const;

 private:
  struct Impl;
  Impl* d_;
};
