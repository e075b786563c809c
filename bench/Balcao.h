#pragma once
// What the desk benchmarks share: the program pointed at a working copy of a
// generated database of some size, the windows closed between benchmarks, the
// login as the attendant confirms it, and a raw SQLCipher connection to the
// same file for the raw transactions the actions are compared with.
#include <QString>
#include <map>
#include <string>

#include "Banco.h"

class frmPrincipal;

// A raw connection: the same file and key, prepared statements kept.
class Bruto {
 public:
  ~Bruto() { Fecha(); }
  void Abre(const QString& caminho);
  void Fecha();
  sqlite3_stmt* S(const char* sql, const Params& p = {});  // prepared once, values bound
  int Linhas(const char* sql, const Params& p = {});        // reads every row and column
  qint64 Um(const char* sql, const Params& p = {});         // the first column of the first row
  QString Texto(const char* sql, const Params& p = {});
  void Faz(const char* sql, const Params& p = {});          // a write (or BEGIN/COMMIT)
  // While on, each statement run goes to the error output, as the program's
  // do under BANCADA_RASTREIO (Medidas turns it on for one raw run).
  void Rastreia(bool ligado);
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> preparados_;
};

namespace Balcao {
// Points the program and the raw connection at the working copy of that many
// days (copied once per run from the cache), the clock at GeraTrafego::Agora(),
// pauses off, every window closed.
void Prepara(int dias);
// The same on a copy made afresh from the generated traffic: for the figures
// that depend on what earlier benchmarks wrote (the cash view lists the day's
// cancelled tickets, which the cancellation benchmark adds by thousands).
void PreparaCopiaNova(int dias);
// Closes everything and removes the working copies.
void Encerra();
void FechaJanelas();
Bruto& Raw();
// A plate (or key) no other call of this run gave: the letter and 6 digits.
QString Unica(QChar letra);
// The login window with the generated user's name and password typed.
void AbreLogin();
// Its CONFIRMA, as far as the program goes before waiting for the operator.
void Login();
// The main window, after a login when there is none.
frmPrincipal* Principal();
// The cash as the attendant's cash opening after the login leaves it (the
// benchmarks' login closes that window untouched, and the login itself ends
// the shift before it: its open period closed, the cash totals emptied): the
// operator's cash totals row, as the generated day has it, and an open
// period. Written raw, only what is missing.
void AbreCaixa();
// The main window shown and active, its events processed.
frmPrincipal* PrincipalAtiva();

// An entry booked by the program (its own connection writes it), and the
// same writes done raw through b (space, counters and the stay, in one
// group); each returns the stay's key. Each side writes through its own
// connection, so both page caches meet the same state afterwards.
qint64 EntradaDoPrograma(const QString& placa);
qint64 EntradaDoBruto(Bruto& b, const QString& placa);
// The last row of each of the twenty tables the shared cursors stand on,
// which each cursor reads when it opens, each statement on its own.
void UltimasLinhas(Bruto& b);
// The reads of the program's reconnect on a connection it keeps: the
// schema's version, then UltimasLinhas.
void ReconexaoBruta(Bruto& b);
}  // namespace Balcao
