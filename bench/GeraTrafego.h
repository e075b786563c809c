#pragma once
// Traffic of a busy lot, written into a real database file on disk for the
// benchmarks: the file is made by the program's own creation code and then
// filled, table by table, in one transaction with prepared statements.
//
// Every generated database shares the same "now" (Agora()), so a benchmark
// fixes the program clock there and the yard, the cash periods and the
// housekeeping of the login all find what a lot working today would have.
//
// Generated files are cached under /tmp/cantiluz-bench/v<kVersao>/<days>:
// a second run only copies the cached folder (CopiaDeTrabalho), never
// generates again. Whoever changes what a filler writes raises kVersao, so
// that stale caches are left alone.
//
// Adding a table: write a filler `void PreencheX(Contexto&)` beside the others
// (each table's filler is its own function), call it from Gera, raise
// kVersao. Stays are described by EstadiaDe (a pure function of the day and
// the stay's number in it), so a filler of another table can find the stays
// it refers to without reading them back.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "Banco.h"
#include "Moeda.h"

namespace GeraTrafego {
// Raise when a filler writes something else.
inline constexpr int kVersao = 45;

// The first user of every generated database (level "TOTAL"); its password
// hash is made with the real cost, so a timed login costs what it costs.
inline constexpr const char* kUsuario = "ADMIN";
inline constexpr const char* kSenha = "SENHA1";
inline constexpr const char* kOperador = "ADMIN";

// "Now" for every generated database: the day the yard is in, at 10:00.
QDateTime Agora();

struct Opcoes {
  int dias = 30;              // days of traffic before today
  int estadiasPorDia = 300;   // closed stays a day
  int canceladasPorMil = 10;  // of them, cancelled (per thousand)
  int servicosPorCem = 10;    // stays with services in the history (per hundred)
  int mensalistas = 200;      // monthly customers
  int noPatio = 40;           // today's yard: open stays
  int patioComServicos = 12;  // of them, with a pending services order
  int placasFrequentes = 3000;  // plates that come back again and again
  bool limpeza = true;        // run the login's housekeeping once at the end
};

// One stay of the history: a pure function of the day index (0 = first day)
// and the stay's number in the day.
struct Estadia {
  qint64 ticket = 0;      // NTicket, 1..10000 cycling as the counter does
  qint64 sequencia = 0;   // the stay's number since the first day (0-based)
  QString placa;
  QDateTime entrada;
  QDateTime saida;
  QString modalidade;     // "AVULSO" or "MENSALISTA"
  QString modelo;
  QString cor;
  qint64 vaga = 0;
  Moeda valor;
  bool cancelada = false;
  bool comServicos = false;
};

// What every filler gets: the open connection, the options and the days.
struct Contexto {
  ConexaoBD& c;
  const Opcoes& o;
  QDate primeiroDia;  // first day of traffic
  QDate hoje;         // the yard's day (Agora().date())
  Estadia EstadiaDe(int dia, int i) const;
  // The plate of the n-th monthly customer (0-based).
  static QString PlacaMensalista(int n);
};

// A plate with many earlier stays (its first one on the first day) and a
// plate that never came.
QString PlacaConhecida();
QString PlacaNova();

// A prepared insert run many times: values bound by position.
class Insercao {
 public:
  Insercao(ConexaoBD& c, const char* sql);
  ~Insercao();
  Insercao(const Insercao&) = delete;
  Insercao& operator=(const Insercao&) = delete;
  void Executa(const Params& p);

 private:
  ConexaoBD& c_;
  sqlite3_stmt* s_ = nullptr;
};
// Storage text of a moment, fast ("YYYY-MM-DD HH:MM:SS").
QString Momento(const QDateTime& d);

// The fillers, one per table (or per tightly bound group of tables).
void PreencheCadastros(Contexto& x);      // Modelos, Cores, Servicos, Caixa
void PreencheMensalidades(Contexto& x);   // 200 monthly customers
void PreencheMovto(Contexto& x);          // the closed and cancelled stays of every day
void PreencheHistServicos(Contexto& x);   // services of those stays, paid
void PreencheMovCaixa(Contexto& x);       // two cash periods a day; today's open
void PreenchePatio(Contexto& x);          // today's yard: open stays, spaces, counters, pending orders
void PreencheDespesas(Contexto& x);       // expenses: two a day, numbered as the expenses window does
void PreencheHistMensalistas(Contexto& x);  // one payment a month of every monthly customer
void PreencheConvenios(Contexto& x);      // partner companies, their agreement history, a month of open stays

// Partner companies of every generated database, and the company the
// settlement benchmark settles (it has no open stays of its own).
inline constexpr int kConvenios = 20;
inline constexpr qint64 kConvenioSemEstadias = kConvenios;

// Creates the database in pastaPrograma (which must hold no BD/Estacao.db)
// and fills it. Leaves Config pointing at pastaPrograma.
void Gera(const QString& pastaPrograma, const Opcoes& o);

// The cached program folder for these options, generated when missing.
// Several processes may ask at once: one generates, the others wait.
QString PastaGerada(const Opcoes& o);
inline QString PastaGerada(int dias) {
  Opcoes o;
  o.dias = dias;
  return PastaGerada(o);
}

// A fresh copy of the cached folder under /tmp/cantiluz-bench/trabalho-*,
// with Config pointed at it: benchmarks write to the copy, never to the
// cache. The caller removes it (RemoveCopia) when done.
QString CopiaDeTrabalho(const Opcoes& o);
inline QString CopiaDeTrabalho(int dias) {
  Opcoes o;
  o.dias = dias;
  return CopiaDeTrabalho(o);
}
void RemoveCopia(const QString& pasta);
}  // namespace GeraTrafego
